/*
 * Lints a .docx template against its TemplateRules. lintTemplate parses every XML part and
 * requires that each one is well-formed and that placeholders appear only in the main body,
 * outside text boxes and drawing fallbacks. Reader then walks the body in document order and notes
 * each <<name>> with whether it stands in table 1 and in which row. The occurrences are judged
 * against the rule sets, both for where each placeholder stands and for how often it occurs. Block
 * templates also have their frame, the NEXTTABLE marker and the keeping of rows on one page
 * checked.
 */
#include "template_rules.h"

#include "package_check.h"

#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <string_view>

namespace {

// The name of the paragraph that must directly follow table 1 in block templates. It must stand
// exactly once, outside the table.
constexpr const char* kMarker = "NEXTTABLE";

bool is(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Where a paragraph stands: in table 1 (and in which of its rows), or not.
struct Place {
    bool inTable1 = false;
    int row = 0;  // row of table 1, from 1; 0 outside table 1
};

struct Occurrence {
    std::string name;
    Place place;
};

// Elements whose text is not part of the main story as a find sees it.
bool hiddenFromFind(pugi::xml_node node)
{
    // Properties hold no story text, and deleted or moved-away revisions, drawings, VML pictures,
    // alternate content and embedded objects are skipped along with them.
    return is(node, "w:pPr") || is(node, "w:rPr") || is(node, "w:del") || is(node, "w:moveFrom") ||
           is(node, "w:drawing") || is(node, "w:pict") || is(node, "mc:AlternateContent") ||
           is(node, "w:object");
}

void paragraphText(pugi::xml_node node, std::string& out)
{
    // Concatenates w:t text, and a tab for each w:tab, recursing through runs, hyperlinks,
    // insertions and other wrappers. A placeholder split over runs therefore reads whole: "<<NA"
    // and "ME>>" give "<<NAME>>".
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || hiddenFromFind(c)) continue;
        if (is(c, "w:t")) {
            out += c.text().get();
        } else if (is(c, "w:tab")) {
            out += '\t';
        } else {
            paragraphText(c, out);
        }
    }
}

// The children of `container` named `name`, also inside content controls and
// custom XML, as Word's collections list tables and rows.
void collect(pugi::xml_node container, const char* name, std::vector<pugi::xml_node>& out)
{
    // Only direct children count, together with those reached through w:sdt content or
    // w:customXml. A table nested in a cell is not collected, so table 1 is the first top-level
    // table.
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
        if (is(c, name)) {
            out.push_back(c);
        } else if (is(c, "w:sdt")) {
            collect(c.child("w:sdtContent"), name, out);
        } else if (is(c, "w:customXml")) {
            collect(c, name, out);
        }
    }
}

class Reader {
public:
    Reader(pugi::xml_node body, std::vector<std::string>& faults) : faults_(faults)
    {
        std::vector<pugi::xml_node> tables;
        collect(body, "w:tbl", tables);
        if (!tables.empty()) table1_ = tables.front();
        blocks(body, Place{});
    }

