// Valid documents written by other programs: packages whose parts use other
// namespace prefixes or the default namespace, a main part in UTF-16, XML
// comments, macro-enabled documents and templates. Each is filled and saved
// as Word would have it.

#include "word_test.h"

#include <gmock/gmock.h>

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
