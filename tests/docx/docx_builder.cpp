/*
 * Builds small .docx packages in memory for the tests. docxFiles turns DocxParts into the package
 * entries: content types, the package relationship, and word/document.xml wrapping the body in a
 * fixed section. It then adds an optional header and footnotes part, each with its content-type
 * override and relationship, followed by any extra relationships and parts. makeZip writes such
 * entries into a zip held in memory with libzip and returns its bytes, and makeDocx chains the
 * two. floatingFrameParagraph supplies a paragraph holding one anchored rectangle shape.
 */
#include "docx_builder.h"

#include <zip.h>

namespace {

// Every prefix the test bodies may use, declared on the root of each part; w14 and wp14 are marked
// ignorable.
const char* const kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:w10="urn:schemas-microsoft-com:office:word")"
    R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
    R"( xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing")"
    R"( mc:Ignorable="w14 wp14")";

const char* const kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

} // namespace

ZipFiles docxFiles(const DocxParts& parts)
{
    ZipFiles files;
    // The png default lets image parts passed in extraParts with a .png name go without an
    // override.
    std::string types = std::string(kDeclaration) +
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)";
    // The header and footnotes entries are added only when their text is non-empty; empty text
    // leaves the part out of the package.
    if (!parts.header.empty()) {
        types += R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)";
    }
    if (!parts.footnotes.empty()) {
        types += R"(<Override PartName="/word/footnotes.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>)";
    }
    types += "</Types>";
    files.emplace_back("[Content_Types].xml", types);
    // This rId1 lives in the package relationships, a separate file from the document's own rId1
    // below.
    files.emplace_back("_rels/.rels", std::string(kDeclaration) +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)");
    std::string section = R"(<w:sectPr>)";
    // The header takes rId1 and footnotes take rId2 in the document relationships, so
    // relationships passed in extraRelationships need other ids.
    if (!parts.header.empty()) section += R"(<w:headerReference w:type="default" r:id="rId1"/>)";
    section += R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>)";
    std::string namespaces = kNamespaces;
    // Strict swaps only the main w namespace of document.xml; the header and footnotes keep the
    // transitional one from kNamespaces.
    if (parts.strict) {
        const std::string transitional = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
        namespaces.replace(namespaces.find(transitional), transitional.size(),
                           "http://purl.oclc.org/ooxml/wordprocessingml/main");
    }
    files.emplace_back("word/document.xml", std::string(kDeclaration) + "<w:document" + namespaces + "><w:body>" +
                                                parts.body + section + "</w:body></w:document>");
    std::string rels = std::string(kDeclaration) +
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    if (!parts.header.empty()) {
        rels += R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)";
        files.emplace_back("word/header1.xml", std::string(kDeclaration) + "<w:hdr" + kNamespaces + ">" +
                                                   parts.header + "</w:hdr>");
    }
    if (!parts.footnotes.empty()) {
        rels += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/>)";
        // Ids −1 and 0 are taken by the separator footnotes written here, so footnotes passed in
        // need other ids.
        files.emplace_back("word/footnotes.xml", std::string(kDeclaration) + "<w:footnotes" + kNamespaces + ">" +
            R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
            R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)" +
            parts.footnotes + "</w:footnotes>");
    }
    rels += parts.extraRelationships + "</Relationships>";
    files.emplace_back("word/_rels/document.xml.rels", rels);
    // Extra parts are appended as given, after the generated ones.
    for (const auto& extra : parts.extraParts) files.push_back(extra);
    return files;
}

std::string makeZip(const ZipFiles& files, bool deflated)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into an empty buffer source. zip_source_keep adds a reference so
    // zip_close does not free the buffer, which then holds the finished archive.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : files) {
        // The source points at the caller's bytes without copying them. libzip reads them at
        // zip_close, which happens while files is still in scope.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        // Without deflate, each entry is stored uncompressed.
        if (!deflated) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    zip_stat_t st;
    // The buffer's size after closing is the archive length; the buffer is opened, read whole into
    // the string, then released.
    zip_source_stat(buffer, &st);
    std::string out(static_cast<std::size_t>(st.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

std::string makeDocx(const DocxParts& parts)
{
    return makeZip(docxFiles(parts));
}

std::string floatingFrameParagraph()
{
    return
        R"(<w:p><w:r><w:drawing><wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" relativeHeight="2" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">)"
        R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="column"><wp:posOffset>0</wp:posOffset></wp:positionH>)"
        R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>)"
        R"(<wp:extent cx="1440000" cy="1080000"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapTopAndBottom/>)"
        R"(<wp:docPr id="1" name="Frame"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
        R"(<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1440000" cy="1080000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:bodyPr/></wps:wsp>)"
        R"(</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>)";
}
