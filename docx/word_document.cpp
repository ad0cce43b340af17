/*
 * Opens a Word package, checks that it is a plain .docx, and holds its main part, relationships
 * and content types parsed for editing. load refuses OLE files, Strict Open XML and packages
 * without a readable main document. It turns templates and macro documents into plain documents,
 * dropping the VBA project of macro ones. It also records the drawing ids, media numbers and
 * relationship ids already in use, so addMedia, newDrawingId and copyNote pick new ones. The parts
 * they change are flagged, and packageBytes writes the main part always and the others only when
 * flagged.
 */
#include "docx/word_document.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "docx/xml_namespaces.h"
#include "docx/xml_tree.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using docs::cp;

constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kStrictOfficeDocument = "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
constexpr const char* kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kFootnotesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
constexpr const char* kEndnotesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes";
constexpr const char* kVbaProjectRelationship = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
constexpr const char* kDocumentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
// Main part types that are saved as kDocumentType.
constexpr const char* kTemplateType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr const char* kMacroDocumentType = "application/vnd.ms-word.document.macroEnabled.main+xml";
constexpr const char* kMacroTemplateType = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
constexpr const char* kVbaProjectType = "application/vnd.ms-office.vbaProject";

// The first bytes of an OLE compound file: a Word 97-2003 .doc, or an encrypted .docx.
constexpr unsigned char kOleSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The number N of a name "<prefix>N<rest>", when it has one that fits.
bool numberAfter(std::string_view name, std::string_view prefix, std::uint64_t& number)
{
    // The name must be longer than the prefix so that at least one character remains for digits.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const char* first = name.data() + prefix.size();
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), number);
    // from_chars must read at least one digit, and text after the digits is allowed:
    // "word/media/image7.png" gives 7. Numbers of 2^50 and above are refused.
    return error == std::errc() && end != first && number < (std::uint64_t{1} << 50);
}

// The name of a part as a content type override names it, folded for comparison.
std::string overridePartName(std::string_view part)
{
    // Override part names start with a slash, while package part names do not.
    std::string name(1, '/');
    name += opc::foldedName(part);
    return name;
}

// The part's relationships, parsed; false when it has none or they cannot be read.
bool parseRelationships(const OpcPackage& package, const std::string& part, docs::XmlPart& out)
{
    const OpcPart* rels = package.find(opc::relationshipsPartName(part));
    // A part marked deflated is refused here, as is one that does not parse or whose prefixes
    // cannot be set to the usual ones.
    return rels && !rels->deflated && docs::parsePartCopy(out, rels->bytes) &&
           docs::useUsualPrefixes(out.xml, docs::relationshipsPrefixes());
}

} // namespace

std::unique_ptr<WordDocument> WordDocument::open(const std::string& fileName)
{
    // The file is read up to the package's archive size limit.
    return read(docs::readFileBytes(fileName, OpcPackage::kMaxArchiveSize), fileName);
}

std::unique_ptr<WordDocument> WordDocument::read(const std::string& bytes, const std::string& fileName)
{
    // If load throws a DocumentError, the unique_ptr frees the half-built document.
    std::unique_ptr<WordDocument> document(new WordDocument);
    document->fileName_ = fileName;
    document->load(bytes);
    return document;
}

