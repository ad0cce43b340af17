#include "docx/word_tables.h"

#include "docx/document_error.h"
#include "docx/xml_clone.h"

#include <cstring>
#include <vector>

namespace docs {
namespace {

bool named(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Children named `name`, also inside content controls and custom XML wrappers.
void collect(pugi::xml_node container, const char* name, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (named(child, name)) {
            out.push_back(child);
        } else if (named(child, "w:sdt") || named(child, "w:sdtContent") || named(child, "w:customXml")) {
            collect(child, name, out);
        }
    }
}

pugi::xml_node rowAt(WordDocument& document, int tableIndex, int rowIndex)
{
    std::vector<pugi::xml_node> rows;
    collect(tableAt(document, tableIndex), "w:tr", rows);
    if (rowIndex < 1 || static_cast<std::size_t>(rowIndex) > rows.size()) {
        throw DocumentError(cp("В таблице ") + std::to_string(tableIndex) + cp(" нет строки ") +
                            std::to_string(rowIndex) + ".");
    }
    return rows[static_cast<std::size_t>(rowIndex) - 1];
}

// Spell-check and range marks: they show nothing.
bool mark(pugi::xml_node node)
{
    static const char* const names[] = {"w:proofErr",          "w:bookmarkStart",      "w:bookmarkEnd",
                                        "w:commentRangeStart", "w:commentRangeEnd",    "w:permStart",
                                        "w:permEnd",           "w:moveFromRangeStart", "w:moveFromRangeEnd",
                                        "w:moveToRangeStart",  "w:moveToRangeEnd"};
    for (const char* name : names) {
        if (named(node, name)) return true;
    }
    return false;
}

bool hasContent(pugi::xml_node paragraph)
{
    for (pugi::xml_node child = paragraph.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && !named(child, "w:pPr") && !mark(child)) return true;
    }
    return false;
}

// The block before `node`, past marks between blocks.
pugi::xml_node previousBlock(pugi::xml_node node)
{
    pugi::xml_node previous = node.previous_sibling();
    while (previous && (previous.type() != pugi::node_element || mark(previous))) previous = previous.previous_sibling();
    return previous;
}

// Moves the marks of `from` to the front of `to`'s content.
void moveMarks(pugi::xml_node from, pugi::xml_node to)
{
    pugi::xml_node front = to.first_child();
    while (front && (front.type() != pugi::node_element || named(front, "w:pPr"))) front = front.next_sibling();
    std::vector<pugi::xml_node> marks;
    for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && mark(child)) marks.push_back(child);
    }
    for (pugi::xml_node m : marks) {
        if (front) {
            to.insert_move_before(m, front);
        } else {
            to.append_move(m);
        }
    }
}

} // namespace

pugi::xml_node tableAt(WordDocument& document, int tableIndex)
{
    std::vector<pugi::xml_node> tables;
    collect(document.body(), "w:tbl", tables);
    if (tableIndex < 1 || static_cast<std::size_t>(tableIndex) > tables.size()) {
        throw DocumentError(cp("В документе нет таблицы ") + std::to_string(tableIndex) + ".");
    }
    return tables[static_cast<std::size_t>(tableIndex) - 1];
}

void duplicateTableRow(WordDocument& document, int tableIndex, int rowIndex, int count)
{
    const pugi::xml_node row = rowAt(document, tableIndex, rowIndex);
    if (count <= 0) return;
    pugi::xml_document copy;
    copy.append_copy(row);
    const auto newId = [&document]() { return document.newDrawingId(); };
    for (int i = 0; i < count; ++i) pasteAfter(copy.first_child(), row, newId);
    document.story().structureChanged();
    document.setModified();
}

void deleteTableRow(WordDocument& document, int tableIndex, int rowIndex)
{
    const pugi::xml_node row = rowAt(document, tableIndex, rowIndex);
    const pugi::xml_node table = tableAt(document, tableIndex);
    row.parent().remove_child(row);
    std::vector<pugi::xml_node> rows;
    collect(table, "w:tr", rows);
    if (rows.empty()) table.parent().remove_child(table);
    document.story().structureChanged();
    document.setModified();
}

void pasteTable(WordDocument& document, pugi::xml_node table, const StoryMatch& match)
{
    MainStory& story = document.story();
    const StoryPosition at = story.replace(match, std::u32string());
    const pugi::xml_node after = story.paragraphNode(at.paragraph);
    const pugi::xml_node before = story.splitParagraph({at.paragraph, match.start});
    pasteBefore(table, after, [&document]() { return document.newDrawingId(); });
    // The text before the table keeps its paragraph unless it is empty and
    // nothing needs it there: two tables in a row would be read as one. The
    // marks of a paragraph that goes move behind the table.
    const pugi::xml_node previous = previousBlock(before);
    const bool needed = hasContent(before) || (previous && named(previous, "w:tbl"));
    if (!needed) {
        moveMarks(before, after);
        before.parent().remove_child(before);
    }
    document.setModified();
}

} // namespace docs
