/*
 * Opens a .docx with libzip and judges it without the engine, parsing its XML with pugixml.
 * readPackage loads every zip entry into a map by name. documentModel turns the main part's body
 * into indented text lines. lintPackage runs its checks on every XML part and gathers fault texts.
 * Relationship targets are resolved with normalize into package names that can be looked up in
 * that map, and expectCleanPackage turns each fault into a failure of the running test.
 */
#include "package_check.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>

// Each entry is read into a buffer sized by the uncompressed size from zip_stat. Folder entries
// show up as names that end in '/'.
std::map<std::string, std::string> readPackage(const std::string& path)
{
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    // A file that cannot be opened gives an empty map; lintPackage reports that as "not a zip
    // archive".
    if (!archive) return parts;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        parts[st.name] = bytes;
    }
    zip_close(archive);
    return parts;
}

namespace {

// Compares the whole qualified name, prefix included, so a node is only recognised under the exact
// prefix given here.
bool is(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Drops any prefix: wp:extent gives extent, and a name without a colon is returned whole.
std::string localName(pugi::xml_node node)
{
    const char* colon = std::strrchr(node.name(), ':');
    return colon ? colon + 1 : node.name();
}

// word/document.xml gives word/, and a part at the package root gives empty text.
std::string folderOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Splits the path on '/', drops empty and '.' segments, and lets '..' remove the segment before it
// ('..' at the root is simply dropped). word/../media/x.png gives media/x.png; a leading slash is
// lost.
std::string normalize(std::string path)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string s = path.substr(start, end - start);
        if (s == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!s.empty() && s != ".") {
            segments.push_back(s);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

// Turns body XML into the lines that documentModel returns. targets must be filled from the main
// part's relationships before blocks is called, or every picture shows ? instead of its part.
struct Reader {
    std::map<std::string, std::string> targets;  // relationship id -> part

    // Recurses into every element it does not know, such as runs, hyperlinks, insertions or smart
    // tags, so text nested at any depth is collected in document order.
    void paragraphText(pugi::xml_node node, std::string& out) const
    {
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            // These elements are skipped together with everything under them: deleted or
            // moved-away text, properties, field codes, the fallback branch of alternate content,
            // and text-box content.
            if (is(c, "w:del") || is(c, "w:moveFrom") || is(c, "w:pPr") || is(c, "w:rPr") ||
                is(c, "w:instrText") || is(c, "mc:Fallback") || is(c, "w:txbxContent")) {
                continue;
            }
            if (is(c, "w:t")) {
                out += c.text().get();
            } else if (is(c, "w:tab")) {
                out += "<TAB>";
            } else if (is(c, "w:br") || is(c, "w:cr")) {
                // A break with w:type="page" gives <PAGE>; a break of any other type, or with no
                // type, and every w:cr give <BR>.
                out += std::strcmp(c.attribute("w:type").value(), "page") == 0 ? "<PAGE>" : "<BR>";
            } else if (is(c, "w:pict")) {
                out += "<VML>";
            } else if (is(c, "w:drawing")) {
                // The holder is the drawing's first child. The blip is searched for anywhere under
                // the drawing, but the extent is read only from the holder.
                pugi::xml_node holder = c.first_child();
                pugi::xml_node blip = c.find_node([](pugi::xml_node n) { return is(n, "a:blip"); });
                pugi::xml_node extent = holder.child("wp:extent");
                if (blip) {
                    // Targets carry the word/ prefix added in documentModel, so this prints
                    // something like <IMG word/media/image1.png 1440000*1080000>; an r:embed id
                    // not in targets prints ? in place of the part.
                    auto t = targets.find(blip.attribute("r:embed").value());
                    out += "<IMG " + (t == targets.end() ? std::string("?") : t->second) + " " +
                           extent.attribute("cx").value() + "*" + extent.attribute("cy").value() + ">";
                } else {
                    out += "<SHAPE>";
                }
            } else {
                paragraphText(c, out);
            }
        }
    }

    // Only paragraphs, tables, content controls and custom XML produce lines; other block-level
    // elements, such as sectPr or bookmarks, are ignored. A top-level cell's paragraph is indented
    // three spaces ("   P:…"), and a paragraph in a table nested in that cell six spaces.
    void blocks(pugi::xml_node container, const std::string& indent, std::string& out) const
    {
        for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
            if (is(c, "w:p")) {
                std::string text;
                paragraphText(c, text);
                out += indent + "P:" + text + "\n";
            } else if (is(c, "w:tbl")) {
                out += indent + "T\n";
                for (pugi::xml_node row : c.children("w:tr")) {
                    out += indent + " R\n";
                    for (pugi::xml_node cell : row.children("w:tc")) {
                        out += indent + "  C\n";
                        blocks(cell, indent + "   ", out);
                    }
                }
            } else if (is(c, "w:sdt")) {
                // Content controls and custom XML add no line of their own: their content is
                // listed at the same indentation as the container's other blocks. A control
                // without w:sdtContent contributes nothing.
                blocks(c.child("w:sdtContent"), indent, out);
            } else if (is(c, "w:customXml")) {
                blocks(c, indent, out);
            }
        }
    }
};

// Walks every node under node, recursively, looking for C0 control characters other than tab, LF
// and CR, which XML 1.0 does not allow, in text, CDATA and attribute values. It reports one fault
// for each node or attribute that holds such characters, not one per character.
void checkText(const std::string& part, pugi::xml_node node, std::vector<std::string>& faults)
{
    auto bad = [](const char* s) {
        for (; *s; ++s) {
            const auto c = static_cast<unsigned char>(*s);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
        }
        return false;
    };
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && bad(c.value())) {
            faults.push_back(part + ": control character in text");
        }
        for (pugi::xml_attribute a : c.attributes()) {
            if (bad(a.value())) faults.push_back(part + ": control character in attribute " + a.name());
        }
        checkText(part, c, faults);
    }
}

