/*
 * Makes pasted copies of document XML unique. pasteBefore and pasteAfter insert a copy beside a
 * node and pass it to makeUnique. makeUnique walks the copy without recursion and fixes the ids of
 * each element through makeNodeUnique. It collects the elements droppedInCopy names and removes
 * them once the walk is done.
 */
#include "docx/xml_clone.h"

#include "docx/xml_tree.h"

#include <cstring>
#include <vector>

namespace docs {
namespace {

bool droppedInCopy(pugi::xml_node node)
{
    static const char* const names[] = {"w:bookmarkStart", "w:bookmarkEnd", "w:commentRangeStart",
                                        "w:commentRangeEnd", "w:commentReference", "w:permStart",
                                        "w:permEnd"};
    for (const char* name : names) {
        if (std::strcmp(node.name(), name) == 0) return true;
    }
    return false;
}

void makeNodeUnique(pugi::xml_node node, CopyTarget& target, bool copyNotes)
{
    // Revision ids are removed rather than renumbered.
    for (const char* attribute : {"w14:paraId", "w14:textId", "wp14:anchorId", "wp14:editId"}) {
        node.remove_attribute(attribute);
    }
    // docPr is matched by local name, so any prefix counts; a missing id attribute is created and
    // then set to a fresh drawing id from the target.
    if (std::strcmp(localName(node), "docPr") == 0) {
        pugi::xml_attribute id = node.attribute("id");
        if (!id) id = node.append_attribute("id");
        id = target.newDrawingId();
    } else if (std::strcmp(node.name(), "w:sdtPr") == 0) {
        node.remove_child("w:id");
    } else if (copyNotes && (named(node, "w:footnoteReference") || named(node, "w:endnoteReference"))) {
        const NoteKind kind = named(node, "w:footnoteReference") ? NoteKind::Footnote : NoteKind::Endnote;
        if (pugi::xml_attribute id = node.attribute("w:id")) {
            // When copyNote finds no such note, the reference keeps the source's id.
            if (const std::optional<std::string> copy = target.copyNote(kind, id.value())) id = copy->c_str();
        }
    }
}

} // namespace

void makeUnique(pugi::xml_node root, CopyTarget& target, bool copyNotes)
{
    // The root itself is only made unique and is never dropped, even if its name is in
    // droppedInCopy's list.
    makeNodeUnique(root, target, copyNotes);
    std::vector<pugi::xml_node> dropped;
    for (pugi::xml_node node = root.first_child(); node;) {
        bool descend = false;
        if (node.type() == pugi::node_element) {
            // A dropped element's subtree is not walked into, since it goes away whole.
            if (droppedInCopy(node)) {
                dropped.push_back(node);
            } else {
                makeNodeUnique(node, target, copyNotes);
                descend = true;
            }
        }
        node = nextInTree(node, root, descend);
    }
    // Removal waits until the walk is over, because nextInTree steps on from the current node and
    // a node removed mid-walk would break that step.
    for (pugi::xml_node node : dropped) node.parent().remove_child(node);
}

pugi::xml_node pasteBefore(pugi::xml_node source, pugi::xml_node before, CopyTarget& target)
{
    pugi::xml_node copy = before.parent().insert_copy_before(source, before);
    makeUnique(copy, target);
    return copy;
}

pugi::xml_node pasteAfter(pugi::xml_node source, pugi::xml_node after, CopyTarget& target)
{
    pugi::xml_node copy = after.parent().insert_copy_after(source, after);
    makeUnique(copy, target);
    return copy;
}

} // namespace docs
