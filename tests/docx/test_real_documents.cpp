// Valid documents written by other programs: packages whose parts use other
// namespace prefixes or the default namespace, parts that bind a usual
// prefix to another namespace on inner elements (Word for the web), a main
// part in UTF-16, XML comments, macro-enabled documents and templates. Each
// is filled and saved as Word would have it.

#include "word_test.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <map>
#include <set>
#include <stdexcept>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string& fileOf(ZipFiles& files, const std::string& name)
{
    for (auto& [n, bytes] : files) {
        if (n == name) return bytes;
    }
    throw std::runtime_error("no part " + name);
}

// UTF-16 LE with a byte order mark, from UTF-8 of the Basic Multilingual Plane.
std::string utf16(const std::string& text, bool mark = true)
{
    std::string out = mark ? "\xFF\xFE" : "";
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        unsigned c = n == 1 ? b : n == 2 ? b & 0x1F : b & 0x0F;
        for (int k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Every element and attribute name of a part as {namespace}local, resolved
// by the declarations in scope where it stands; a prefix bound nowhere goes
// to `faults`.
std::set<std::string> resolvedNames(const std::string& xml, std::vector<std::string>& faults)
{
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        faults.push_back("not well-formed");
        return {};
    }
    struct Walker : pugi::xml_tree_walker {
        std::set<std::string> names;
        std::vector<std::string>* faults = nullptr;
        std::string uriOf(pugi::xml_node node, const std::string& prefix)
        {
            if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
            const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
            for (pugi::xml_node n = node; n; n = n.parent()) {
                if (pugi::xml_attribute a = n.attribute(declaration.c_str())) return a.value();
            }
            if (!prefix.empty()) faults->push_back("prefix " + prefix + " not declared");
            return "";
        }
        void add(pugi::xml_node node, std::string_view qname, bool attribute)
        {
            const std::size_t colon = qname.find(':');
            const std::string prefix(colon == std::string_view::npos ? "" : qname.substr(0, colon));
            if (prefix == "xmlns" || (attribute && qname == "xmlns")) return;
            const std::string uri = attribute && prefix.empty() ? "" : uriOf(node, prefix);
            names.insert("{" + uri + "}" + std::string(colon == std::string_view::npos ? qname : qname.substr(colon + 1)));
        }
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element) return true;
            add(node, node.name(), false);
            for (pugi::xml_attribute a : node.attributes()) add(node, a.name(), true);
            return true;
        }
    } walker;
    walker.faults = &faults;
    doc.traverse(walker);
    return walker.names;
}

class RealDocuments : public WordTest {
protected:
    void startWithFiles(const ZipFiles& files) { startWithPackage(makeZip(files)); }
};

