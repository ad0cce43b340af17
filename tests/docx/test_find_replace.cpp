/*
 * Tests the engine's find-and-replace through the WordTest fixture. Each test builds a template
 * with start or startWithBody, edits it with replace or the Word* calls on doc, and compares
 * finish()'s paragraph dump. Where run layout matters, a test also reads word/document.xml back
 * from the saved output with libzip and pugixml. The tests cover matches split over runs and
 * inline containers, letter case, the count argument, how long values are cut into pieces, how
 * inserted text is cleaned, and that the template file stays unchanged.
 */
#include "word_test.h"

#include "support/rus.h"

#include <pugixml.hpp>
#include <zip.h>

namespace {

// Word's real quirks: a placeholder split over three runs by spell-check
// marks (the first run bold), one inside a hyperlink, one in deleted text,
// one in the header, one in another letter case, one in a table cell.
const char* const kQuirkyBody =
    R"(<w:p><w:r><w:t xml:space="preserve">Договор № </w:t></w:r>)"
    R"(<w:r><w:rPr><w:b/></w:rPr><w:t>&lt;&lt;CODE</w:t></w:r><w:proofErr w:type="spellStart"/>)"
    R"(<w:r><w:rPr><w:i/></w:rPr><w:t>_ORD</w:t></w:r><w:proofErr w:type="spellEnd"/>)"
    R"(<w:r><w:t xml:space="preserve">ER&gt;&gt; от</w:t></w:r></w:p>)"
    R"(<w:p><w:hyperlink r:id="rId9"><w:r><w:t>&lt;&lt;CODE_ORDER&gt;&gt;</w:t></w:r></w:hyperlink></w:p>)"
    R"(<w:p><w:del w:id="1" w:author="x"><w:r><w:delText>&lt;&lt;CODE_ORDER&gt;&gt;</w:delText></w:r></w:del>)"
    R"(<w:ins w:id="2" w:author="x"><w:r><w:t>&lt;&lt;Дата</w:t></w:r></w:ins><w:r><w:t>&gt;&gt;</w:t></w:r></w:p>)"
    R"(<w:tbl><w:tr><w:tc><w:p><w:fldSimple w:instr=" MERGEFIELD x "><w:r><w:t>&lt;&lt;code_order&gt;&gt;</w:t></w:r></w:fldSimple></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:smartTag w:uri="u" w:element="e"><w:r><w:t>&lt;&lt;CODE_</w:t></w:r></w:smartTag>)"
    R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:r><w:t>ORDER&gt;&gt;</w:t></w:r></w:sdtContent></w:sdt>)"
    R"(<w:r><w:drawing><wp:anchor><wp:extent cx="10" cy="10"/><wp:docPr id="3" name="Box"/><a:graphic>)"
    R"(<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp><wps:txbx><w:txbxContent>)"
    R"(<w:p><w:r><w:t>&lt;&lt;CODE_ORDER&gt;&gt; в надписи</w:t></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>)"
    R"(</wp:anchor></w:drawing></w:r></w:p>)"
    R"(<w:p/>)";

// The relationship rId9 that the hyperlink in kQuirkyBody names; it is passed as the last item
// given to start.
const char* const kHyperlink =
    R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="http://example.com/" TargetMode="External"/>)";