void WordDocument::load(const std::string& bytes)
{
    const std::string name = docs::quoted(fileName_);
    // Tested before the package is read as a ZIP archive, so the error names the real cause.
    if (bytes.size() >= sizeof kOleSignature && std::memcmp(bytes.data(), kOleSignature, sizeof kOleSignature) == 0) {
        throw DocumentError(cp("Документ ") + name +
                            cp(" сохранен в старом формате Word 97-2003 или зашифрован паролем. Сохраните его в "
                               "Word или LibreOffice без пароля как документ Word (.docx)."));
    }
    package_ = OpcPackage::read(bytes, fileName_);
    const auto notWord = [&]() {
        return DocumentError(cp("Файл ") + name + cp(" не является документом Word (.docx) или поврежден."));
    };
    const auto strict = [&]() {
        return DocumentError(cp("Документ ") + name +
                             cp(" сохранен в формате Strict Open XML, который не поддерживается. Сохраните его "
                                "как обычный документ Word (.docx)."));
    };

    const OpcPart* types = package_.find("[Content_Types].xml");
    if (!types || !docs::parsePartCopy(contentTypes_, types->bytes) ||
        !docs::useUsualPrefixes(contentTypes_.xml, docs::contentTypesPrefixes()) ||
        !docs::named(contentTypes_.xml.document_element(), "Types")) {
        throw notWord();
    }

    docs::XmlPart packageRelationships;
    if (!parseRelationships(package_, "", packageRelationships)) throw notWord();
    // The first officeDocument relationship is used; a Strict one that comes before it throws.
    for (pugi::xml_node r : packageRelationships.xml.document_element().children("Relationship")) {
        const std::string_view type = r.attribute("Type").value();
        if (type == kStrictOfficeDocument) throw strict();
        if (type == kOfficeDocument) {
            mainPart_ = opc::resolveTarget("", r.attribute("Target").value());
            break;
        }
    }
    // Only a part named as XML is held to the limits of XML parts, so only such a part is parsed.
    OpcPart* main = mainPart_.empty() ? nullptr : package_.find(mainPart_);
    if (!main || !opc::xmlPart(main->name)) throw notWord();
    // The part's own name from the package replaces the resolved target.
    mainPart_ = main->name;
    // The bytes move into mainBytes_ and the part is left empty; packageBytes later puts a freshly
    // deflated main part in its place.
    mainBytes_ = std::move(main->bytes);
    main->bytes.clear();
    if (!docs::parsePart(main_, mainBytes_)) throw notWord();
    // A Strict main part can be seen here even when the package relationship used the usual type.
    if (docs::rootNamespace(main_.xml) == docs::ns::kStrictWord) throw strict();
    if (!docs::useUsualPrefixes(main_.xml, docs::wordPrefixes())) {
        throw DocumentError(cp("Документ ") + name +
                            cp(" не открыт: пространства имен XML в нем объявлены так, что программа не может их "
                               "прочитать."));
    }
    const pugi::xml_node root = main_.xml.document_element();
    if (!docs::named(root, "w:document") || !root.child("w:body")) throw notWord();

    const std::string relsName = opc::relationshipsPartName(mainPart_);
    if (package_.find(relsName)) {
        if (!parseRelationships(package_, mainPart_, relationships_)) throw notWord();
    } else {
        // When the main part has no relationships part, an empty one is built and flagged, so it
        // is written on save.
        pugi::xml_node declaration = relationships_.xml.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        declaration.append_attribute("standalone") = "yes";
        relationships_.xml.append_child("Relationships").append_attribute("xmlns") =
            std::string(docs::ns::kRelationships).c_str();
        relationshipsChanged_ = true;
    }

    // Needs relationships_ to be ready, since removing macros edits it.
    saveAsPlainDocument();
    // Ids are gathered from the main part and from every other parseable XML part under word/, so
    // new drawing ids do not clash with any of them; parts that fail to parse are skipped.
    collectDrawingIds(main_.xml);
    for (const OpcPart& part : package_.parts()) {
        if (part.name == mainPart_ || opc::foldedName(part.name).rfind("word/", 0) != 0 ||
            opc::extension(part.name) != "xml") {
            continue;
        }
        docs::XmlPart other;
        if (docs::parsePartCopy(other, part.bytes)) collectDrawingIds(other.xml);
    }
    // Runs after macro removal, so the parts and relationships counted are those that will be
    // saved.
    countExistingNames();
    // The story is built last, over the parsed body.
    story_ = std::make_unique<MainStory>(body());
}

void WordDocument::saveAsPlainDocument()
{
    const std::string mainName = overridePartName(mainPart_);
    bool macros = false;
    for (pugi::xml_node o : contentTypes_.xml.document_element().children("Override")) {
        if (opc::foldedName(o.attribute("PartName").value()) != mainName) continue;
        const std::string_view type = o.attribute("ContentType").value();
        // Templates and both macro types are saved as the plain document type; only the macro
        // types lead to removal of the VBA project.
        if (type == kTemplateType || type == kMacroDocumentType || type == kMacroTemplateType) {
            macros = type != kTemplateType;
            o.attribute("ContentType") = kDocumentType;
            contentTypesChanged_ = true;
        }
    }
    if (macros) removeMacros();
}

