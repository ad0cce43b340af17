#include "docx/main_story.h"

#include "text/utf8_text.h"

#include <cstring>

namespace docs {

char32_t foldCase(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x0491) return 0x0490;
    return c;
}

void setRunText(pugi::xml_node t, std::u32string_view text)
{
    t.text().set(utf8::encode(text).c_str());
    auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; };
    const bool preserve = !text.empty() && (blank(text.front()) || blank(text.back()));
    pugi::xml_attribute space = t.attribute("xml:space");
    if (preserve && !space) t.append_attribute("xml:space") = "preserve";
}

} // namespace docs

namespace {

// Stands for every piece of run content that is not text.
constexpr char32_t kObject = 0xE000;

bool named(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Block containers whose content belongs to the main story.
bool blockContainer(pugi::xml_node node)
{
    return named(node, "w:tbl") || named(node, "w:tr") || named(node, "w:tc") || named(node, "w:sdt") ||
           named(node, "w:sdtContent") || named(node, "w:customXml");
}

// Inline containers whose runs are part of the paragraph's text.
bool inlineContainer(pugi::xml_node node)
{
    return named(node, "w:hyperlink") || named(node, "w:ins") || named(node, "w:smartTag") ||
           named(node, "w:sdt") || named(node, "w:sdtContent") || named(node, "w:fldSimple") ||
           named(node, "w:customXml") || named(node, "w:moveTo") || named(node, "w:dir") ||
           named(node, "w:bdo");
}

// Run content that is neither shown text nor an object.
bool ignoredRunContent(pugi::xml_node node)
{
    return named(node, "w:rPr") || named(node, "w:instrText") || named(node, "w:delText") ||
           named(node, "w:delInstrText") || named(node, "w:lastRenderedPageBreak");
}

// Property children stay at the front of their element.
bool propertyElement(pugi::xml_node node)
{
    const std::size_t n = std::strlen(node.name());
    return n >= 2 && std::strcmp(node.name() + n - 2, "Pr") == 0;
}

pugi::xml_node insertElementBefore(pugi::xml_node parent, pugi::xml_node before, const char* name)
{
    return before ? parent.insert_child_before(name, before) : parent.append_child(name);
}

pugi::xml_node appendPageBreak(pugi::xml_node run, pugi::xml_node before)
{
    pugi::xml_node br = insertElementBefore(run, before, "w:br");
    br.append_attribute("w:type") = "page";
    return br;
}

} // namespace

void MainStory::ensureBuilt()
{
    if (built_) return;
    paragraphs_.clear();
    index_.clear();
    collectBlocks(body_);
    built_ = true;
}

void MainStory::collectBlocks(pugi::xml_node container)
{
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (named(child, "w:p")) {
            Paragraph paragraph;
            paragraph.node = child;
            readParagraph(paragraph);
            paragraphs_.push_back(std::move(paragraph));
        } else if (blockContainer(child)) {
            collectBlocks(child);
        }
    }
}

void MainStory::readParagraph(Paragraph& paragraph)
{
    paragraph.text.clear();
    paragraph.segments.clear();
    readInline(paragraph, paragraph.node);
    paragraph.folded = paragraph.text;
    for (char32_t& c : paragraph.folded) c = docs::foldCase(c);
}

void MainStory::readInline(Paragraph& paragraph, pugi::xml_node container)
{
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (named(child, "w:r")) {
            for (pugi::xml_node item = child.first_child(); item; item = item.next_sibling()) {
                if (item.type() != pugi::node_element) continue;
                const bool text = named(item, "w:t");
                if (!text && ignoredRunContent(item)) continue;
                Segment segment;
                segment.node = item;
                segment.start = paragraph.text.size();
                segment.text = text;
                if (text) {
                    paragraph.text += utf8::decode(item.text().get());
                } else {
                    paragraph.text += kObject;
                }
                segment.length = paragraph.text.size() - segment.start;
                paragraph.segments.push_back(segment);
            }
        } else if (inlineContainer(child)) {
            readInline(paragraph, child);
        }
    }
}

std::size_t MainStory::paragraphCount()
{
    ensureBuilt();
    return paragraphs_.size();
}

pugi::xml_node MainStory::paragraphNode(std::size_t index)
{
    ensureBuilt();
    return paragraphs_.at(index).node;
}

std::size_t MainStory::paragraphLength(std::size_t index)
{
    ensureBuilt();
    return paragraphs_.at(index).text.size();
}

