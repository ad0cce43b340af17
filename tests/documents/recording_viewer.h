#pragma once
// The desktop's viewer in tests: installed for the test's lifetime, it
// records the files it is asked to show and answers as told.

#include "docx/document_viewer.h"

#include <string>
#include <vector>

class RecordingViewer : public TDocumentViewer {
public:
    RecordingViewer() { SetDocumentViewer(this); }
    ~RecordingViewer() override { SetDocumentViewer(nullptr); }
    RecordingViewer(const RecordingViewer&) = delete;
    RecordingViewer& operator=(const RecordingViewer&) = delete;

    bool Show(const std::string& FileName) override
    {
        shown.push_back(FileName);
        return answer;
    }

    std::vector<std::string> shown;
    bool answer = true;
};
