/*
 * Flattens the indented model text returned by documentModel into lines. "R" starts a table row,
 * "C" starts a cell, and "P:" carries a paragraph's text, which stands at indent 0 outside tables.
 */
#include "document_lines.h"

#include "package_check.h"

#include <sstream>

std::vector<std::string> documentLines(const std::string& docxPath)
{
    std::vector<std::string> lines;
    std::istringstream model(documentModel(docxPath));
    std::string line;
    bool inRow = false;
    bool cellStarted = false;
    while (std::getline(model, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        const std::string item = line.substr(indent);
        if (item == "R") {
            lines.emplace_back();
            inRow = true;
            cellStarted = false;
        } else if (item == "C") {
            // Cells after the first are separated by " | ". The first cell adds nothing.
            if (cellStarted) lines.back() += " | ";
            cellStarted = true;
        } else if (item.rfind("P:", 0) == 0) {
            if (indent == 0) {
                lines.push_back(item.substr(2));
                // A top-level paragraph ends the current row, so later nested paragraphs no longer
                // join it.
                inRow = false;
            } else if (inRow) {
                std::string& row = lines.back();
                // A further paragraph in the same cell gets " / " before it, but not right after a
                // cell separator. Cells "a" and then "b", "c" give "a | b / c".
                if (!row.empty() && row.size() >= 3 && row.compare(row.size() - 3, 3, " | ") != 0) row += " / ";
                row += item.substr(2);
            }
        }
    }
    return lines;
}
