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

} // namespace docs
