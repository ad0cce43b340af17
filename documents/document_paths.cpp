#include "documents/document_paths.h"

#include "forms/bare_file.h"
#include "orders/order_display.h"
#include "shell/ini_file.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"

#include <QFileInfo>

namespace docs {

std::string programFolder()
{
    return qtext::toCp1251(QFileInfo(frmMain->Ini->FileName()).absolutePath()) + "/";
}

std::string templateFolder()
{
    return programFolder() + "docs/templates/";
}

std::string shippedTemplate(std::string_view utf8Name)
{
    return templateFolder() + ru(utf8Name);
}

std::string drawingPath(const std::string& winsFolder, const std::string& name)
{
    const QString found = barefile::find(qtext::fromCp1251(winsFolder), name);
    return found.isEmpty() ? std::string() : qtext::toCp1251Lossy(found);
}

std::string fileNumber(std::optional<int32_t> contractNumber, int32_t orderCode)
{
    if (contractNumber && *contractNumber > 0) return OrderNumberText(*contractNumber);
    return ru("з") + OrderNumberText(orderCode);
}

} // namespace docs