StoryPosition MainStory::end()
{
    ensureBuilt();
    return {paragraphs_.size(), 0};
}

bool MainStory::holds(const Paragraph& paragraph, const Key& key) const
{
    const std::u32string& text = key.first ? paragraph.text : paragraph.folded;
    return text.find(key.second) != std::u32string::npos;
}

std::set<std::size_t>& MainStory::holders(const Key& key)
{
    auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    std::set<std::size_t>& set = index_[key];
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (holds(paragraphs_[i], key)) set.insert(set.end(), i);
    }
    return set;
}

std::optional<StoryMatch> MainStory::find(std::u32string_view pattern, bool matchCase, StoryPosition from,
                                          StoryPosition to)
{
    ensureBuilt();
    if (pattern.empty()) return std::nullopt;
    Key key{matchCase, std::u32string(pattern)};
    if (!matchCase) {
        for (char32_t& c : key.second) c = docs::foldCase(c);
    }
    const std::set<std::size_t>& set = holders(key);
    for (auto it = set.lower_bound(from.paragraph); it != set.end() && *it <= to.paragraph; ++it) {
        const Paragraph& paragraph = paragraphs_[*it];
        const std::u32string& text = matchCase ? paragraph.text : paragraph.folded;
        const std::size_t first = *it == from.paragraph ? from.offset : 0;
        const std::size_t last = *it == to.paragraph ? to.offset : text.size();
        const std::size_t at = text.find(key.second, first);
        if (at != std::u32string::npos && at + key.second.size() <= last) {
            return StoryMatch{*it, at, at + key.second.size()};
        }
    }
    return std::nullopt;
}

void MainStory::refresh(std::size_t index)
{
    Paragraph& paragraph = paragraphs_[index];
    readParagraph(paragraph);
    for (auto& [key, set] : index_) {
        if (holds(paragraph, key)) {
            set.insert(index);
        } else {
            set.erase(index);
        }
    }
}

void MainStory::paragraphChanged(std::size_t index)
{
    if (built_) refresh(index);
}

void MainStory::structureChanged()
{
    built_ = false;
    paragraphs_.clear();
    index_.clear();
    ++version_;
}

std::size_t MainStory::segmentAt(const Paragraph& paragraph, std::size_t offset) const
{
    for (std::size_t i = 0; i < paragraph.segments.size(); ++i) {
        const Segment& s = paragraph.segments[i];
        if (s.start == offset && (s.length > 0 || !s.text)) return i;
        if (s.text && s.start < offset && offset < s.start + s.length) return i;
    }
    return paragraph.segments.size();
}

StoryPosition MainStory::replace(const StoryMatch& match, std::u32string_view replacement)
{
    ensureBuilt();
    Paragraph& paragraph = paragraphs_.at(match.paragraph);
    std::vector<pugi::xml_node> touched;
    bool first = true;
    for (const Segment& s : paragraph.segments) {
        const std::size_t segEnd = s.start + s.length;
        if (segEnd <= match.start) continue;
        if (s.start >= match.end) break;
        if (!s.text) continue;
        const std::size_t a = (match.start > s.start ? match.start : s.start) - s.start;
        const std::size_t b = (match.end < segEnd ? match.end : segEnd) - s.start;
        const std::u32string old = paragraph.text.substr(s.start, s.length);
        touched.push_back(s.node);
        if (!first) {
            docs::setRunText(s.node, old.substr(0, a) + old.substr(b));
            continue;
        }
        first = false;
        // The replacement goes into this w:t; its tabs and line breaks become
        // elements of the same run, each further line a w:t of its own.
        pugi::xml_node run = s.node.parent();
        std::u32string piece = old.substr(0, a);
        pugi::xml_node current = s.node;
        pugi::xml_node after = s.node.next_sibling();
        for (char32_t c : replacement) {
            if (c != Tab && c != LineBreak) {
                piece += c;
                continue;
            }
            docs::setRunText(current, piece);
            piece.clear();
            insertElementBefore(run, after, c == Tab ? "w:tab" : "w:br");
            current = insertElementBefore(run, after, "w:t");
            touched.push_back(current);
        }
        piece += old.substr(b);
        docs::setRunText(current, piece);
    }
    for (pugi::xml_node t : touched) {
        if (*t.text().get() != '\0') continue;
        pugi::xml_node run = t.parent();
        run.remove_child(t);
        bool empty = true;
        for (pugi::xml_node item = run.first_child(); item && empty; item = item.next_sibling()) {
            if (item.type() == pugi::node_element && !named(item, "w:rPr")) empty = false;
        }
        if (empty) run.parent().remove_child(run);
    }
    refresh(match.paragraph);
    return {match.paragraph, match.start + replacement.size()};
}

