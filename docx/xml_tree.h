#pragma once
// Walking and naming the nodes of a parsed XML part. Every walk of the engine
// goes through nextInTree, which follows the tree's own links: no recursion,
// so a part nested a million levels deep is walked like a flat one.

#include <pugixml.hpp>

#include <string_view>

namespace docs {

// The node after `node` in document order within the subtree of `root`
// (which is never returned), or an empty node at its end. With `descend`
// false the children of `node` are skipped.
pugi::xml_node nextInTree(pugi::xml_node node, pugi::xml_node root, bool descend = true);

// The name without its namespace prefix.
const char* localName(pugi::xml_node node);

// The prefix of the name with its colon ("w:"), or "" for an unprefixed name.
std::string_view prefixOf(pugi::xml_node node);

// Whether the element's qualified name is `name`.
bool named(pugi::xml_node node, const char* name);

// The first element child whose local name is `name`.
pugi::xml_node childByLocalName(pugi::xml_node node, std::string_view name);

} // namespace docs