void WordDocument::removeMacros()
{
    // The VBA project and the parts its own relationships name (its data).
    std::vector<std::string> parts;
    pugi::xml_node relationships = relationships_.xml.document_element();
    std::vector<pugi::xml_node> links;
    for (pugi::xml_node r : relationships.children("Relationship")) {
        if (std::strcmp(r.attribute("Type").value(), kVbaProjectRelationship) != 0) continue;
        links.push_back(r);
        // An external project is unlinked, but no part is removed for it.
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
        const std::string project = opc::resolveTarget(mainPart_, r.attribute("Target").value());
        parts.push_back(project);
        docs::XmlPart projectLinks;
        if (parseRelationships(package_, project, projectLinks)) {
            for (pugi::xml_node d : projectLinks.xml.document_element().children("Relationship")) {
                if (std::strcmp(d.attribute("TargetMode").value(), "External") == 0) continue;
                parts.push_back(opc::resolveTarget(project, d.attribute("Target").value()));
            }
        }
        // The project's own relationships part goes too.
        parts.push_back(opc::relationshipsPartName(project));
    }
    // Nodes are removed after the loop, because removing them while walking children() would break
    // the walk.
    for (pugi::xml_node r : links) relationships.remove_child(r);
    if (!links.empty()) relationshipsChanged_ = true;

    pugi::xml_node types = contentTypes_.xml.document_element();
    std::vector<pugi::xml_node> gone;
    for (const std::string& part : parts) {
        package_.remove(part);
        const std::string partName = overridePartName(part);
        for (pugi::xml_node o : types.children("Override")) {
            if (opc::foldedName(o.attribute("PartName").value()) == partName) gone.push_back(o);
        }
    }
    // The project's default content type, unless another part still has its extension.
    for (pugi::xml_node d : types.children("Default")) {
        if (std::strcmp(d.attribute("ContentType").value(), kVbaProjectType) != 0) continue;
        const std::string extension = opc::foldedName(d.attribute("Extension").value());
        bool used = false;
        for (const OpcPart& part : package_.parts()) used = used || opc::extension(part.name) == extension;
        if (!used) gone.push_back(d);
    }
    for (pugi::xml_node node : gone) types.remove_child(node);
    // Flagged whenever macros were found, because saveAsPlainDocument has already changed the main
    // type.
    contentTypesChanged_ = true;
}

void WordDocument::collectDrawingIds(const pugi::xml_document& xml)
{
    const pugi::xml_node root = xml.document_element();
    for (pugi::xml_node node = root; node; node = docs::nextInTree(node, root)) {
        if (node.type() != pugi::node_element || std::strcmp(docs::localName(node), "docPr") != 0) continue;
        // A docPr with a missing or unreadable id counts as 0, which newDrawingId never hands out.
        const unsigned id = node.attribute("id").as_uint();
        drawingIds_.insert(id);
        if (id > lastDrawingId_) lastDrawingId_ = id;
    }
}

void WordDocument::countExistingNames()
{
    for (const OpcPart& part : package_.parts()) {
        std::uint64_t n = 0;
        // e.g. image3.png and image10.jpeg make the next media number 11.
        if (numberAfter(opc::foldedName(part.name), "word/media/image", n) && n >= nextMedia_) nextMedia_ = n + 1;
    }
    for (pugi::xml_node r : relationships_.xml.document_element().children("Relationship")) {
        std::uint64_t n = 0;
        const std::string_view id = r.attribute("Id").value();
        // Requiring the size to be 3 plus the digit count skips ids with leading zeros or trailing
        // text: "rId12" counts, while "rId012" and "rId12a" do not.
        if (numberAfter(id, "rId", n) && id.size() == 3 + std::to_string(n).size() && n >= nextRelationship_) {
            nextRelationship_ = n + 1;
        }
    }
}

pugi::xml_node WordDocument::body()
{
    return main_.xml.document_element().child("w:body");
}

unsigned WordDocument::newDrawingId()
{
    // Skips 0 (also reached when the unsigned counter wraps) and every id already taken; e.g. ids
    // 1, 2 and 5 with last 5 give 6.
    do {
        ++lastDrawingId_;
    } while (lastDrawingId_ == 0 || drawingIds_.count(lastDrawingId_));
    drawingIds_.insert(lastDrawingId_);
    return lastDrawingId_;
}

