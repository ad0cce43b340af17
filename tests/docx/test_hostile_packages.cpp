// Packages made to hurt: zip bombs and lying headers, parts whose names
// differ only in letter case, nesting a hundred thousand levels deep, and a
// paragraph with tens of thousands of matches. Each is refused with a clear
// message or handled in full; none crashes or hangs.

#include "word_test.h"
#include "zip_patch.h"

#include "docx/xml_tree.h"
#include "support/rus.h"

#include <gmock/gmock.h>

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

TEST_F(HostilePackages, SizesAndRatiosBeyondTheLimitsAreRefusedBeforeInflating)
{
    // A part declaring more than the limit for one part.
    ZipFiles files = docxFiles({para("x"), {}, {}, {}});
    std::string large = makeZip(files);
    patchZipSize(large, "word/document.xml", 300u << 20, ZipHeaders::Both);
    EXPECT_THAT(refusal(large), HasSubstr("занимает больше 256 МБ"));

    // One part deflated a thousand times: a classic bomb.
    files.emplace_back("word/filler.bin", std::string(2 << 20, 'a'));
    EXPECT_THAT(refusal(makeZip(files)), HasSubstr("сжата больше чем в 300 раз"));

    // Many parts each small enough, together far beyond the archive's size.
    files.pop_back();
    for (int i = 0; i < 5; ++i) files.emplace_back("word/filler" + std::to_string(i) + ".bin", std::string(1 << 20, 'a'));
    EXPECT_THAT(refusal(makeZip(files)), HasSubstr("сжат больше чем в 300 раз"));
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