TEST_F(RealDocuments, PartsAreReadByNamespaceWhateverTheirPrefixes)
{
    const std::string section = "<sectPr><pgSz w:w=\"11906\" w:h=\"16838\"/></sectPr>";
    const struct {
        const char* what;
        std::string main;
    } cases[] = {
        {"default namespace",
         kDeclaration + "<document xmlns=\"" + kWordNs + "\" xmlns:w=\"" + kWordNs +
             "\"><body><p><r><t>&lt;&lt;A&gt;&gt;</t></r></p><p><r><t xml:space=\"preserve\">b </t></r>"
             "<r><br w:type=\"page\"/></r></p>" + section + "</body></document>"},
        {"another prefix",
         kDeclaration + "<ns0:document xmlns:ns0=\"" + kWordNs + "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
             "xmlns:x14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"x14\"><ns0:body>"
             "<ns0:p x14:paraId=\"1\"><ns0:r><ns0:t>&lt;&lt;A&gt;&gt;</ns0:t></ns0:r></ns0:p><ns0:p><ns0:r><ns0:t xml:space=\"preserve\">b </ns0:t></ns0:r>"
             "<ns0:r><ns0:br ns0:type=\"page\"/></ns0:r></ns0:p><ns0:sectPr/></ns0:body></ns0:document>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZipFiles files = docxFiles({para("x"), {}, {}, {}});
        fileOf(files, "word/document.xml") = c.main;
        fileOf(files, "_rels/.rels") =
            kDeclaration + R"(<pr:Relationships xmlns:pr="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<pr:Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
            R"(</pr:Relationships>)";
        startWithFiles(files);
        replace("<<A>>", "ok", -1);
        EXPECT_EQ(finish(), "P:ok\nP:b <PAGE>\n");
    }
}

TEST_F(RealDocuments, UsualPrefixesBoundToOtherNamespacesOnInnerElementsAreReadAndWrittenByNamespace)
{
    // As Word for the web saves them: wp14 bound to the w14 namespace on
    // paragraphs and rows, and a usual prefix bound to a namespace of its own.
    const std::string w14 = R"( xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordml")";
    const std::string note = R"(<w:r><w:footnoteReference w:id="1"/></w:r>)";
    DocxParts parts;
    parts.body =
        "<w:p" + w14 + R"( wp14:paraId="1A2B3C4D" wp14:textId="77777777" mc:Ignorable="wp14"><w:r><w:t>&lt;&lt;A&gt;&gt;</w:t></w:r></w:p>)"
        "<w:tbl><w:tr" + w14 + R"( wp14:paraId="2B3C4D5E"><w:tc><w:p)" + w14 + R"( wp14:paraId="3C4D5E6F">)"
        R"(<w:r xmlns:w10="urn:example:marks" w10:mark="1"><w:t>&lt;&lt;B&gt;&gt;</w:t></w:r>)" + note +
        R"(</w:p></w:tc></w:tr></w:tbl>)" + floatingFrameParagraph();
    parts.footnotes = R"(<w:footnote w:id="1"><w:p)" + w14 + R"( wp14:paraId="5A5A5A5A"><w:r><w:t>Сноска</w:t></w:r></w:p></w:footnote>)";
    // a drawing inside such a paragraph declares the drawing namespace again
    std::string& body = parts.body;
    body.replace(body.rfind("<w:p>"), 5, "<w:p" + w14 + R"( wp14:paraId="4D5E6F70">)");
    body.replace(body.find("<wp:anchor "), 11,
                 R"(<wp:anchor xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing" wp14:anchorId="0A0B0C0D" )");
    const ZipFiles files = docxFiles(parts);
    std::map<std::string, std::string> before(files.begin(), files.end());

    startWithPackage(makeZip(files));
    replace("<<A>>", "а"_cp, -1);
    replace("<<B>>", "б"_cp, -1);
    bool failed = true;
    std::string message;
    EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 1, 1, failed, message)) << message;
    EXPECT_EQ(finish(), "P:а\nT\n R\n  C\n   P:б\n R\n  C\n   P:б\nP:<SHAPE>\n");

    for (const char* part : {"word/document.xml", "word/footnotes.xml"}) {
        SCOPED_TRACE(part);
        std::vector<std::string> faults;
        const std::set<std::string> input = resolvedNames(before[part], faults);
        const std::set<std::string> output = resolvedNames(packagePart(outputPath(), part), faults);
        EXPECT_THAT(faults, testing::IsEmpty());
        EXPECT_EQ(output, input);
        EXPECT_THAT(output, testing::Contains("{http://schemas.microsoft.com/office/word/2010/wordml}paraId"));
    }
    std::vector<std::string> faults;
    EXPECT_THAT(resolvedNames(packagePart(outputPath(), "word/document.xml"), faults),
                testing::IsSupersetOf({"{http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing}anchorId",
                                       "{urn:example:marks}mark"}));
    // the copied row's note reference has a note of its own
    pugi::xml_document main;
    ASSERT_TRUE(main.load_string(packagePart(outputPath(), "word/document.xml").c_str()));
    std::set<std::string> references;
    for (pugi::xpath_node r : main.select_nodes("//w:footnoteReference")) references.insert(r.node().attribute("w:id").value());
    EXPECT_EQ(references, (std::set<std::string>{"1", "2"}));
    EXPECT_THAT(packagePart(outputPath(), "word/footnotes.xml"), HasSubstr(R"(<w:footnote w:id="2">)"));
    // the engine reads its output again
    const auto reopened = WordDocument::open(outputPath());
    EXPECT_TRUE(reopened->story().find(U"б", true, {}, reopened->story().end()));
}

