#include "documents/document_fill.h"

namespace docs {

void DocumentFill::replace(std::string_view name, const std::string& value, int count)
{
    bool failed = false;
    std::string message;
    WordReplaceText(document_, "<<" + std::string(name) + ">>", value, false, count, failed, message);
}

void DocumentFill::duplicateRow(int table, int row, int count)
{
    bool failed = false;
    std::string message;
    WordDuplicateTableRow(document_, table, row, count, failed, message);
}

void DocumentFill::deleteRow(int table, int row)
{
    bool failed = false;
    std::string message;
    WordDeleteTableRow(document_, table, row, failed, message);
}

void DocumentFill::buildBlocks(std::size_t blocks, bool pageBreaks)
{
    static const std::string marker = "<<NEXTTABLE>>";
    bool failed = false;
    std::string message;
    if (blocks <= 1) {
        replaceFirst("NEXTTABLE", "");
        return;
    }
    // Each pass puts a copy of table 1 in place of the first marker; while
    // more copies are to come, the marker paragraph is doubled first, so
    // that one marker stays for the next pass.
    for (std::size_t i = 0; i + 2 <= blocks; ++i) {
        if (i + 2 < blocks) WordDuplicateParagraph(document_, marker, false, 1, message);
        if (pageBreaks) WordInsertPageBreaks(document_, marker, 1, 1, failed, message);
        WordCopyTableToMarker(document_, 1, marker, 1, message);
    }
}

void DocumentFill::placePicture(const std::string& file)
{
    bool failed = false;
    std::string message;
    if (file.empty() || !WordReplaceShapeWithPicture(document_, 1, file, failed, message)) {
        WordDeleteShape(document_, 1, failed, message);
    }
}

} // namespace docs
