#include "docx/document_viewer.h"

namespace {
TDocumentViewer* installed = nullptr;
}

void SetDocumentViewer(TDocumentViewer* Viewer)
{
    installed = Viewer;
}

TDocumentViewer* DocumentViewer()
{
    return installed;
}