    pugi::xml_node table1() const { return table1_; }
    const std::vector<Occurrence>& occurrences() const { return occurrences_; }
    std::vector<pugi::xml_node> rows() const
    {
        std::vector<pugi::xml_node> rows;
        if (table1_) collect(table1_, "w:tr", rows);
        return rows;
    }

private:
    void blocks(pugi::xml_node container, Place place)
    {
        // Only the rows of table 1 set a Place, numbered from 1. A table nested in one of its
        // cells inherits that cell's row, and any other table passes on the place it stands in.
        for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
            if (is(c, "w:p")) {
                paragraph(c, place);
            } else if (is(c, "w:tbl")) {
                std::vector<pugi::xml_node> rows;
                collect(c, "w:tr", rows);
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    Place inner = place;
                    if (c == table1_) inner = Place{true, static_cast<int>(r) + 1};
                    std::vector<pugi::xml_node> cells;
                    collect(rows[r], "w:tc", cells);
                    for (pugi::xml_node cell : cells) blocks(cell, inner);
                }
            } else if (is(c, "w:sdt")) {
                blocks(c.child("w:sdtContent"), place);
            } else if (is(c, "w:customXml")) {
                blocks(c, place);
            }
        }
    }

    void paragraph(pugi::xml_node p, Place place)
    {
        // Cuts each <<name>> out of the paragraph's text and records it with its place. The text
        // left over must hold no "<<" or ">>".
        std::string text;
        paragraphText(p, text);
        std::string rest;  // the text without its placeholders
        std::size_t at = 0;
        for (std::size_t open = text.find("<<"); open != std::string::npos; open = text.find("<<", at)) {
            rest += text.substr(at, open - at);
            const std::size_t end = text.find(">>", open + 2);
            const std::string name = end == std::string::npos ? std::string() : text.substr(open + 2, end - open - 2);
            // An opening with no closing, or a name holding '<' or '>', is no placeholder. "<<"
            // goes into the rest and the search resumes two characters on. So "<<a<<b>>" records
            // "b" and reports the first "<<" as stray.
            if (end == std::string::npos || name.find_first_of("<>") != std::string::npos) {
                rest += "<<";
                at = open + 2;
                continue;
            }
            occurrences_.push_back({name, place});
            at = end + 2;
        }
        rest += text.substr(at);
        if (rest.find("<<") != std::string::npos || rest.find(">>") != std::string::npos) {
            faults_.push_back("stray \"<<\" or \">>\" in \"" + text + "\"");
        }
    }

    std::vector<std::string>& faults_;
    pugi::xml_node table1_;
    std::vector<Occurrence> occurrences_;
};

// Whether the text of the runs under `node`, run after run, holds `what`.
bool holdsText(pugi::xml_node node, const std::string& what)
{
    std::string text;
    // Text is joined from every w:t at any depth, hidden elements included, so a "<<" split across
    // runs is still found.
    for (pugi::xpath_node t : node.select_nodes(".//w:t")) text += t.node().text().get();
    return text.find(what) != std::string::npos;
}

// Text of the main document that Word's find does not search: text boxes and
// the fallback content of drawings.
void checkHiddenText(pugi::xml_node body, std::vector<std::string>& faults)
{
    // The three alternatives can nest, as in a fallback holding a picture with a text box, and
    // each matching node adds its own fault.
    for (pugi::xpath_node box : body.select_nodes(".//w:txbxContent | .//mc:Fallback | .//w:pict")) {
        if (holdsText(box.node(), "<<")) faults.push_back("placeholder in a text box or drawing");
    }
}

bool insideFallback(pugi::xml_node node)
{
    // Fallback content stands beside the mc:Choice version of the same content, so it is left out
    // of the counts.
    for (pugi::xml_node a = node.parent(); a; a = a.parent()) {
        if (is(a, "mc:Fallback")) return true;
    }
    return false;
}

bool inside(pugi::xml_node node, pugi::xml_node ancestor)
{
    for (pugi::xml_node a = node.parent(); a; a = a.parent()) {
        if (a == ancestor) return true;
    }
    return false;
}

