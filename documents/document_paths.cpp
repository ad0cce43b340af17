/*
 * Builds the CP1251 paths the document commands use: the program and template folders, each ending
 * with "/", shipped template names, product drawings and the numbers that name output files.
 */
#include "documents/document_paths.h"

#include "forms/bare_file.h"
#include "forms/file_choice.h"
#include "orders/order_display.h"
#include "shell/text_boundary.h"

namespace docs {

std::string programFolder()
{
    return qtext::toCp1251(programFolderPath()) + "/";
}

std::string templateFolder()
{
    return qtext::toCp1251(templatesFolder()) + "/";
}

std::string shippedTemplate(std::string_view utf8Name)
{
    return templateFolder() + ru(utf8Name);
}

std::string drawingPath(const std::string& winsFolder, const std::string& name)
{
    const QString found = barefile::find(qtext::fromCp1251(winsFolder), name);
    // An empty result is what callers take as a missing drawing.
    return found.isEmpty() ? std::string() : qtext::toCp1251Lossy(found);
}

std::string fileNumber(std::optional<int32_t> contractNumber, int32_t orderCode)
{
    // Example: contract number 1234 gives "001234"; a contract number of 0 with order code 57
    // gives "з000057".
    if (contractNumber && *contractNumber > 0) return OrderNumberText(*contractNumber);
    return ru("з") + OrderNumberText(orderCode);
}

} // namespace docs