// Returns the raw bytes of the main part of a saved package. The buffer is sized from the
// uncompressed size zip_stat reports and filled by one zip_fread.
std::string mainPart(const std::string& docx)
{
    int error = 0;
    zip_t* z = zip_open(docx.c_str(), ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat(z, "word/document.xml", 0, &st);
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, "word/document.xml", 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    zip_close(z);
    return bytes;
}

class FindReplace : public WordTest {};

TEST_F(FindReplace, FindsLikeWordAcrossRunsAndContainersButOnlyInTheMainStory)
{
    // The second item puts a paragraph with the placeholder into word/header1.xml, which the end
    // of this test checks is left alone.
    start({kQuirkyBody, para("&lt;&lt;CODE_ORDER&gt;&gt; в колонтитуле"), {}, kHyperlink});
    // A count of -1 replaces every occurrence. That includes the lower-case one in the table cell
    // and the one split between a smart tag and a content control; the deleted text and the
    // text-box paragraph are left as they were.
    replace("<<CODE_ORDER>>", "000042", -1);
    // This match runs from the inserted run "<<Дата" into the plain run ">>" and differs in case
    // from the search text.
    replace("<<ДАТА>>"_cp, "5 марта 2024 г."_cp, -1);
    // In the dump, P gives a paragraph's text, T, R and C nest table, row and cell, and <SHAPE>
    // stands for the drawing.
    EXPECT_EQ(finish(),
              "P:Договор № 000042 от\n"
              "P:000042\n"
              "P:5 марта 2024 г.\n"
              "T\n R\n  C\n   P:000042\n"
              "P:000042<SHAPE>\n"
              "P:\n");
    // The replacement sits in the run where the match started, bold; the
    // runs the match emptied are gone, the one with text left keeps it.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(mainPart(outputPath()).c_str()));
    const pugi::xml_node first = xml.document_element().child("w:body").child("w:p");
    // The bold run is the one where the three-run match began, so it must now hold the whole
    // replacement.
    const pugi::xml_node bold = first.find_child([](pugi::xml_node n) { return n.child("w:rPr").child("w:b"); });
    EXPECT_STREQ(bold.child_value("w:t"), "000042");
    // The italic run held only "_ORD", all inside the match, so it must be gone.
    EXPECT_FALSE(first.find_child([](pugi::xml_node n) { return n.child("w:rPr").child("w:i"); }));
    EXPECT_NE(mainPart(outputPath()).find("<w:delText>&lt;&lt;CODE_ORDER&gt;&gt;</w:delText>"), std::string::npos);
    EXPECT_NE(mainPart(outputPath()).find("&lt;&lt;CODE_ORDER&gt;&gt; в надписи"), std::string::npos);
    // The header keeps its placeholder.
    int error = 0;
    // The header is read on its own; a zip_stat result of 0 proves the part is still in the
    // output.
    zip_t* z = zip_open(outputPath().c_str(), ZIP_RDONLY, &error);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "word/header1.xml", 0, &st), 0);
    std::string header(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, "word/header1.xml", 0);
    zip_fread(f, header.data(), st.size);
    zip_fclose(f);
    zip_close(z);
    EXPECT_NE(header.find("&lt;&lt;CODE_ORDER&gt;&gt;"), std::string::npos);
}

TEST_F(FindReplace, MatchCaseComparesLetterCase)
{
    startWithBody(para("&lt;&lt;Дата&gt;&gt; &lt;&lt;ДАТА&gt;&gt;"));
    bool failed = true;
    std::string message;
    // The arguments after the texts are match-case (true here), count (-1, all), then the failed
    // flag and message outputs; only the upper-case placeholder matches.
    EXPECT_TRUE(WordReplaceText(doc, "<<ДАТА>>"_cp, "x", true, -1, failed, message));
    EXPECT_EQ(finish(), "P:<<Дата>> x\n");
}

TEST_F(FindReplace, WithoutMatchCaseEveryCyrillicLetterOfTheCodePageMatchesItsOtherCase)
{
    // Ё and the letters of U+0400-U+040F with their lower cases U+0450-U+045F, and Ґ.
    startWithBody(para("&lt;&lt;ёђѓєѕіїјљњћќўџґ&gt;&gt;") + para("&lt;&lt;ЁЂЃЄЅІЇЈЉЊЋЌЎЏҐ&gt;&gt;") + para("&lt;&lt;ЕЖ&gt;&gt;"));
    // The upper-case search replaces both first paragraphs, so the lower-case search that follows
    // finds nothing. <<ЕЖ>> shows that letters outside these pairs do not match.
    replace("<<ЁЂЃЄЅІЇЈЉЊЋЌЎЏҐ>>"_cp, "x", -1);
    replace("<<ёђѓєѕіїјљњћќўџґ>>"_cp, "y", -1);
    EXPECT_EQ(finish(), "P:x\nP:x\nP:<<ЕЖ>>\n");
}