std::string listed(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

void checkFrame(pugi::xml_node body, pugi::xml_node table1, std::vector<std::string>& faults)
{
    // A drawing counts as floating when its first element child is wp:anchor rather than
    // wp:inline. Exactly one such drawing outside fallbacks must exist, and it must lie within
    // table 1.
    int floating = 0;
    int inTable1 = 0;
    for (pugi::xpath_node d : body.select_nodes(".//w:drawing")) {
        const pugi::xml_node drawing = d.node();
        if (insideFallback(drawing)) continue;
        pugi::xml_node holder = drawing.first_child();
        while (holder && holder.type() != pugi::node_element) holder = holder.next_sibling();
        if (!is(holder, "wp:anchor")) continue;
        ++floating;
        if (inside(drawing, table1)) ++inTable1;
    }
    if (floating != 1) faults.push_back("the body has " + std::to_string(floating) + " floating drawings, not the one frame");
    if (inTable1 != 1) faults.push_back("the picture frame is not in table 1");
    for (pugi::xpath_node pict : body.select_nodes(".//w:pict")) {
        if (!insideFallback(pict.node())) faults.push_back("a VML shape, which Word would count before the frame");
    }
    // The first element after table 1 must be a paragraph whose whole text is the marker. Any
    // other text, even surrounding spaces, is a fault.
    pugi::xml_node next = table1.next_sibling();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    std::string text;
    if (next && is(next, "w:p")) paragraphText(next, text);
    if (text != std::string("<<") + kMarker + ">>") {
        faults.push_back("table 1 is not followed by the paragraph \"<<NEXTTABLE>>\"");
    }
}

// The paragraph styles that keep a paragraph with the next one, themselves
// or through the styles they are based on.
std::set<std::string> keepingStyles(pugi::xml_node styles)
{
    // Indexes the styles by id, then follows each style's basedOn chain until some style sets
    // keepNext. A missing base ends the chain without keeping, and the depth limit of 20 stops a
    // chain that loops.
    std::map<std::string, pugi::xml_node> byId;
    for (pugi::xml_node style : styles.children("w:style")) byId[style.attribute("w:styleId").value()] = style;
    std::set<std::string> keeping;
    for (const auto& [id, first] : byId) {
        pugi::xml_node style = first;
        for (int depth = 0; style && depth < 20; ++depth) {
            if (style.child("w:pPr").child("w:keepNext")) {
                keeping.insert(id);
                break;
            }
            const auto based = byId.find(style.child("w:basedOn").attribute("w:val").value());
            style = based == byId.end() ? pugi::xml_node() : based->second;
        }
    }
    return keeping;
}

// A block stays on one page: no row of table 1 splits, and every paragraph
// but those of its last row keeps with the next.
void checkKeptTogether(const std::vector<pugi::xml_node>& rows, const std::set<std::string>& keepingStyles,
                       std::vector<std::string>& faults)
{
    // Every row needs w:cantSplit that is not switched off by w:val "0". The last row is checked
    // only for this.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        const pugi::xml_node split = rows[r].child("w:trPr").child("w:cantSplit");
        if (!split || std::string_view(split.attribute("w:val").value()) == "0") {
            faults.push_back("row " + row + " of table 1 may split across pages");
        }
        if (r + 1 == rows.size()) break;
        // Paragraphs in text boxes are left out. A paragraph keeps with the next through its own
        // keepNext or through its style. One failing paragraph is reported per row.
        for (pugi::xpath_node p : rows[r].select_nodes(".//w:p[not(ancestor::w:txbxContent)]")) {
            const pugi::xml_node properties = p.node().child("w:pPr");
            if (!properties.child("w:keepNext") &&
                !keepingStyles.count(properties.child("w:pStyle").attribute("w:val").value())) {
                faults.push_back("a paragraph of row " + row + " of table 1 does not keep with the next: the block "
                                 "may break across pages");
                break;
            }
        }
    }
}

void checkVerticalMerge(const std::vector<pugi::xml_node>& rows, int row, std::vector<std::string>& faults)
{
    // Checks the prepared row and the row after it, when that exists. Rows are numbered from 1, so
    // row r is rows[r - 1].
    for (int r = row; r <= row + 1 && r <= static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<std::size_t>(r) - 1].select_node(".//w:tcPr/w:vMerge")) {
            faults.push_back("vertical merge touching prepared row " + std::to_string(row) + " (in row " +
                             std::to_string(r) + ")");
        }
    }
}

} // namespace

