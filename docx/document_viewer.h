#pragma once
// How a finished document is shown to the user: handed to the program the
// desktop associates with its type. The program installs the desktop's
// viewer at start; tests install a viewer of their own.

#include <string>

class TDocumentViewer {
public:
    virtual ~TDocumentViewer() = default;
    // Shows the file (CP1251 name); false when it could not be handed over.
    virtual bool Show(const std::string& FileName) = 0;
};

// The viewer in use (not owned); nullptr until one is installed.
void SetDocumentViewer(TDocumentViewer* Viewer);
TDocumentViewer* DocumentViewer();

// The message (CP1251) when the file (CP1251 name) could not be shown: where
// it is kept, and that a program for .docx documents is needed to open it.
std::string ViewerFailureText(const std::string& FileName);
