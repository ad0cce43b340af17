#pragma once
// Tables as Word's Document.Tables counts them: the top-level tables of the
// body, in document order, numbered from 1; rows numbered from 1.

#include "docx/word_document.h"

#include <pugixml.hpp>

namespace docs {

pugi::xml_node tableAt(WordDocument& document, int tableIndex);

// Row `rowIndex` of table `tableIndex`; DocumentError when the table or the row is not there.
pugi::xml_node rowAt(WordDocument& document, int tableIndex, int rowIndex);

// Inserts `count` copies of the row beside it (none for count <= 0).
void duplicateTableRow(WordDocument& document, int tableIndex, int rowIndex, int count);

// Deletes the row; a table left without rows is removed.
void deleteTableRow(WordDocument& document, int tableIndex, int rowIndex);

// Puts a copy of `table` in place of the matched text: the paragraph is split
// there, so that the copy stands between the text before and the text after,
// and a paragraph always follows it.
void pasteTable(WordDocument& document, pugi::xml_node table, const StoryMatch& match);

} // namespace docs
