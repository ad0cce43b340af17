#include "docx/word_tables.h"

#include "docx/document_error.h"
#include "docx/xml_clone.h"
#include "docx/xml_tree.h"

#include <vector>

namespace docs {
namespace {

// Wrappers whose block content counts as the content of their parent.
bool blockWrapper(pugi::xml_node node)
{
    return named(node, "w:sdt") || named(node, "w:sdtContent") || named(node, "w:customXml");
}

// Elements named `name` under `container`, also inside content controls and
// custom XML wrappers, in document order; at most `limit` of them.
std::vector<pugi::xml_node> collect(pugi::xml_node container, const char* name,
                                    std::size_t limit = static_cast<std::size_t>(-1))
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node node = container.first_child(); node && out.size() < limit;) {
        bool descend = false;
        if (named(node, name)) {
            out.push_back(node);
        } else {
            descend = blockWrapper(node);
        }
        node = nextInTree(node, container, descend);
    }
    return out;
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

// Containers of runs within a paragraph.
bool inlineWrapper(pugi::xml_node node)
{
    return named(node, "w:r") || named(node, "w:hyperlink") || named(node, "w:ins") || named(node, "w:smartTag") ||
           named(node, "w:sdt") || named(node, "w:sdtContent") || named(node, "w:fldSimple") ||
           named(node, "w:customXml") || named(node, "w:moveTo") || named(node, "w:dir") || named(node, "w:bdo");
}

// Whether the paragraph shows anything: marks, properties and the page
// positions Word records in runs (layout cache) are no content.
bool hasContent(pugi::xml_node paragraph)
{
    for (pugi::xml_node node = paragraph.first_child(); node;) {
        bool descend = false;
        if (node.type() == pugi::node_element) {
            if (inlineWrapper(node)) {
                descend = true;
            } else if (!named(node, "w:pPr") && !named(node, "w:rPr") && !named(node, "w:sdtPr") &&
                       !named(node, "w:sdtEndPr") && !named(node, "w:lastRenderedPageBreak") && !mark(node)) {
                return true;
            }
        }
        node = nextInTree(node, paragraph, descend);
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

// Whether the block reads as a table where it stands: a table, or a content
// control or custom XML wrapper whose last block is one.
bool endsInTable(pugi::xml_node block)
{
    while (block && blockWrapper(block)) {
        pugi::xml_node inner = named(block, "w:sdt") ? block.child("w:sdtContent") : block;
        pugi::xml_node last = inner.last_child();
        while (last && (last.type() != pugi::node_element || mark(last) || named(last, "w:customXmlPr"))) {
            last = last.previous_sibling();
        }
        block = last;
    }
    return block && named(block, "w:tbl");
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
    const std::vector<pugi::xml_node> tables =
        tableIndex < 1 ? std::vector<pugi::xml_node>() : collect(document.body(), "w:tbl", static_cast<std::size_t>(tableIndex));
    if (tableIndex < 1 || static_cast<std::size_t>(tableIndex) > tables.size()) {
        throw DocumentError(cp("В документе нет таблицы ") + std::to_string(tableIndex) + ".");
    }
    return tables[static_cast<std::size_t>(tableIndex) - 1];
}

pugi::xml_node rowAt(WordDocument& document, int tableIndex, int rowIndex)
{
    const std::vector<pugi::xml_node> rows =
        rowIndex < 1 ? std::vector<pugi::xml_node>() : collect(tableAt(document, tableIndex), "w:tr", static_cast<std::size_t>(rowIndex));
    if (rowIndex < 1 || static_cast<std::size_t>(rowIndex) > rows.size()) {
        throw DocumentError(cp("В таблице ") + std::to_string(tableIndex) + cp(" нет строки ") +
                            std::to_string(rowIndex) + ".");
    }
    return rows[static_cast<std::size_t>(rowIndex) - 1];
}

void duplicateTableRow(WordDocument& document, int tableIndex, int rowIndex, int count)
{
    const pugi::xml_node row = rowAt(document, tableIndex, rowIndex);
    if (count <= 0) return;
    MainStory& story = document.story();
    const std::size_t at = story.indexBehind(row);
    const pugi::xml_node next = row.next_sibling();
    for (int i = 0; i < count; ++i) pasteAfter(row, row, document);
    story.blocksInserted(at, row.next_sibling(), next ? next.previous_sibling() : row.parent().last_child());
    document.setModified();
}

void deleteTableRow(WordDocument& document, int tableIndex, int rowIndex)
{
    const pugi::xml_node row = rowAt(document, tableIndex, rowIndex);
    const pugi::xml_node table = tableAt(document, tableIndex);
    MainStory& story = document.story();
    const std::size_t first = story.indexAt(row);
    const std::size_t count = story.paragraphsIn(row);
    row.parent().remove_child(row);
    if (collect(table, "w:tr", 1).empty()) table.parent().remove_child(table);
    story.paragraphsRemoved(first, count);
    document.setModified();
}

void pasteTable(WordDocument& document, pugi::xml_node table, const StoryMatch& match)
{
    MainStory& story = document.story();
    const StoryPosition at = story.replace(match, std::u32string());
    const pugi::xml_node after = story.paragraphNode(at.paragraph);
    const pugi::xml_node before = story.splitParagraph({at.paragraph, match.start});
    const pugi::xml_node copy = pasteBefore(table, after, document);
    story.blocksInserted(at.paragraph + 1, copy, copy);
    // The text before the table keeps its paragraph unless it is empty and
    // nothing needs it there: two tables in a row would be read as one. The
    // marks of a paragraph that goes move behind the table.
    const bool needed = hasContent(before) || endsInTable(previousBlock(before));
    if (!needed) {
        moveMarks(before, after);
        before.parent().remove_child(before);
        story.paragraphsRemoved(at.paragraph, 1);
    }
    document.setModified();
}

} // namespace docs