TEST_F(FindReplace, ParagraphsInsideBlockContentControlsAndCustomXmlAreSearched)
{
    startWithBody("<w:sdt><w:sdtPr><w:id w:val=\"3\"/></w:sdtPr><w:sdtContent>" + para("в поле &lt;&lt;A&gt;&gt;") +
                  "</w:sdtContent></w:sdt><w:customXml w:element=\"client\">" + para("в разметке &lt;&lt;A&gt;&gt;") +
                  "<w:customXml w:element=\"inner\">" + para("глубже &lt;&lt;A&gt;&gt;") + "</w:customXml></w:customXml>" +
                  para("конец"));
    // Each call with count 1 takes the first occurrence left in document order: inside the block
    // content control, then the outer customXml, then the nested one.
    replace("<<A>>", "1", 1);
    replace("<<A>>", "2", 1);
    replace("<<A>>", "3", 1);
    std::string message;
    // The paragraph found inside the nested customXml is copied once, so "глубже 3" appears twice.
    EXPECT_TRUE(WordDuplicateParagraph(doc, "глубже"_cp, false, 1, message));
    EXPECT_EQ(finish(), "P:в поле 1\nP:в разметке 2\nP:глубже 3\nP:глубже 3\nP:конец\n");
}

TEST_F(FindReplace, CountSelectsHowManyOccurrencesAreReplaced)
{
    struct Case {
        int count;
        const char* expected;
    };
    // With count 0 the loop never runs, so nothing changes. With 5 the loop stops after three
    // calls because only three occurrences exist; "<<a>>" counts as the second, since case is
    // ignored.
    const Case cases[] = {
        {0, "P:<<A>> <<a>>\nP:<<A>>\n"},
        {1, "P:1 <<a>>\nP:<<A>>\n"},
        {2, "P:1 2\nP:<<A>>\n"},
        {5, "P:1 2\nP:3\n"},
        {-1, "P:v v\nP:v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        startWithBody(para("&lt;&lt;A&gt;&gt; &lt;&lt;a&gt;&gt;") + para("&lt;&lt;A&gt;&gt;"));
        if (c.count < 0) {
            replace("<<A>>", "v", c.count);
        } else {
            // Each pass takes the first occurrence left; the value changes per
            // pass only to show the order, so each call replaces once.
            for (int i = 1; i <= c.count; ++i) replace("<<A>>", std::to_string(i), 1);
        }
        EXPECT_EQ(finish(), c.expected);
    }
}

TEST_F(FindReplace, CountBeyondTheOccurrencesStopsWhenNothingIsLeft)
{
    startWithBody(para("&lt;&lt;A&gt;&gt;, &lt;&lt;A&gt;&gt;"));
    // Count 3 meets only two occurrences, and the "<<B>>" just inserted is not searched again. A
    // placeholder that is absent leaves the text as it was.
    replace("<<A>>", "<<B>>", 3);
    replace("<<absent>>", "x", -1);
    EXPECT_EQ(finish(), "P:<<B>>, <<B>>\n");
}

TEST_F(FindReplace, LongValuesReplaceThePlaceholderCompletely)
{
    // 239 and 240 give two pieces (200 plus 39 or 40) and 401 gives three, matching the cuts
    // SplitReplaceText makes below.
    for (std::size_t length : {239u, 240u, 401u}) {
        SCOPED_TRACE(length);
        std::string value;
        for (std::size_t i = 0; i < length; ++i) value += static_cast<char>('a' + i % 26);
        startWithBody(para("[&lt;&lt;NOTE&gt;&gt;] [&lt;&lt;NOTE&gt;&gt;]"));
        replace("<<NOTE>>", value, 1);
        EXPECT_EQ(finish(), "P:[" + value + "] [<<NOTE>>]\n");
        startWithBody(para("[&lt;&lt;NOTE&gt;&gt;] [&lt;&lt;NOTE&gt;&gt;]"));
        replace("<<NOTE>>", value, -1);
        EXPECT_EQ(finish(), "P:[" + value + "] [" + value + "]\n");
    }
}

TEST_F(FindReplace, ALineEndCutByThePiecesOfALongValueIsOneBreak)
{
    startWithBody(para("&lt;&lt;NOTE&gt;&gt;"));
    // The 200-character cut falls between the '\r' and the '\n' of the line end, yet the output
    // has one <BR>.
    replace("<<NOTE>>", std::string(199, 'a') + "\r\n" + std::string(40, 'b'), 1);
    EXPECT_EQ(finish(), "P:" + std::string(199, 'a') + "<BR>" + std::string(40, 'b') + "\n");
}

TEST_F(FindReplace, SplitReplaceTextCutsPiecesOf200LinkedByTheMarker)
{
    const std::string marker(ReplaceMarker);
    // Empty text gives one empty piece and exactly 200 characters give one piece without the
    // marker. Every full piece that has more text after it ends with ReplaceMarker.
    EXPECT_EQ(SplitReplaceText(""), std::vector<std::string>{""});
    EXPECT_EQ(SplitReplaceText(std::string(200, 'x')), std::vector<std::string>{std::string(200, 'x')});
    EXPECT_EQ(SplitReplaceText(std::string(201, 'x')),
              (std::vector<std::string>{std::string(200, 'x') + marker, "x"}));
    EXPECT_EQ(SplitReplaceText(std::string(240, 'x')),
              (std::vector<std::string>{std::string(200, 'x') + marker, std::string(40, 'x')}));
    EXPECT_EQ(SplitReplaceText(std::string(401, 'x')),
              (std::vector<std::string>{std::string(200, 'x') + marker, std::string(200, 'x') + marker, "x"}));
}

TEST_F(FindReplace, InsertedTextIsTakenLiterallyAndMadeSafe)
{
    startWithBody(para("(&lt;&lt;A&gt;&gt;)") + para("x&lt;&lt;B&gt;&gt;y"));
    // '\t' becomes <TAB>, and "\r\n", "\r" and "\n" each become one <BR>. The bytes \x01, \x1f,
    // \x7f and \x98 are dropped, while "^p", "&", "<b>" and the outer spaces stay as literal text.
    replace("<<A>>", " a\tb\r\nc\rd\ne\x01\x1f\x7f\x98 ^p & <b> ", -1);
    // An empty value removes only the placeholder, joining x and y.
    replace("<<B>>", "", -1);
    EXPECT_EQ(finish(), "P:( a<TAB>b<BR>c<BR>d<BR>e ^p & <b> )\nP:xy\n");
}

TEST_F(FindReplace, AnEmptyValueRemovesTheRunsItEmpties)
{
    // The bold run held nothing but the placeholder, so its <w:b/> must vanish. The run with the
    // fldChar holds no text and must stay.
    startWithBody(R"(<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>&lt;&lt;X&gt;&gt;</w:t></w:r>)"
                  R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:t>b</w:t></w:r></w:p>)");
    replace("<<X>>", "", 1);
    finish();
    const std::string xml = mainPart(outputPath());
    EXPECT_EQ(xml.find("<w:b/>"), std::string::npos);
    EXPECT_NE(xml.find("<w:fldChar"), std::string::npos);
}

TEST_F(FindReplace, TheTemplateIsNeverWritten)
{
    startWithBody(para("&lt;&lt;A&gt;&gt;"));
    const std::string before = readFile(templatePath());
    replace("<<A>>", "x", -1);
    finish();
    EXPECT_EQ(readFile(templatePath()), before);
}

TEST_F(FindReplace, EachPassFindsTheFirstOccurrenceLeftAfterEveryKindOfEdit)
{
    startWithBody(para("&lt;&lt;B&gt;&gt;") + para("&lt;&lt;A&gt;&gt;") + para("end &lt;&lt;B&gt;&gt;"));
    replace("<<B>>", "1", 1);                 // the index of <<B>> is made here
    replace("<<A>>", "<<B>> and <<B>>", 1);   // an edit that brings <<B>> into a paragraph
    std::string message;
    // Copying "<<B>> and <<B>>" adds two more occurrences ahead of "end <<B>>". The passes then
    // number them 2 to 5 in order, 6 lands in the last paragraph, and 7 finds nothing left.
    EXPECT_TRUE(WordDuplicateParagraph(doc, "<<B>> and", false, 1, message));
    replace("<<B>>", "2", 1);
    replace("<<B>>", "3", 1);
    replace("<<B>>", "4", 1);
    replace("<<B>>", "5", 1);
    replace("<<B>>", "6", 1);
    replace("<<B>>", "7", 1);
    EXPECT_EQ(finish(), "P:1\nP:2 and 3\nP:4 and 5\nP:end 6\n");
}

} // namespace