// The lead byte tells how many continuation bytes follow (0 to 3); the leads C0 and C1 are
// rejected, as are those above F4, and each following byte must match 10xxxxxx. For é, stored as
// C3 A9: C3 gives n = 1, A9 & C0 is 80, and i moves on by 2.
bool validUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n;
        if (b < 0x80) n = 0;
        else if ((b & 0xE0) == 0xC0 && b >= 0xC2) n = 1;
        else if ((b & 0xF0) == 0xE0) n = 2;
        else if ((b & 0xF8) == 0xF0 && b <= 0xF4) n = 3;
        else return false;
        // A sequence cut off by the end of the text fails: its last byte, at i + n, must lie
        // inside the string.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

// Only A to Z are folded, so extensions compare without regard to case for ASCII only: PNG matches
// png.
std::string lowerAscii(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return s;
}

// Whether the block reads as a table: a table, or a content control whose
// content ends with one.
bool tableLike(pugi::xml_node block)
{
    // Goes down through nested content controls to the last element of each sdtContent, skipping
    // text nodes. A control whose content is empty, or ends in a paragraph, is not table-like.
    while (block && is(block, "w:sdt")) {
        pugi::xml_node last = block.child("w:sdtContent").last_child();
        while (last && last.type() != pugi::node_element) last = last.previous_sibling();
        block = last;
    }
    return block && is(block, "w:tbl");
}

// Checks one container, the body or a cell: no table without rows, no table-like block straight
// after another, and a paragraph (or a content control that is not table-like) as the last block.
// Properties and the section element are skipped, but any other element counts as a block, so a
// trailing bookmarkEnd makes the container fail, and so does a cell holding only w:tcPr. Cells are
// checked recursively under the name "a cell".
void checkBlocks(pugi::xml_node container, const std::string& where, std::vector<std::string>& faults)
{
    pugi::xml_node last;
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || is(c, "w:sectPr") || is(c, "w:tcPr")) continue;
        last = c;
        if (is(c, "w:tbl")) {
            if (!c.child("w:tr")) faults.push_back("table without rows in " + where);
            for (pugi::xml_node row : c.children("w:tr")) {
                for (pugi::xml_node cell : row.children("w:tc")) checkBlocks(cell, "a cell", faults);
            }
        }
        if (tableLike(c)) {
            // Only the next element sibling is compared, so any element between two tables, even a
            // bookmark, keeps them from being reported.
            pugi::xml_node next = c.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next && tableLike(next)) faults.push_back("two tables in a row in " + where);
        }
    }
    if (!last || !(is(last, "w:p") || (is(last, "w:sdt") && !tableLike(last)))) {
        faults.push_back(where + " does not end with a paragraph");
    }
}