std::vector<std::string> lintTemplate(const std::string& path, const TemplateRules& rules)
{
    std::vector<std::string> faults;
    const std::map<std::string, std::string> parts = readPackage(path);
    // An empty map means the file did not read as a zip, and the lint stops with that single
    // fault.
    if (parts.empty()) return {"not a zip archive: " + path};

    pugi::xml_document document;
    pugi::xml_document styles;
    for (const auto& [name, bytes] : parts) {
        // Only parts ending in .xml are parsed. A part that fails to parse is reported and
        // skipped, and document or styles stays empty if it was that part.
        const bool xml = name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
        if (!xml) continue;
        pugi::xml_document part;
        if (!part.load_buffer(bytes.data(), bytes.size())) {
            faults.push_back(name + ": not well-formed");
            continue;
        }
        if (name == "word/document.xml") {
            document.reset(part);
        } else if (name == "word/styles.xml") {
            styles.reset(part);
        }
        // Any "<<" in an XML part other than the main document is a fault.
        if (name != "word/document.xml" && holdsText(part, "<<")) {
            faults.push_back(name + ": placeholder outside the main body");
        }
    }
    const pugi::xml_node body = document.document_element().child("w:body");
    // Without a body, only this fault is returned.
    if (!body) return {"no word/document.xml with a body"};
    checkHiddenText(body, faults);

    Reader reader(body, faults);
    const pugi::xml_node table1 = reader.table1();
    const std::vector<pugi::xml_node> rows = reader.rows();
    // Table 1 is required when rows are prepared or positions come in blocks, and the lint stops
    // without it. Prepared rows past the table's end are reported, and the others are checked for
    // vertical merges.
    if (!rules.preparedRows.empty() || rules.positionBlocks) {
        if (!table1) return {"no table 1"};
        for (int row : rules.preparedRows) {
            if (row < 1 || row > static_cast<int>(rows.size())) {
                faults.push_back("table 1 has no row " + std::to_string(row));
            } else {
                checkVerticalMerge(rows, row, faults);
            }
        }
    }

    // True for a paragraph in one of the prepared rows of table 1.
    auto prepared = [&rules](const Place& place) {
        if (!place.inTable1) return false;
        for (int row : rules.preparedRows) {
            if (row == place.row) return true;
        }
        return false;
    };
    std::map<std::string, int> counts;
    std::set<std::string> unknown;
    for (const Occurrence& o : reader.occurrences()) {
        ++counts[o.name];
        const std::string where = "<<" + o.name + ">>";
        // The first rule that matches decides. Row names must stand in placeholderRow. Any other
        // name in a prepared row is a fault, so header and block names cannot stand there either.
        // Block names must be in table 1. Once names and the marker must stay out of it in block
        // templates. Header names may stand anywhere, and every other name is unknown.
        if (rules.row.count(o.name)) {
            if (!o.place.inTable1 || o.place.row != rules.placeholderRow) {
                faults.push_back(where + " outside row " + std::to_string(rules.placeholderRow) + " of table 1");
            }
        } else if (prepared(o.place)) {
            faults.push_back(where + " in prepared row " + std::to_string(o.place.row) + " of table 1");
        } else if (rules.block.count(o.name)) {
            if (!o.place.inTable1) faults.push_back(where + " outside the block (table 1)");
        } else if (rules.once.count(o.name)) {
            if (rules.positionBlocks && o.place.inTable1) faults.push_back(where + " inside the block (table 1)");
        } else if (rules.positionBlocks && o.name == kMarker) {
            if (o.place.inTable1) faults.push_back(where + " inside table 1");
        } else if (!rules.header.count(o.name)) {
            unknown.insert(o.name);
        }
    }
    if (!unknown.empty()) faults.push_back("placeholders no command fills: " + listed(unknown));

    // The once, block and row names, and the marker in block templates, must each stand exactly
    // once. counts[name] gives 0 for a name never seen, which is reported as standing 0 times.
    std::set<std::string> single = rules.once;
    single.insert(rules.block.begin(), rules.block.end());
    single.insert(rules.row.begin(), rules.row.end());
    if (rules.positionBlocks) single.insert(kMarker);
    for (const std::string& name : single) {
        if (counts[name] != 1) {
            faults.push_back("<<" + name + ">> stands " + std::to_string(counts[name]) + " times, not once");
        }
    }
    // Header names may repeat but must appear at least once.
    for (const std::string& name : rules.header) {
        if (counts[name] == 0) faults.push_back("<<" + name + ">> is missing");
    }
    // These checks apply only to block templates that have a table 1. Without a styles part,
    // keepingStyles receives a null node and finds no keeping styles.
    if (rules.positionBlocks && table1) {
        checkFrame(body, table1, faults);
        checkKeptTogether(rows, keepingStyles(styles.document_element()), faults);
    }
    return faults;
}
