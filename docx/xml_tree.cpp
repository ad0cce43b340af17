/*
 * Small helpers over pugixml nodes: a non-recursive step in document order, and name tests that
 * split qualified names at a colon.
 */
#include "docx/xml_tree.h"

#include <cstring>

namespace docs {

// For root R with children A (holding A1) and B: A1 has no child or sibling, so the walk climbs to
// A and returns B; from B it climbs to R and stops.
pugi::xml_node nextInTree(pugi::xml_node node, pugi::xml_node root, bool descend)
{
    if (descend) {
        if (pugi::xml_node child = node.first_child()) return child;
    }
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        node = node.parent();
    }
    return {};
}

const char* localName(pugi::xml_node node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

std::string_view prefixOf(pugi::xml_node node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
}

// The prefix counts, so this matches only names written with the expected prefix.
bool named(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

pugi::xml_node childByLocalName(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == localName(child)) return child;
    }
    return {};
}

} // namespace docs
