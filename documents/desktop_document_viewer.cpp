#include "documents/desktop_document_viewer.h"

#include "docx/file_bytes.h"
#include "files/close_on_exec.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool TDesktopDocumentViewer::Show(const std::string& FileName)
{
    files::markCloseOnExec();   // the viewer holds none of the database's files
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(docs::systemPath(FileName))));
}
