#pragma once
// Copies of document content, as pasting them in Word makes them: a copy
// gets fresh drawing ids and loses what must stay unique in a document
// (bookmarks, comment anchors, paragraph and drawing revision ids, content
// control ids).

#include <pugixml.hpp>

#include <functional>

namespace docs {

// Copies `source` before `before` (or after `after`), under the same parent,
// and makes the copy unique. `newDrawingId` gives a fresh drawing id.
pugi::xml_node pasteBefore(pugi::xml_node source, pugi::xml_node before, const std::function<unsigned()>& newDrawingId);
pugi::xml_node pasteAfter(pugi::xml_node source, pugi::xml_node after, const std::function<unsigned()>& newDrawingId);

// The name without its namespace prefix.
const char* localName(pugi::xml_node node);

} // namespace docs