// Namespace prefixes of every element and attribute are declared where they are used.
void checkPrefixes(const std::string& part, pugi::xml_node root, std::vector<std::string>& faults)
{
    // Unprefixed names and xmlns declarations are not checked. A prefix counts as declared when
    // the node or any ancestor carries xmlns:prefix; xml is always bound.
    struct Walker : pugi::xml_tree_walker {
        const std::string* part;
        std::vector<std::string>* faults;
        std::vector<std::vector<std::string>> scopes;
        std::set<std::string> reported;
        bool declared(const std::string& prefix, pugi::xml_node node)
        {
            for (pugi::xml_node n = node; n; n = n.parent()) {
                if (n.attribute(("xmlns:" + prefix).c_str())) return true;
            }
            return prefix == "xml";
        }
        void check(const char* qname, pugi::xml_node node)
        {
            const char* colon = std::strchr(qname, ':');
            if (!colon) return;
            const std::string prefix(qname, colon);
            if (prefix == "xmlns" || declared(prefix, node)) return;
            // reported keeps one fault per prefix, however often that prefix appears in the part.
            if (reported.insert(prefix).second) faults->push_back(*part + ": prefix " + prefix + " not declared");
        }
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element) return true;
            check(node.name(), node);
            for (pugi::xml_attribute a : node.attributes()) check(a.name(), node);
            return true;
        }
    } walker;
    walker.part = &part;
    walker.faults = &faults;
    root.traverse(walker);
}

// Skips text, comments and processing instructions; gives a null node when there is no element
// child.
pugi::xml_node firstElement(pugi::xml_node node)
{
    pugi::xml_node c = node.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}

// Index of a drawing holder's child in the schema's sequence, or -1.
int holderOrder(const std::string& name, bool anchor)
{
    static const char* const anchorOrder[] = {"simplePos", "positionH", "positionV", "extent", "effectExtent",
                                              "wrap", "docPr", "cNvGraphicFramePr", "graphic"};
    static const char* const inlineOrder[] = {"extent", "effectExtent", "docPr", "cNvGraphicFramePr", "graphic"};
    // All wrap variants (wrapSquare, wrapNone, wrapTopAndBottom and so on) share one slot, and
    // names are given without their prefix. For an anchor, positionV is 2 and extent is 3; for an
    // inline, simplePos gives -1.
    const std::string key = name.rfind("wrap", 0) == 0 ? "wrap" : name;
    const auto& order = anchor ? std::vector<std::string>(std::begin(anchorOrder), std::end(anchorOrder))
                               : std::vector<std::string>(std::begin(inlineOrder), std::end(inlineOrder));
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == key) return static_cast<int>(i);
    }
    return -1;
}

// Accepts only a non-empty run of decimal digits shorter than 15 characters. A sign, a decimal
// point or an exponent fails, and so does a missing attribute, which reads as empty.
bool wholeEmu(const char* value)
{
    if (!*value) return false;
    for (const char* c = value; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
    }
    return std::strlen(value) < 15;
}

// Visits each element once and applies the rules for its kind. fault puts the part name in front
// and drops exact repeats, so a rule broken many times in a part is reported once.
void checkStructure(const std::string& part, pugi::xml_node root, std::vector<std::string>& faults)
{
    std::set<std::string> reported;
    auto fault = [&](const std::string& text) {
        if (reported.insert(text).second) faults.push_back(part + ": " + text);
    };
    struct Walker : pugi::xml_tree_walker {
        std::function<void(pugi::xml_node)> visit;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element) visit(node);
            return true;
        }
    } walker;
    walker.visit = [&](pugi::xml_node node) {
        // When one of these elements has its property child, that child must be its first element:
        // <w:p><w:r/><w:pPr/></w:p> gives "w:r before w:pPr".
        static const std::pair<const char*, const char*> firsts[] = {
            {"w:p", "w:pPr"}, {"w:r", "w:rPr"}, {"w:tc", "w:tcPr"}, {"w:tbl", "w:tblPr"}, {"w:tr", "w:trPr"}};
        for (const auto& [element, property] : firsts) {
            if (!is(node, element)) continue;
            pugi::xml_node p = node.child(property);
            if (p && firstElement(node) != p) fault(std::string(firstElement(node).name()) + " before " + property);
        }
        // Checked only when the body has a sectPr; whitespace and other non-element nodes after it
        // do not count.
        if (is(node, "w:body")) {
            pugi::xml_node last = node.last_child();
            while (last && last.type() != pugi::node_element) last = last.previous_sibling();
            if (node.child("w:sectPr") && last != node.child("w:sectPr")) fault("w:sectPr is not last in the body");
        }
        if (is(node, "w:drawing")) {
            // Counts the drawing's element children: exactly one holder is required, and the first
            // element is taken as that holder.
            int holders = 0;
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) holders += c.type() == pugi::node_element;
            if (holders != 1) fault("a drawing with " + std::to_string(holders) + " holders");
            pugi::xml_node holder = firstElement(node);
            const bool anchor = localName(holder) == "anchor";
            int docPrs = 0;
            int last = -1;
            for (pugi::xml_node c = holder.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                // The schema index of each child must never go down. An unknown child gets -1, so
                // it is also reported out of order unless it comes first; for example, inline
                // children extent(0), docPr(2), effectExtent(1) report effectExtent.
                const int order = holderOrder(localName(c), anchor);
                if (order < 0) fault("unknown " + std::string(c.name()) + " in a drawing");
                if (order < last) fault(std::string(c.name()) + " out of order in a drawing");
                last = order;
                docPrs += localName(c) == "docPr";
            }
            if (docPrs != 1) fault("a drawing with " + std::to_string(docPrs) + " docPr");
            pugi::xml_node extent;
            // If several children are called extent, the last one is the one checked.
            for (pugi::xml_node c = holder.first_child(); c; c = c.next_sibling()) {
                if (localName(c) == "extent") extent = c;
            }
            if (!extent) {
                fault("a drawing without extent");
            } else if (!wholeEmu(extent.attribute("cx").value()) || !wholeEmu(extent.attribute("cy").value())) {
                fault("a drawing's extent is not whole EMU");
            }
        }
        // Checks every a:ext anywhere in the part, not only those inside drawings.
        if (is(node, "a:ext") && (!wholeEmu(node.attribute("cx").value()) || !wholeEmu(node.attribute("cy").value()))) {
            fault("a:ext is not whole EMU");
        }
    };
    root.traverse(walker);
}

} // namespace

