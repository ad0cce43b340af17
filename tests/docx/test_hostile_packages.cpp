// Packages made to hurt: zip bombs and lying headers (and, on the other side,
// repetitive documents that are no bombs), parts whose names
// differ only in letter case, nesting a hundred thousand levels deep, and a
// paragraph with tens of thousands of matches. Each is refused with a clear
// message or handled in full; none crashes or hangs.

#include "word_test.h"
#include "zip_patch.h"

#include "docx/opc_package.h"
#include "docx/xml_tree.h"
#include "support/rus.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace {

using ::testing::HasSubstr;

class HostilePackages : public WordTest {
protected:
    // The message WordCreateFromTemplate gives for these template bytes.
    std::string refusal(const std::string& bytes)
    {
        writeFile(templatePath(), bytes);
        TWordApplicationRef application = CreateWordApplication();
        TWordDocumentRef document;
        bool failed = false;
        std::string message;
        WordCreateFromTemplate(application, templatePath(), outputPath(), failed, message, document);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(document);
        return utf8(message);
    }

    // The text of the whole main story of a saved document, read by the engine.
    static std::string storyText(const std::string& file)
    {
        const auto document = WordDocument::open(file);
        MainStory& story = document->story();
        std::string out;
        for (std::size_t i = 0; i < story.paragraphCount(); ++i) {
            pugi::xml_node p = story.paragraphNode(i);
            for (pugi::xml_node t = p; t; t = docs::nextInTree(t, p)) {
                if (std::string_view(t.name()) == "w:t") out += t.text().get();
            }
            out += "|";
        }
        return out;
    }
};

// The size of the entry over its compressed size in the zip archive.
double ratioOf(const std::string& zip, const std::string& entry)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat(archive, entry.c_str(), 0, &st);
    zip_discard(archive);
    return static_cast<double>(st.size) / static_cast<double>(st.comp_size);
}

TEST_F(HostilePackages, SizesAndRatiosBeyondTheLimitsAreRefusedBeforeInflating)
{
    // Parts declaring more than the limit for one part, up to a 2 GB bomb;
    // XML parts have their own, lower limit.
    ZipFiles files = docxFiles({para("x"), {}, {}, {}});
    files.emplace_back("word/embeddings/data.bin", "a");
    for (const std::uint32_t size : {300u << 20, 2u << 30}) {
        std::string large = makeZip(files);
        patchZipSize(large, "word/embeddings/data.bin", size, ZipHeaders::Both);
        EXPECT_THAT(refusal(large), HasSubstr("«word/embeddings/data.bin» занимает больше 32 МБ"));
        patchZipSize(large, "word/document.xml", size, ZipHeaders::Both);
        EXPECT_THAT(refusal(large), HasSubstr("«word/document.xml» занимает больше 16 МБ"));
    }

    // One part beyond 32 MB deflated more than a thousand times: a classic
    // bomb, refused by its size.
    files.emplace_back("word/filler.bin", std::string(40 << 20, 'a'));
    const std::string bomb = makeZip(files);
    ASSERT_GT(ratioOf(bomb, "word/filler.bin"), 1000);
    EXPECT_THAT(refusal(bomb), HasSubstr("«word/filler.bin» занимает больше 32 МБ"));

    // Many parts each small enough, together beyond 32 MB and a thousand times the archive.
    files.pop_back();
    for (int i = 0; i < 40; ++i) files.emplace_back("word/filler" + std::to_string(i) + ".bin", "a");
    std::string many = makeZip(files);
    for (int i = 0; i < 40; ++i) patchZipSize(many, "word/filler" + std::to_string(i) + ".bin", 1u << 20, ZipHeaders::Both);
    EXPECT_THAT(refusal(many), HasSubstr("сжат больше чем в 1000 раз"));
}

