#pragma once
// The main story of a WordprocessingML body as Word's find sees it: the
// paragraphs of the body and its tables in document order (also inside block
// content controls and custom XML; not headers, footers or text boxes), each
// with the text of its runs, also of runs inside hyperlinks, inserted-text
// marks, content controls, smart tags and simple fields. Deleted text, field
// codes and Word's page-position marks are not part of the text; tabs,
// breaks, drawings and other run content count as one character that no
// searched text matches.
//
// Searches are answered from an index of the paragraphs that hold each text
// searched so far (a bitset per text); a paragraph's text is read from the
// document when it is needed and not kept, so the index costs a few bits per
// paragraph. Editing a paragraph through this class keeps the index up to
// date, so finding the first occurrence left does not cost a pass over the
// whole document. Blocks added or removed from outside must be announced
// (blocksInserted, paragraphsRemoved); the index then moves with them,
// without being built again. The floating shapes are indexed the same way.
//
// Every walk of the document is iterative: any depth of nesting is read.

#include "docx/paragraph_set.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

    // Replaces every occurrence of `pattern`, left to right, each as replace()
    // does; the search goes on behind each inserted text. One pass over each
    // paragraph that holds the pattern. True when anything was replaced.
    bool replaceAll(std::u32string_view pattern, bool matchCase, std::u32string_view replacement);

    // Inserts a page break at the position; returns the position behind it.
    StoryPosition insertPageBreak(StoryPosition at);

    // Moves the content of the paragraph before `at` into a new paragraph
    // inserted before it (with the same paragraph properties); returns the new
    // paragraph. Changes the structure.
    pugi::xml_node splitParagraph(StoryPosition at);

    // Floating shapes, numbered from 1 as Word's Shapes collection numbers
    // them here: the template's frames left in document order, then the
    // pictures put in their place in the order they were placed. A frame is
    // a DrawingML drawing anchored to the page (a w:drawing, or the
    // mc:AlternateContent holding one) or a VML shape positioned absolutely
    // (a w:pict); pictures in line with the text are no shapes.
    struct Shape {
        pugi::xml_node node;  // the run-content element
        std::size_t paragraph = 0;
    };
    std::optional<Shape> shape(std::size_t number);
    // A picture with this drawing id took the place of a frame in the paragraph.
    void shapePlaced(unsigned drawingId, std::size_t paragraph);

    // A paragraph was edited from outside (its run content changed).
    void paragraphChanged(std::size_t index);
    // The sibling blocks `first` to `last` were put into the document so that
    // their paragraphs come at index `at`.
    void blocksInserted(std::size_t at, pugi::xml_node first, pugi::xml_node last);
    // `count` paragraphs from index `at` were taken out of the document.
    void paragraphsRemoved(std::size_t at, std::size_t count);
    // The index of the first paragraph that is `node`, lies in it or comes
    // after it (the paragraph count when none does).
    std::size_t indexAt(pugi::xml_node node);
    // The same for the first paragraph after `node` and all it holds.
    std::size_t indexBehind(pugi::xml_node node);
    // How many paragraphs `node` holds (or 1 for a paragraph).
    std::size_t paragraphsIn(pugi::xml_node node);
    // Grows with every change of the paragraphs' order; positions of an older
    // version are stale.
    std::uint64_t version() const { return version_; }

private:
    struct Segment {
        pugi::xml_node node;  // w:t, or the run-content element
        std::size_t start = 0;
        std::size_t length = 0;
        bool text = false;
    };
    using Key = std::pair<bool, std::u32string>;  // match case, pattern (folded without it)

    void ensureBuilt();
    void ensureShapes();
    bool isFrame(pugi::xml_node runContent) const;
    // The story's paragraphs under the sibling blocks `first` to `last`.
    std::vector<pugi::xml_node> paragraphsUnder(pugi::xml_node first, pugi::xml_node last) const;
    // The paragraph's text, and its segments when asked for.
    static void readParagraph(pugi::xml_node paragraph, std::u32string& text, std::vector<Segment>* segments);
    // The paragraph's text as a search with or without letter case compares it.
    const std::u32string& searchedText(std::size_t index, bool matchCase);
    ParagraphSet& holders(const Key& key);
    void refresh(std::size_t index);
    // Replaces the matched stretches, sorted and apart, in one pass over the paragraph.
    void replaceIn(std::size_t index, const std::vector<std::pair<std::size_t, std::size_t>>& stretches,
                   std::u32string_view replacement);
    static std::size_t segmentAt(const std::vector<Segment>& segments, std::size_t offset);

    pugi::xml_node body_;
    bool built_ = false;
    std::uint64_t version_ = 0;
    std::vector<pugi::xml_node> paragraphs_;
    std::map<Key, ParagraphSet> index_;
    bool shapesBuilt_ = false;
    ParagraphSet frames_;                   // paragraphs holding a frame not yet filled
    std::vector<unsigned> placed_;          // drawing ids of the placed pictures, in order
    std::unordered_set<unsigned> placedIds_;
    // Scratch texts, reused so that reading a paragraph allocates nothing.
    std::u32string text_;
    std::u32string folded_;
    std::vector<Segment> segments_;
};

namespace docs {

// Letter case folding used by the find: Latin and Cyrillic to upper case.
char32_t foldCase(char32_t c);

// Sets a w:t's text, with xml:space="preserve" where blanks lead or trail.
void setRunText(pugi::xml_node t, std::u32string_view text);

} // namespace docs