TEST_F(RealDocuments, AUtf16MainPartIsReadAndWrittenInUtf16)
{
    ZipFiles files = docxFiles({para("x"), {}, {}, {}});
    std::string& main = fileOf(files, "word/document.xml");
    main.replace(main.find("encoding=\"UTF-8\""), 16, "encoding=\"UTF-16\"");
    main.replace(main.find("<w:p>"), 0, para("Счет &lt;&lt;N&gt;&gt;"));
    main = utf16(main);
    startWithFiles(files);
    replace("<<N>>", "№ 42"_cp, -1);
    std::string message;
    EXPECT_TRUE(WordCloseAllDocuments(app, message));
    const std::string saved = packagePart(outputPath(), "word/document.xml");
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(saved.find(utf16("Счет № 42", false)), std::string::npos);
    // The engine reads its own output again.
    const auto reopened = WordDocument::open(outputPath());
    EXPECT_TRUE(reopened->story().find(U"№ 42", true, {}, reopened->story().end()));
}

TEST_F(RealDocuments, CommentsAndProcessingInstructionsStay)
{
    startWithBody("<!-- шапка --><?okna keep?>" + para("&lt;&lt;A&gt;&gt;<!-- внутри -->"));
    replace("<<A>>", "1", -1);
    finish();
    const std::string main = packagePart(outputPath(), "word/document.xml");
    EXPECT_THAT(main, HasSubstr("<!-- шапка --><?okna keep?>"));
    EXPECT_THAT(main, HasSubstr("<!-- внутри -->"));
}

TEST_F(RealDocuments, MacroEnabledDocumentsAndTemplatesAreSavedAsPlainDocumentsWithoutMacros)
{
    for (const char* type : {"application/vnd.ms-word.document.macroEnabled.main+xml",
                             "application/vnd.ms-word.template.macroEnabledTemplate.main+xml"}) {
        SCOPED_TRACE(type);
        DocxParts parts{para("&lt;&lt;A&gt;&gt;"), {}, {}, {}};
        parts.extraParts = {
            {"word/vbaProject.bin", std::string("\xD0\xCF\x11\xE0 macros", 11)},
            {"word/_rels/vbaProject.bin.rels",
             kDeclaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                            R"(<Relationship Id="rId1" Type="http://schemas.microsoft.com/office/2006/relationships/wordVbaData" Target="vbaData.xml"/></Relationships>)"},
            {"word/vbaData.xml", kDeclaration + R"(<wne:vbaSuppData xmlns:wne="http://schemas.microsoft.com/office/word/2006/wordml"/>)"}};
        parts.extraRelationships =
            R"(<Relationship Id="rId7" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)";
        ZipFiles files = docxFiles(parts);
        std::string& types = fileOf(files, "[Content_Types].xml");
        const std::string document = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
        types.replace(types.find(document), document.size(), type);
        types.replace(types.find("</Types>"), 0,
                      R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"
                      R"(<Override PartName="/word/vbaData.xml" ContentType="application/vnd.ms-word.vbaData+xml"/>)");
        startWithFiles(files);
        replace("<<A>>", "ok", -1);
        EXPECT_EQ(finish(), "P:ok\n");
        for (const char* gone : {"word/vbaProject.bin", "word/vbaData.xml", "word/_rels/vbaProject.bin.rels"}) {
            EXPECT_EQ(packagePart(outputPath(), gone), "") << gone;
        }
        EXPECT_THAT(packagePart(outputPath(), "word/_rels/document.xml.rels"), Not(HasSubstr("vbaProject")));
        EXPECT_THAT(packagePart(outputPath(), "[Content_Types].xml"), Not(HasSubstr("vba")));
    }
}

} // namespace
