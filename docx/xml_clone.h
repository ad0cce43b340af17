#pragma once
// Copies of document content, as pasting them in Word makes them: a copy
// gets fresh drawing ids and a new footnote or endnote for each note
// reference it holds, and loses what must stay unique in a document
// (bookmarks, comment anchors, paragraph and drawing revision ids, content
// control ids). The copy is walked iteratively, whatever its depth.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace docs {

enum class NoteKind { Footnote, Endnote };

// What a copy needs from the document it goes into.
class CopyTarget {
public:
    virtual ~CopyTarget() = default;
    // A drawing id not used anywhere in the document.
    virtual unsigned newDrawingId() = 0;
    // Adds a copy of note `id` and returns the copy's id; nullopt when the
    // document has no such note.
    virtual std::optional<std::string> copyNote(NoteKind kind, std::string_view id) = 0;
};

// Copies `source` before `before` (or after `after`), under the same parent,
// and makes the copy unique.
pugi::xml_node pasteBefore(pugi::xml_node source, pugi::xml_node before, CopyTarget& target);
pugi::xml_node pasteAfter(pugi::xml_node source, pugi::xml_node after, CopyTarget& target);

// Makes the content of `node` unique as a fresh copy must be (the note
// references it holds excepted when `copyNotes` is false).
void makeUnique(pugi::xml_node node, CopyTarget& target, bool copyNotes = true);

} // namespace docs
