#pragma once
// The main story of a WordprocessingML body as Word's find sees it: the
// paragraphs of the body and its tables in document order (not headers,
// footers or text boxes), each with the text of its runs, also of runs inside
// hyperlinks, inserted-text marks, content controls, smart tags and simple
// fields. Deleted text and field codes are not part of the text; tabs, breaks,
// drawings and other run content count as one character that no searched text
// matches.
//
// Searches are answered from an index of the paragraphs that hold each text
// searched so far; editing a paragraph through this class keeps the index up
// to date, so finding the first occurrence left does not cost a pass over the
// whole document. Edits that add or remove paragraphs or tables must be
// announced with structureChanged().

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct StoryPosition {
    std::size_t paragraph = 0;  // index in document order
    std::size_t offset = 0;     // characters into the paragraph's text
};

struct StoryMatch {
    std::size_t paragraph = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

class MainStory {
public:
    explicit MainStory(pugi::xml_node body) : body_(body) {}

    // Replacement texts use these two characters for a tab and a line break.
    static constexpr char32_t Tab = U'\t';
    static constexpr char32_t LineBreak = U'\n';

    std::size_t paragraphCount();
    pugi::xml_node paragraphNode(std::size_t index);
    std::size_t paragraphLength(std::size_t index);
    // The position behind the last paragraph.
    StoryPosition end();

    // The first occurrence of `pattern` that starts at or after `from` and
    // ends at or before `to`. Without `matchCase` letters are compared
    // without regard to case (Latin and Cyrillic). An empty pattern is never found.
    std::optional<StoryMatch> find(std::u32string_view pattern, bool matchCase, StoryPosition from,
                                   StoryPosition to);

    // Puts `replacement` in place of the matched text, into the run where the
    // match starts (keeping its formatting); the covered text is removed from
    // the other runs, and runs left empty are removed. Returns the position
    // behind the inserted text.
    StoryPosition replace(const StoryMatch& match, std::u32string_view replacement);

    // Inserts a page break at the position; returns the position behind it.
    StoryPosition insertPageBreak(StoryPosition at);

    // Moves the content of the paragraph before `at` into a new paragraph
    // inserted before it (with the same paragraph properties); returns the new
    // paragraph. Changes the structure.
    pugi::xml_node splitParagraph(StoryPosition at);

    // Run-content nodes that are DrawingML drawings (a w:drawing, or the
    // mc:AlternateContent holding one), in document order, with the index of
    // their paragraph.
    std::vector<std::pair<pugi::xml_node, std::size_t>> drawings();

    // A paragraph was edited from outside (its run content changed).
    void paragraphChanged(std::size_t index);
    // Paragraphs or tables were added or removed.
    void structureChanged();
    // Grows with every structureChanged(); positions of an older version are stale.
    std::uint64_t version() const { return version_; }

private:
    struct Segment {
        pugi::xml_node node;    // w:t, or the run-content element
        std::size_t start = 0;
        std::size_t length = 0;
        bool text = false;
    };
    struct Paragraph {
        pugi::xml_node node;
        std::u32string text;
        std::u32string folded;
        std::vector<Segment> segments;
    };
    using Key = std::pair<bool, std::u32string>;  // match case, text (folded without)

    void ensureBuilt();
    void collectBlocks(pugi::xml_node container);
    void readParagraph(Paragraph& paragraph);
    void readInline(Paragraph& paragraph, pugi::xml_node container);
    void refresh(std::size_t index);
    bool holds(const Paragraph& paragraph, const Key& key) const;
    std::set<std::size_t>& holders(const Key& key);
    // The segment where the position falls: the text segment it lies inside,
    // or the first segment starting at it; segments.size() at the end.
    std::size_t segmentAt(const Paragraph& paragraph, std::size_t offset) const;

    pugi::xml_node body_;
    bool built_ = false;
    std::uint64_t version_ = 0;
    std::vector<Paragraph> paragraphs_;
    std::map<Key, std::set<std::size_t>> index_;
};

namespace docs {

// Letter case folding used by the find: Latin and Cyrillic to upper case.
char32_t foldCase(char32_t c);

// Sets a w:t's text, with xml:space="preserve" where blanks lead or trail.
void setRunText(pugi::xml_node t, std::u32string_view text);

} // namespace docs