TEST_F(HostilePackages, RepetitiveDocumentsAndLargePartsOfOrdinaryRatioAreRead)
{
    std::string rows = "<w:tbl>";
    for (int i = 0; i < 100000; ++i) rows += "<w:tr><w:tc><w:p/></w:tc></w:tr>";
    rows += "</w:tbl>";
    std::string paragraphs;
    for (int i = 0; i < 500000; ++i) paragraphs += "<w:p/>";
    std::string numbered;
    for (int i = 0; numbered.size() < OpcPackage::kMaxPartSize; ++i) {
        numbered += "<row n=\"" + std::to_string(i) + "\"/>";
    }
    numbered.resize(OpcPackage::kMaxPartSize);
    const struct {
        const char* what;
        std::string zip;
        const char* part;
        double from, to;   // the part's ratio
    } cases[] = {
        {"100 000 blank one-cell rows", makeDocx({rows, {}, {}, {}}), "word/document.xml", 300, 1000},
        {"500 000 empty paragraphs", makeDocx({paragraphs, {}, {}, {}}), "word/document.xml", 600, 1000},
        {"a 32 MB part (no XML part) deflated as usual", makeDocx({para("x"), {}, {{"word/data.bin", numbered}}, {}}),
         "word/data.bin", 2, 100},
    };
    for (const auto& [what, zip, part, from, to] : cases) {
        SCOPED_TRACE(what);
        EXPECT_GT(ratioOf(zip, part), from);
        EXPECT_LT(ratioOf(zip, part), to);
        startWithPackage(zip);
        app.reset();
        doc.reset();
    }
}

// The files of a package whose main part takes `mainSize` bytes and whose XML
// parts take `total` bytes together: a comment pads the main part, and a
// custom XML part of a comment takes the rest (it must stay within the limit
// of one part itself).
ZipFiles xmlOfSize(std::uint64_t mainSize, std::uint64_t total)
{
    ZipFiles files = docxFiles({para("&lt;&lt;A&gt;&gt;") + "<!---->", {}, {}, {}});
    files.emplace_back("customXml/item1.xml", "<a><!----></a>");
    std::uint64_t sum = 0;
    for (const auto& [name, bytes] : files) sum += opc::xmlPart(name) ? bytes.size() : 0;
    for (auto& [name, bytes] : files) {
        const std::uint64_t size = name == "word/document.xml" ? mainSize : total - (sum - bytes.size());
        if (name == "word/document.xml" || name == "customXml/item1.xml") {
            sum += size - bytes.size();
            bytes.insert(bytes.find("<!--") + 4, size - bytes.size(), 'x');
        }
    }
    return files;
}

TEST_F(HostilePackages, XmlPartsAtTheirLimitsAreReadAndAByteMoreIsRefused)
{
    constexpr std::uint64_t kPart = OpcPackage::kMaxXmlPartSize;
    constexpr std::uint64_t kAll = OpcPackage::kMaxXmlSize;
    EXPECT_THAT(refusal(makeZip(xmlOfSize(kPart + 1, kAll))),
                HasSubstr("Документ «" + templatePath() +
                          "» не открыт: его часть «word/document.xml» занимает больше 16 МБ. Так бывает с "
                          "поврежденным или нарочно испорченным файлом."));
    EXPECT_THAT(refusal(makeZip(xmlOfSize(kPart, kAll + 1))),
                HasSubstr("не открыт: его части XML вместе занимают больше 24 МБ. Так бывает с поврежденным"));
    startWithPackage(makeZip(xmlOfSize(kPart, kAll)));
    replace("<<A>>", "ok", 1);
    EXPECT_EQ(finish(), "P:ok\n");
}

// The files of a package whose main part holds `body` and whose content
// types give parts named ".bin" theirs.
ZipFiles withBinaryParts(const std::string& body)
{
    ZipFiles files = docxFiles({body, {}, {}, {}});
    std::string& types = files.front().second;
    types.insert(types.find("<Default"), R"(<Default Extension="bin" ContentType="application/octet-stream"/>)");
    return files;
}