StoryPosition MainStory::insertPageBreak(StoryPosition at)
{
    ensureBuilt();
    Paragraph& paragraph = paragraphs_.at(at.paragraph);
    const std::size_t i = segmentAt(paragraph, at.offset);
    if (i < paragraph.segments.size()) {
        const Segment& s = paragraph.segments[i];
        pugi::xml_node run = s.node.parent();
        if (s.start == at.offset) {
            appendPageBreak(run, s.node);
        } else {
            const std::u32string old = paragraph.text.substr(s.start, s.length);
            const std::size_t k = at.offset - s.start;
            docs::setRunText(s.node, old.substr(0, k));
            pugi::xml_node after = s.node.next_sibling();
            appendPageBreak(run, after);
            docs::setRunText(insertElementBefore(run, after, "w:t"), old.substr(k));
        }
    } else if (!paragraph.segments.empty()) {
        const Segment& s = paragraph.segments.back();
        appendPageBreak(s.node.parent(), s.node.next_sibling());
    } else {
        appendPageBreak(paragraph.node.append_child("w:r"), pugi::xml_node());
    }
    refresh(at.paragraph);
    return {at.paragraph, at.offset + 1};
}

pugi::xml_node MainStory::splitParagraph(StoryPosition at)
{
    ensureBuilt();
    Paragraph& paragraph = paragraphs_.at(at.paragraph);
    const pugi::xml_node p = paragraph.node;
    // The boundary: everything before node `x` (a descendant of p) moves.
    pugi::xml_node x;
    const std::size_t i = segmentAt(paragraph, at.offset);
    if (i < paragraph.segments.size()) {
        const Segment& s = paragraph.segments[i];
        x = s.node;
        if (s.start < at.offset) {
            const std::u32string old = paragraph.text.substr(s.start, s.length);
            const std::size_t k = at.offset - s.start;
            docs::setRunText(s.node, old.substr(0, k));
            x = s.node.parent().insert_child_after("w:t", s.node);
            docs::setRunText(x, old.substr(k));
        }
        while (x.parent() != p) {
            const pugi::xml_node y = x.parent();
            bool contentBefore = false;
            for (pugi::xml_node c = y.first_child(); c != x; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && !propertyElement(c)) contentBefore = true;
            }
            if (contentBefore) {
                pugi::xml_node copy = y.parent().insert_child_before(y.name(), y);
                for (pugi::xml_attribute a : y.attributes()) copy.append_copy(a);
                std::vector<pugi::xml_node> moving;
                for (pugi::xml_node c = y.first_child(); c != x; c = c.next_sibling()) {
                    if (c.type() == pugi::node_element && propertyElement(c)) {
                        pugi::xml_node property = copy.append_copy(c);
                        if (pugi::xml_node id = property.child("w:id")) property.remove_child(id);
                    } else {
                        moving.push_back(c);
                    }
                }
                for (pugi::xml_node c : moving) copy.append_move(c);
            }
            x = y;
        }
    }
    pugi::xml_node before = p.parent().insert_child_before("w:p", p);
    for (pugi::xml_attribute a : p.attributes()) {
        const std::string_view name = a.name();
        if (name != "w14:paraId" && name != "w14:textId") before.append_copy(a);
    }
    std::vector<pugi::xml_node> moving;
    for (pugi::xml_node c = p.first_child(); c && c != x; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && named(c, "w:pPr")) {
            pugi::xml_node properties = before.append_copy(c);
            properties.remove_child("w:sectPr");
        } else {
            moving.push_back(c);
        }
    }
    for (pugi::xml_node c : moving) before.append_move(c);
    structureChanged();
    return before;
}

std::vector<std::pair<pugi::xml_node, std::size_t>> MainStory::drawings()
{
    ensureBuilt();
    std::vector<std::pair<pugi::xml_node, std::size_t>> out;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        for (const Segment& s : paragraphs_[i].segments) {
            if (s.text) continue;
            if (named(s.node, "w:drawing")) {
                out.emplace_back(s.node, i);
            } else if (named(s.node, "mc:AlternateContent")) {
                for (pugi::xml_node choice : s.node.children("mc:Choice")) {
                    if (choice.child("w:drawing")) {
                        out.emplace_back(s.node, i);
                        break;
                    }
                }
            }
        }
    }
    return out;
}