WordDocument::Notes& WordDocument::notes(docs::NoteKind kind)
{
    Notes& notes = kind == docs::NoteKind::Footnote ? footnotes_ : endnotes_;
    // Loaded at most once: a failed load is not retried, and it leaves partName empty.
    if (notes.loaded) return notes;
    notes.loaded = true;
    const char* type = kind == docs::NoteKind::Footnote ? kFootnotesRelationship : kEndnotesRelationship;
    for (pugi::xml_node r : relationships_.xml.document_element().children("Relationship")) {
        if (std::strcmp(r.attribute("Type").value(), type) != 0) continue;
        const OpcPart* part = package_.find(opc::resolveTarget(mainPart_, r.attribute("Target").value()));
        if (!part || part->deflated || !opc::xmlPart(part->name) || !docs::parsePartCopy(notes.part, part->bytes) ||
            !docs::useUsualPrefixes(notes.part.xml, docs::wordPrefixes())) {
            // Only the first relationship of the type is tried; on failure partName stays empty
            // and copyNote gives nullopt.
            break;
        }
        notes.partName = part->name;
        for (pugi::xml_node note : notes.part.xml.document_element().children()) {
            const long long id = note.attribute("w:id").as_llong();
            if (id > notes.lastId) notes.lastId = id;
        }
        break;
    }
    return notes;
}

std::optional<std::string> WordDocument::copyNote(docs::NoteKind kind, std::string_view id)
{
    Notes& found = notes(kind);
    // Refused when the next id would pass the int range.
    if (found.partName.empty() || found.lastId >= std::numeric_limits<int>::max()) return std::nullopt;
    const char* element = kind == docs::NoteKind::Footnote ? "w:footnote" : "w:endnote";
    pugi::xml_node root = found.part.xml.document_element();
    for (pugi::xml_node note = root.child(element); note; note = note.next_sibling(element)) {
        if (id != note.attribute("w:id").value()) continue;
        // The copy goes at the end of the notes part and gets lastId + 1 as its id; e.g. notes up
        // to 4 make the copy 5.
        pugi::xml_node copy = root.append_copy(note);
        const std::string newId = std::to_string(++found.lastId);
        copy.attribute("w:id") = newId.c_str();
        docs::makeUnique(copy, *this, false);
        found.changed = true;
        return newId;
    }
    return std::nullopt;
}

std::string WordDocument::addMedia(const std::string& bytes, const std::string& extension,
                                   const std::string& contentType)
{
    // The media number increases even if the name is later unused, so names never repeat within
    // one document.
    const std::string partName = "word/media/image" + std::to_string(nextMedia_++) + "." + extension;
    package_.put(partName, bytes);

    pugi::xml_node relationships = relationships_.xml.document_element();
    const std::string id = "rId" + std::to_string(nextRelationship_++);
    pugi::xml_node r = relationships.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = kImageRelationship;
    const std::size_t slash = mainPart_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : mainPart_.substr(0, slash + 1);
    // Relative to a main part in word/ ("media/image3.png"), otherwise absolute from the package
    // root ("/word/media/image3.png").
    r.append_attribute("Target") =
        (opc::foldedName(folder) == "word/" ? partName.substr(5) : "/" + partName).c_str();
    relationshipsChanged_ = true;

    pugi::xml_node types = contentTypes_.xml.document_element();
    bool known = false;
    for (pugi::xml_node d : types.children("Default")) {
        if (opc::foldedName(d.attribute("Extension").value()) == extension) known = true;
    }
    // A Default is added only for an extension not yet listed, and it is put before the other
    // entries.
    if (!known) {
        pugi::xml_node d = types.prepend_child("Default");
        d.append_attribute("Extension") = extension.c_str();
        d.append_attribute("ContentType") = contentType.c_str();
        contentTypesChanged_ = true;
    }
    modified_ = true;
    return id;
}

std::string WordDocument::packageBytes()
{
    // The main part is always written anew, since it is held only as the parsed tree.
    docs::DeflatedPart main = docs::deflatePart(main_);
    package_.putDeflated(mainPart_, std::move(main.stream), main.crc, main.size);
    if (relationshipsChanged_) package_.put(opc::relationshipsPartName(mainPart_), docs::serialize(relationships_));
    if (contentTypesChanged_) package_.put("[Content_Types].xml", docs::serialize(contentTypes_));
    // A notes part is written only after copyNote changed it.
    for (const Notes* notes : {&footnotes_, &endnotes_}) {
        if (notes->changed) package_.put(notes->partName, docs::serialize(notes->part));
    }
    return package_.write();
}

void WordDocument::saveAs(const std::string& fileName)
{
    // The name and the modified flag change only after the write returns without throwing.
    docs::writeFileAtomically(fileName, packageBytes());
    fileName_ = fileName;
    modified_ = false;
}

void WordDocument::rename(const std::string& fileName)
{
    fileName_ = fileName;
    // Marks the document modified, so the new name counts as unsaved until a save.
    modified_ = true;
}

void WordDocument::save()
{
    // Writes to the current file name, including one set by rename.
    saveAs(fileName_);
}
