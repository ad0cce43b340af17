#include "docx/word_document.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "docx/xml_clone.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace docs {

namespace {

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

std::string serialize(const pugi::xml_document& xml)
{
    StringWriter writer;
    // Reserved address space costs nothing until it is written; growing a
    // large text step by step would copy it and touch fresh pages each time.
    writer.text.reserve(std::size_t{1} << 20);
    xml.save(writer, "", kSaveOptions, pugi::encoding_utf8);
    return std::move(writer.text);
}

} // namespace docs

namespace {

constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kStrictWordNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kStrictOfficeDocument = "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
constexpr const char* kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kTemplateType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr const char* kDocumentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// The first bytes of an OLE compound file: a Word 97-2003 .doc, or an encrypted .docx.
constexpr unsigned char kOleSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool parse(pugi::xml_document& xml, const std::string& bytes)
{
    return xml.load_buffer(bytes.data(), bytes.size(), docs::kParseOptions, pugi::encoding_utf8);
}

void collectDrawingIds(pugi::xml_node node, unsigned& maximum)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(docs::localName(child), "docPr") == 0) {
            const unsigned id = child.attribute("id").as_uint();
            if (id > maximum) maximum = id;
        }
        collectDrawingIds(child, maximum);
    }
}

} // namespace

std::unique_ptr<WordDocument> WordDocument::open(const std::string& fileName)
{
    std::unique_ptr<WordDocument> document(new WordDocument);
    document->fileName_ = fileName;
    document->load(docs::readFileBytes(fileName));
    return document;
}

void WordDocument::load(const std::string& bytes)
{
    using docs::cp;
    const std::string name = docs::quoted(fileName_);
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

    const std::string* types = package_.find("[Content_Types].xml");
    if (!types || !parse(contentTypes_, *types)) throw notWord();

    pugi::xml_document packageRelationships;
    const std::string* rels = package_.find("_rels/.rels");
    if (!rels || !parse(packageRelationships, *rels)) throw notWord();
    for (pugi::xml_node r : packageRelationships.document_element().children("Relationship")) {
        const std::string_view type = r.attribute("Type").value();
        if (type == kStrictOfficeDocument) throw strict();
        if (type == kOfficeDocument) {
            mainPart_ = opc::resolveTarget("", r.attribute("Target").value());
            break;
        }
    }
    const std::string* mainBytes = mainPart_.empty() ? nullptr : package_.find(mainPart_);
    if (!mainBytes || !parse(main_, *mainBytes)) throw notWord();
    const pugi::xml_node root = main_.document_element();
    const std::string_view wordNamespace = root.attribute("xmlns:w").value();
    if (wordNamespace == kStrictWordNamespace) throw strict();
    if (std::strcmp(root.name(), "w:document") != 0 || wordNamespace != kWordNamespace || !root.child("w:body")) {
        throw notWord();
    }

    const std::string relsName = opc::relationshipsPartName(mainPart_);
    const std::string* relsBytes = package_.find(relsName);
    if (relsBytes) {
        if (!parse(relationships_, *relsBytes)) throw notWord();
    } else {
        pugi::xml_node declaration = relationships_.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        declaration.append_attribute("standalone") = "yes";
        relationships_.append_child("Relationships").append_attribute("xmlns") = kRelationshipsNamespace;
        relationshipsChanged_ = true;
    }

    // A template is saved as a document, as Word's "save as" does.
    for (pugi::xml_node o : contentTypes_.document_element().children("Override")) {
        if (std::strcmp(o.attribute("ContentType").value(), kTemplateType) == 0) {
            o.attribute("ContentType") = kDocumentType;
            contentTypesChanged_ = true;
        }
    }

    collectDrawingIds(main_, lastDrawingId_);
    for (const OpcPart& part : package_.parts()) {
        if (part.name == mainPart_ || part.name.rfind("word/", 0) != 0 || opc::extension(part.name) != "xml") continue;
        pugi::xml_document other;
        if (parse(other, part.bytes)) collectDrawingIds(other, lastDrawingId_);
    }
    story_ = std::make_unique<MainStory>(body());
}

pugi::xml_node WordDocument::body()
{
    return main_.document_element().child("w:body");
}

std::string WordDocument::addMedia(const std::string& bytes, const std::string& extension,
                                   const std::string& contentType)
{
    // Numbered after the media already there, whatever their format.
    std::string partName;
    for (unsigned n = 1; partName.empty(); ++n) {
        const std::string stem = "word/media/image" + std::to_string(n) + ".";
        bool taken = false;
        for (const OpcPart& part : package_.parts()) {
            if (part.name.rfind(stem, 0) == 0) taken = true;
        }
        if (!taken) partName = stem + extension;
    }
    package_.put(partName, bytes);

    pugi::xml_node relationships = relationships_.document_element();
    std::string id;
    for (unsigned n = 1;; ++n) {
        id = "rId" + std::to_string(n);
        if (!relationships.find_child_by_attribute("Relationship", "Id", id.c_str())) break;
    }
    pugi::xml_node r = relationships.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = kImageRelationship;
    const std::size_t slash = mainPart_.rfind('/');
    r.append_attribute("Target") = partName.substr(slash == std::string::npos ? 0 : slash + 1).c_str();
    relationshipsChanged_ = true;

    pugi::xml_node types = contentTypes_.document_element();
    bool known = false;
    for (pugi::xml_node d : types.children("Default")) {
        if (opc::extension(std::string(".") + d.attribute("Extension").value()) == extension) known = true;
    }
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
    package_.put(mainPart_, docs::serialize(main_));
    if (relationshipsChanged_) package_.put(opc::relationshipsPartName(mainPart_), docs::serialize(relationships_));
    if (contentTypesChanged_) package_.put("[Content_Types].xml", docs::serialize(contentTypes_));
    return package_.write();
}

void WordDocument::saveAs(const std::string& fileName)
{
    docs::writeFileAtomically(fileName, packageBytes());
    fileName_ = fileName;
    modified_ = false;
}

void WordDocument::save()
{
    saveAs(fileName_);
}
