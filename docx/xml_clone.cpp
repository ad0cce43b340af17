#include "docx/xml_clone.h"

#include <cstring>
#include <string>
#include <vector>

namespace docs {

const char* localName(pugi::xml_node node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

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

void makeUnique(pugi::xml_node node, const std::function<unsigned()>& newDrawingId)
{
    for (const char* attribute : {"w14:paraId", "w14:textId", "wp14:anchorId", "wp14:editId"}) {
        node.remove_attribute(attribute);
    }
    if (std::strcmp(localName(node), "docPr") == 0) {
        pugi::xml_attribute id = node.attribute("id");
        if (!id) id = node.append_attribute("id");
        id = newDrawingId();
    }
    if (std::strcmp(node.name(), "w:sdtPr") == 0) node.remove_child("w:id");
    std::vector<pugi::xml_node> dropped;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (droppedInCopy(child)) {
            dropped.push_back(child);
        } else {
            makeUnique(child, newDrawingId);
        }
    }
    for (pugi::xml_node child : dropped) node.remove_child(child);
}

} // namespace

pugi::xml_node pasteBefore(pugi::xml_node source, pugi::xml_node before, const std::function<unsigned()>& newDrawingId)
{
    pugi::xml_node copy = before.parent().insert_copy_before(source, before);
    makeUnique(copy, newDrawingId);
    return copy;
}

pugi::xml_node pasteAfter(pugi::xml_node source, pugi::xml_node after, const std::function<unsigned()>& newDrawingId)
{
    pugi::xml_node copy = after.parent().insert_copy_after(source, after);
    makeUnique(copy, newDrawingId);
    return copy;
}

} // namespace docs
