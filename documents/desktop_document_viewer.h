#pragma once
// The desktop's associated program shows the document (QDesktopServices).

#include "docx/document_viewer.h"

class TDesktopDocumentViewer : public TDocumentViewer {
public:
    bool Show(const std::string& FileName) override;
};