// Parts that are not XML, kept as their bytes, at the limit of one part and of
// all parts together, beside a part that deflate cannot shrink (so that the
// package stays within the ratio to its archive).
TEST_F(HostilePackages, OtherPartsAtTheirLimitsAreReadAndAByteMoreIsRefused)
{
    ZipFiles files = withBinaryParts(para("&lt;&lt;A&gt;&gt;"));
    std::string noise(256 << 10, '\0');
    std::uint32_t state = 1;
    for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
    files.emplace_back("word/media/noise.bin", noise);
    std::uint64_t sum = 0;
    for (const auto& [name, bytes] : files) sum += bytes.size();
    constexpr std::uint64_t kPart = OpcPackage::kMaxPartSize;
    files.emplace_back("word/media/one.bin", std::string(kPart, '\0'));
    files.emplace_back("word/media/rest.bin", std::string(OpcPackage::kMaxPackageSize - kPart - sum, '\0'));
    const std::string zip = makeZip(files);

    std::string large = zip;
    patchZipSize(large, "word/media/one.bin", kPart + 1, ZipHeaders::Both);
    EXPECT_THAT(refusal(large),
                HasSubstr("Документ «" + templatePath() +
                          "» не открыт: его часть «word/media/one.bin» занимает больше 32 МБ. Так бывает с "
                          "поврежденным или нарочно испорченным файлом."));
    large = zip;
    patchZipSize(large, "word/media/rest.bin", files.back().second.size() + 1, ZipHeaders::Both);
    EXPECT_THAT(refusal(large),
                HasSubstr("не открыт: его части вместе занимают больше 64 МБ. Так бывает с поврежденным"));

    startWithPackage(zip);
    replace("<<A>>", "ok", 1);
    EXPECT_EQ(finish(), "P:ok\n");
    EXPECT_TRUE(packagePart(outputPath(), "word/media/noise.bin") == noise);
}

// Every entry's name counts, a folder's too: libzip and the engine hold
// copies of each name.
TEST_F(HostilePackages, NamesUpToTheLimitAreReadAndALongerOneIsRefused)
{
    constexpr std::size_t kLongest = OpcPackage::kMaxNameSize;
    const auto named = [](std::size_t length, const std::string& end) {
        return "word/media/" + std::string(length - 11 - end.size(), 'n') + end;
    };
    for (const std::string& name : {named(kLongest + 1, ".bin"), named(kLongest + 1, "/")}) {
        SCOPED_TRACE(name);
        ZipFiles files = docxFiles({para("x"), {}, {}, {}});
        files.emplace_back(name, "");
        EXPECT_THAT(refusal(makeZip(files)),
                    HasSubstr("не открыт: в нем есть часть с именем длиннее 256 байт. Так бывает с поврежденным"));
    }
    const std::string longest = named(kLongest, ".bin");
    ZipFiles files = withBinaryParts(para("&lt;&lt;A&gt;&gt;"));
    files.emplace_back(longest, "a");
    startWithPackage(makeZip(files));
    replace("<<A>>", "ok", 1);
    EXPECT_EQ(finish(), "P:ok\n");
    EXPECT_EQ(packagePart(outputPath(), longest), "a");
}

// A part is parsed only when its name says it is XML, so that the limits of
// XML parts hold for every part parsed: a main part named otherwise is no
// Word document, a notes part named otherwise is no notes part.
TEST_F(HostilePackages, OnlyPartsNamedAsXmlAreParsed)
{
    auto renamed = [](ZipFiles files, const std::string& from, const std::string& to) {
        for (auto& [name, bytes] : files) {
            if (name == "word/" + from) name = "word/" + to;
            for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
                bytes.replace(at, from.size(), to);
            }
        }
        return files;
    };
    EXPECT_THAT(refusal(makeZip(renamed(docxFiles({para("x"), {}, {}, {}}), "document.xml", "document.dat"))),
                HasSubstr("не является документом Word (.docx) или поврежден"));

    DocxParts parts{para("&lt;&lt;A&gt;&gt;<w:r><w:footnoteReference w:id=\"1\"/></w:r>"), {}, {}, {}};
    parts.footnotes = "<w:footnote w:id=\"1\">" + para("Сноска") + "</w:footnote>";
    const ZipFiles files = renamed(docxFiles(parts), "footnotes.xml", "footnotes.dat");
    startWithPackage(makeZip(files));
    std::string message;
    EXPECT_TRUE(WordDuplicateParagraph(doc, "<<A>>", false, 1, message)) << utf8(message);
    finish();
    // the copied reference gets no note of its own: the notes part is not read
    for (const auto& [name, bytes] : files) {
        if (name == "word/footnotes.dat") {
            EXPECT_EQ(packagePart(outputPath(), name), bytes);
        }
    }
}

