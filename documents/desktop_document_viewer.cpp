#include "documents/desktop_document_viewer.h"

#include "docx/file_bytes.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool TDesktopDocumentViewer::Show(const std::string& FileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(docs::systemPath(FileName))));
}