// Each relationship target gets word/ in front and is normalized, so media/image1.png becomes
// word/media/image1.png. parse_ws_pcdata keeps text that is only whitespace, such as a w:t holding
// a single space. A missing or unparsable main part gives <unreadable>; missing relationships only
// turn pictures into ?.
std::string documentModel(const std::string& docxPath)
{
    const auto parts = readPackage(docxPath);
    Reader reader;
    pugi::xml_document rels;
    auto relsPart = parts.find("word/_rels/document.xml.rels");
    if (relsPart != parts.end()) rels.load_string(relsPart->second.c_str());
    for (pugi::xml_node r : rels.document_element().children("Relationship")) {
        reader.targets[r.attribute("Id").value()] = normalize("word/" + std::string(r.attribute("Target").value()));
    }
    pugi::xml_document document;
    auto main = parts.find("word/document.xml");
    if (main == parts.end() || !document.load_string(main->second.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) {
        return "<unreadable>";
    }
    std::string out;
    reader.blocks(document.document_element().child("w:body"), "", out);
    return out;
}

// Checks in phases: first each part on its own while it is parsed, then content types,
// relationships, and ids and references across parts, and last the body's block rules. Every part
// whose name ends in .xml or .rels is parsed into xml, and the checks still run on a part that
// failed to parse.
std::vector<std::string> lintPackage(const std::string& docxPath)
{
    std::vector<std::string> faults;
    const auto parts = readPackage(docxPath);
    if (parts.empty()) return {"not a zip archive"};
    std::map<std::string, pugi::xml_document> xml;
    for (const auto& [name, bytes] : parts) {
        const bool isXml = name.size() > 4 &&
                           (name.compare(name.size() - 4, 4, ".xml") == 0 || name.compare(name.size() - 5, 5, ".rels") == 0);
        if (!isXml) continue;
        if (!validUtf8(bytes)) faults.push_back(name + ": not UTF-8");
        pugi::xml_parse_result result = xml[name].load_buffer(bytes.data(), bytes.size(),
                                                              pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
        if (!result) faults.push_back(name + ": not well-formed: " + result.description());
        checkText(name, xml[name], faults);
        checkPrefixes(name, xml[name].document_element(), faults);
        checkStructure(name, xml[name].document_element(), faults);
    }
    // Content types.
    std::set<std::string> defaults;
    std::set<std::string> overrides;
    // If [Content_Types].xml is missing, operator[] adds an empty document; no types are then
    // collected, and every part is reported as having no content type.
    for (pugi::xml_node n : xml["[Content_Types].xml"].document_element().children()) {
        if (is(n, "Default")) {
            defaults.insert(lowerAscii(n.attribute("Extension").value()));
        }
        if (is(n, "Override")) {
            // PartName starts with '/', which substr(1) removes so the name matches the zip entry:
            // /word/document.xml becomes word/document.xml.
            const std::string part = std::string(n.attribute("PartName").value()).substr(1);
            overrides.insert(part);
            if (!parts.count(part)) faults.push_back("content type of a missing part " + part);
            if (part == "word/document.xml" &&
                std::string(n.attribute("ContentType").value()) !=
                    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml") {
                faults.push_back(std::string("the main part is a ") + n.attribute("ContentType").value());
            }
        }
    }
    for (const auto& [name, bytes] : parts) {
        if (name == "[Content_Types].xml" || name.back() == '/') continue;
        // The extension is what follows the last dot, in lower case; a name without a dot uses the
        // whole name, because npos + 1 wraps to 0.
        const std::string e = lowerAscii(name.substr(name.rfind('.') + 1));
        if (!overrides.count(name) && !defaults.count(e)) faults.push_back(name + ": no content type");
    }
    // Relationships.
    std::map<std::string, std::set<std::string>> ids;  // source part -> ids
    // Only .rels parts inside a _rels/ folder count. Their source part is the path without _rels/
    // and .rels: word/_rels/document.xml.rels gives word/document.xml, and _rels/.rels gives the
    // empty name of the package root.
    for (auto& [name, doc] : xml) {
        const std::size_t at = name.find("_rels/");
        if (at == std::string::npos || name.size() < 5 || name.compare(name.size() - 5, 5, ".rels") != 0) continue;
        const std::string source = name.substr(0, at) + name.substr(at + 6, name.size() - at - 6 - 5);
        for (pugi::xml_node r : doc.document_element().children("Relationship")) {
            if (!ids[source].insert(r.attribute("Id").value()).second) {
                faults.push_back(name + ": relationship id " + r.attribute("Id").value() + " repeated");
            }
            if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
            std::string target = r.attribute("Target").value();
            // Absolute targets lose their leading slash; relative ones are resolved against the
            // source's folder, so media/image1.png from word/document.xml gives
            // word/media/image1.png. External targets are not checked.
            const std::string resolved = target.front() == '/' ? normalize(target.substr(1)) : normalize(folderOf(source) + target);
            if (!parts.count(resolved)) faults.push_back(name + ": target " + resolved + " missing");
        }
    }
    // References from the main part, drawing ids, tables and cells.
    std::set<unsigned> drawingIds;
    // Bookmark ids and paragraph ids must be unique within a part. Drawing ids must be unique
    // across all parts, because drawingIds lives outside the loop; a docPr without an id counts as
    // 0, so two such docPr elements collide. The callback returns false, so find_node visits every
    // node.
    for (auto& [name, doc] : xml) {
        std::set<std::string> bookmarks;
        std::set<std::string> paragraphIds;
        doc.find_node([&](pugi::xml_node n) {
            if (is(n, "w:bookmarkStart") && !bookmarks.insert(n.attribute("w:id").value()).second) {
                faults.push_back(name + ": bookmark id " + n.attribute("w:id").value() + " repeated");
            }
            if (n.attribute("w14:paraId") && !paragraphIds.insert(n.attribute("w14:paraId").value()).second) {
                faults.push_back(name + ": paragraph id " + n.attribute("w14:paraId").value() + " repeated");
            }
            for (pugi::xml_attribute a : n.attributes()) {
                // A part that has no .rels gets an empty id set here, so every r:embed or r:id in
                // it is reported as missing.
                if ((std::strcmp(a.name(), "r:embed") == 0 || std::strcmp(a.name(), "r:id") == 0) && !ids[name].count(a.value())) {
                    faults.push_back(name + ": relationship " + a.value() + " missing");
                }
            }
            if (localName(n) == "docPr" && !drawingIds.insert(n.attribute("id").as_uint()).second) {
                faults.push_back(name + ": drawing id " + n.attribute("id").value() + " repeated");
            }
            return false;
        });
    }
    checkBlocks(xml["word/document.xml"].document_element().child("w:body"), "the body", faults);
    return faults;
}

// Unpacks the whole package on every call; a missing part and an empty part both give empty text.
std::string packagePart(const std::string& docxPath, const std::string& name)
{
    const auto parts = readPackage(docxPath);
    const auto found = parts.find(name);
    return found == parts.end() ? std::string() : found->second;
}

void expectCleanPackage(const std::string& docxPath)
{
    // Each fault is a separate non-fatal failure, so the test keeps running and shows all of them.
    for (const std::string& fault : lintPackage(docxPath)) ADD_FAILURE() << docxPath << ": " << fault;
}