TEST_F(HostilePackages, APartLongerThanItsHeadersSayIsCutAndRefused)
{
    std::string zip = makeDocx({para(std::string(5000, 'x')), {}, {}, {}});
    patchZipSize(zip, "word/document.xml", 100, ZipHeaders::Both);
    EXPECT_THAT(refusal(zip), HasSubstr("не является документом Word (.docx) или поврежден"));
}

TEST_F(HostilePackages, CrcIsCheckedButLocalHeaderTimesNeedNotAgree)
{
    std::string timed = makeDocx({para("&lt;&lt;A&gt;&gt;"), {}, {}, {}});
    patchZipTime(timed, "word/document.xml", 0x1234, ZipHeaders::Local);
    startWithPackage(timed);
    replace("<<A>>", "ok", -1);
    EXPECT_EQ(finish(), "P:ok\n");

    std::string damaged = makeDocx({para("x"), {}, {}, {}});
    patchZipCrc(damaged, "word/document.xml", 0x12345678, ZipHeaders::Both);
    EXPECT_THAT(refusal(damaged), HasSubstr("поврежден"));
}

TEST_F(HostilePackages, PartNamesDifferingOnlyInCaseAreRefused)
{
    ZipFiles files = docxFiles({para("x"), {}, {}, {}});
    files.emplace_back("WORD/DOCUMENT.XML", files[2].second);
    EXPECT_THAT(refusal(makeZip(files)),
                HasSubstr("«word/document.xml» и «WORD/DOCUMENT.XML», имена которых различаются только регистром"));
}

TEST_F(HostilePackages, NestingAHundredThousandLevelsDeepIsReadCopiedAndSaved)
{
    constexpr int kDepth = 100000;
    std::string body;
    for (int i = 0; i < kDepth; ++i) body += "<w:customXml>";
    body += "<w:tbl><w:tr><w:tc><w:p>";
    for (int i = 0; i < kDepth; ++i) body += "<w:hyperlink>";
    body += "<w:r><w:t>&lt;&lt;A&gt;&gt;</w:t></w:r><w:r><w:drawing><wp:inline><wp:docPr id=\"7\" name=\"d\"/></wp:inline></w:drawing></w:r>";
    for (int i = 0; i < kDepth; ++i) body += "</w:hyperlink>";
    body += "</w:p></w:tc></w:tr></w:tbl><w:p/>";
    for (int i = 0; i < kDepth; ++i) body += "</w:customXml>";
    // Stored, not deflated: so repetitive a part would be refused as a zip bomb.
    startWithPackage(makeZip(docxFiles({body, {}, {}, {}}), false));
    bool failed = true;
    std::string message;
    EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 1, 2, failed, message)) << utf8(message);
    EXPECT_TRUE(WordReplaceText(doc, "<<a>>", "x", false, 1, failed, message));
    EXPECT_TRUE(WordReplaceText(doc, "<<A>>", "y", false, -1, failed, message));
    EXPECT_TRUE(WordCloseAllDocuments(app, message)) << utf8(message);
    EXPECT_EQ(storyText(outputPath()), "x|y|y||");
}

TEST_F(HostilePackages, ReplacingEveryOneOfFortyThousandMatchesInOneParagraphIsOnePass)
{
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "&lt;&lt;A&gt;&gt;";
    startWithBody(para(text) + para("&lt;&lt;A&gt;&gt; и &lt;&lt;a&gt;&gt;"));
    replace("<<A>>", "b<<A>>", -1);
    EXPECT_EQ(finish(), "P:" + [] {
        std::string out;
        for (int i = 0; i < 40000; ++i) out += "b<<A>>";
        return out;
    }() + "\nP:b<<A>> и b<<A>>\n");
}

} // namespace
