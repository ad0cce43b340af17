/*
 * Tests the engine's block operations used to put documents together from position blocks:
 * duplicating a marker paragraph, copying table 1 to a marker, inserting page breaks, and finding
 * paragraphs and ranges. Each test sets up a body as WordprocessingML text, calls the engine's
 * functions on doc, and compares finish()'s result with lines in the P:/T/R/C format, which
 * block() helps write. Marker text in the XML is written with &lt; and &gt;, while the engine is
 * searched with plain << and >>.
 */
#include "word_test.h"

#include "support/rus.h"

#include <pugixml.hpp>

namespace {

// A position block as the commercial offer and the technical cards have it:
// table 1 is the block, a paragraph with the marker stands behind it.
std::string blockBody(const std::string& marker = para("&lt;&lt;NEXTTABLE&gt;&gt;"))
{
    // The paragraph id and bookmark inside the table are there so the lint's checks for repeated
    // ids and bookmarks have something to catch once the table has been copied.
    return para("Заказ &lt;&lt;code_order&gt;&gt;") +
           "<w:tbl><w:tr><w:tc><w:p w14:paraId=\"00000001\"><w:bookmarkStart w:id=\"1\" w:name=\"b\"/>"
           "<w:r><w:t>&lt;&lt;name&gt;&gt;</w:t></w:r><w:bookmarkEnd w:id=\"1\"/></w:p></w:tc></w:tr></w:tbl>" +
           marker + para("Итого");
}

// The expected lines for one one-cell block table: block("Окно 1") gives "T\n R\n  C\n   P:Окно
// 1\n", with the cell's paragraph three spaces in.
std::string block(const std::string& name)
{
    return "T\n R\n  C\n   P:" + name + "\n";
}

// Fixture that adds the loop building n position blocks from table 1 and the <<NEXTTABLE>> marker.
class Blocks : public WordTest {
protected:
    // The block sequence of the documents for n positions.
    void buildBlocks(int n, bool pageBreaks)
    {
        std::string message;
        bool failed = false;
        // Runs n - 1 rounds. All but the last also duplicate the marker paragraph, so each round
        // pastes at one marker and the last round uses the one that is left; for n = 3 there are
        // two rounds, and only the first duplicates.
        for (int i = 0; i <= n - 2; ++i) {
            if (i < n - 2) {
                EXPECT_TRUE(WordDuplicateParagraph(doc, "<<NEXTTABLE>>", false, 1, message));
            }
            if (pageBreaks) {
                // With page breaks, each round first inserts a break at the marker, so the block
                // pasted there starts on a new page.
                EXPECT_TRUE(WordInsertPageBreaks(doc, "<<NEXTTABLE>>", 1, 1, failed, message)) << message;
            }
            EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
        }
        // With one position the loop does not run, so the marker is cleared by replacing it with
        // empty text, which leaves the empty P: line in the expected result.
        if (n == 1) replace("<<NEXTTABLE>>", "", 1);
        // The placeholder is written <<name>> in the body, and the expected lines show Окно 1, 2
        // and 3 in document order, one per call.
        for (int i = 1; i <= n; ++i) replace("<<NAME>>", "Окно "_cp + std::to_string(i), 1);
    }
};

TEST_F(Blocks, OneBlockLosesItsMarker)
{
    startWithBody(blockBody());
    buildBlocks(1, false);
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("Окно 1") + "P:\nP:Итого\n");
}

TEST_F(Blocks, ThreeBlocksFollowEachOtherInPositionOrder)
{
    startWithBody(blockBody());
    buildBlocks(3, false);
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("Окно 1") + "P:\n" + block("Окно 2") + "P:\n" +
                            block("Окно 3") + "P:\nP:Итого\n");
}

TEST_F(Blocks, WordsMarkupAroundTheMarkerLeavesTheLayoutAsIs)
{
    // Spell-check marks around the marker's word; a bookmark between the
    // table and the marker's paragraph.
    const std::string spellChecked =
        "<w:p><w:r><w:t>&lt;&lt;</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>NEXTTABLE</w:t></w:r>"
        "<w:proofErr w:type=\"spellEnd\"/><w:r><w:t>&gt;&gt;</w:t></w:r></w:p>";
    const std::string bookmark =
        "<w:bookmarkStart w:id=\"3\" w:name=\"tail\"/><w:bookmarkEnd w:id=\"3\"/>" + para("&lt;&lt;NEXTTABLE&gt;&gt;");
    // Both variants must give exactly the layout of three plain blocks; SCOPED_TRACE tags any
    // failure with the marker XML of that variant.
    for (const std::string& marker : {spellChecked, bookmark}) {
        SCOPED_TRACE(marker);
        startWithBody(blockBody(marker));
        buildBlocks(3, false);
        EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("Окно 1") + "P:\n" + block("Окно 2") + "P:\n" +
                                block("Окно 3") + "P:\nP:Итого\n");
    }
}

// A single paste: the text before and after the marker ends up in paragraphs on either side of the
// pasted table, trailing and leading spaces kept, and a side with no text still gets an empty P:
// line.
TEST_F(Blocks, TextBesideTheMarkerStaysBeforeAndAfterThePastedTable)
{
    const struct {
        const char* marker;
        const char* expected;
    } cases[] = {
        {"до &lt;&lt;NEXTTABLE&gt;&gt; после", "P:до \nT\n R\n  C\n   P:<<name>>\nP: после\n"},
        {"до &lt;&lt;NEXTTABLE&gt;&gt;", "P:до \nT\n R\n  C\n   P:<<name>>\nP:\n"},
        {"&lt;&lt;NEXTTABLE&gt;&gt; после", "P:\nT\n R\n  C\n   P:<<name>>\nP: после\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        startWithBody(blockBody(para(c.marker)));
        std::string message;
        EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
        EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("<<name>>") + c.expected + "P:Итого\n");
    }
}

// A paragraph as its runs and marks read: "pPr(jc)" for its properties,
// "[bi:text]" for a run with its bold and italic, "{" and "}" for a bookmark.
std::string paragraphShape(pugi::xml_node p)
{
    std::string out;
    for (pugi::xml_node child : p.children()) {
        const std::string_view name = child.name();
        // Other children, such as proofErr, are ignored; child_value reads only a run's first w:t.
        // A paragraph without w:jc shows "pPr()", and one without pPr shows nothing for it, as in
        // [:Текст]. A null node gives empty text.
        if (name == "w:pPr") {
            out += std::string("pPr(") + child.child("w:jc").attribute("w:val").value() + ")";
        } else if (name == "w:bookmarkStart") {
            out += "{";
        } else if (name == "w:bookmarkEnd") {
            out += "}";
        } else if (name == "w:r") {
            const pugi::xml_node format = child.child("w:rPr");
            out += std::string("[") + (format.child("w:b") ? "b" : "") + (format.child("w:i") ? "i" : "") + ":" +
                   child.child_value("w:t") + "]";
        }
    }
    return out;
}

// The table pasted at a marker cuts the marker's paragraph where the marker
// stood: the text before it and the text behind it keep their runs'
// formatting and the paragraph's properties; marks of a paragraph that goes
// move behind the table, after the properties of the paragraph there.
TEST_F(Blocks, ThePastedTableCutsTheMarkersParagraphKeepingItsFormattingAndMarks)
{
    const std::string centred = "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
    const std::string bold = "<w:rPr><w:b/></w:rPr>";
    const std::string italic = "<w:rPr><w:i/></w:rPr>";
    const struct {
        const char* name;
        std::string marker;   // the marker's paragraph
        const char* before;   // the paragraphs around the pasted table
        const char* after;
    } cases[] = {
        {"inside one run", "<w:p>" + centred + "<w:r>" + bold + "<w:t>до &lt;&lt;NEXTTABLE&gt;&gt; после</w:t></w:r></w:p>",
         "pPr(center)[b:до ]", "pPr(center)[b: после]"},
        {"across two runs",
         "<w:p>" + centred + "<w:r>" + bold + "<w:t xml:space=\"preserve\">до &lt;&lt;NEXT</w:t></w:r><w:r>" + italic +
             "<w:t>TABLE&gt;&gt; после</w:t></w:r></w:p>",
         "pPr(center)[b:до ]", "pPr(center)[i: после]"},
        {"starting a later run",
         "<w:p>" + centred + "<w:r>" + bold + "<w:t xml:space=\"preserve\">Итого: </w:t></w:r><w:r>" + italic +
             "<w:t>&lt;&lt;NEXTTABLE&gt;&gt; после</w:t></w:r></w:p>",
         "pPr(center)[b:Итого: ]", "pPr(center)[i: после]"},
        {"alone between bookmarks",
         "<w:p>" + centred + "<w:bookmarkStart w:id=\"7\" w:name=\"m\"/><w:r>" + bold +
             "<w:t>&lt;&lt;NEXTTABLE&gt;&gt;</w:t></w:r><w:bookmarkEnd w:id=\"7\"/></w:p>",
         "[:Текст]", "pPr(center){}"},   // nothing is left before the marker: its paragraph goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithBody(para("Заказ") + "<w:tbl><w:tr><w:tc>" + para("Блок") + "</w:tc></w:tr></w:tbl>" + para("Текст") +
                      c.marker + para("Итого"));
        std::string message;
        EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
        finish();   // the lint: properties first in their parent
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(packagePart(outputPath(), "word/document.xml").c_str()));
        // pugixml matches the name w:tbl literally, in document order; index 1 is the pasted copy,
        // because the table holding Блок comes before the marker.
        const pugi::xml_node pasted = xml.select_nodes("//w:tbl")[1].node();
        ASSERT_TRUE(pasted);
        // The XML is loaded without whitespace text nodes, so the neighbours of the pasted table
        // are the paragraphs themselves.
        EXPECT_EQ(paragraphShape(pasted.previous_sibling()), c.before);
        EXPECT_EQ(paragraphShape(pasted.next_sibling()), c.after);
    }
}

TEST_F(Blocks, ALayoutMarkIsNoContentAndATableInAContentControlIsATable)
{
    // Word's record of where a page began, in the marker's run.
    const std::string laidOut =
        "<w:p><w:r><w:lastRenderedPageBreak/><w:t>&lt;&lt;NEXTTABLE&gt;&gt;</w:t></w:r></w:p>";
    startWithBody(blockBody(laidOut));
    buildBlocks(3, false);
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("Окно 1") + "P:\n" + block("Окно 2") + "P:\n" +
                            block("Окно 3") + "P:\nP:Итого\n");

    // The block table inside a content control, the marker right behind it.
    const std::string body = blockBody();
    // Wraps the table in a content control by cutting the body at <w:tbl> and just after </w:tbl>,
    // which is 8 characters long.
    const std::size_t table = body.find("<w:tbl>");
    const std::size_t tableEnd = body.find("</w:tbl>") + 8;
    startWithBody(body.substr(0, table) + "<w:sdt><w:sdtPr><w:id w:val=\"9\"/></w:sdtPr><w:sdtContent>" +
                  body.substr(table, tableEnd - table) + "</w:sdtContent></w:sdt>" + body.substr(tableEnd));
    std::string message;
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
    // Table 1 is still found inside the control, and the model lists the control's content at body
    // level. If the paste had landed straight after the control, the lint's tableLike would treat
    // the control as a table and report two tables in a row.
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("<<name>>") + "P:\n" + block("<<name>>") +
                            "P:\nP:Итого\n");
}

TEST_F(Blocks, TechnicalCardBlocksStartOnNewPages)
{
    startWithBody(blockBody());
    buildBlocks(3, true);
    // The break sits inside the paragraph cut at the marker before block 2; before block 3 it is a
    // paragraph of its own after the empty one.
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("Окно 1") + "P:<PAGE>\n" + block("Окно 2") +
                            "P:\nP:<PAGE>\n" + block("Окно 3") + "P:\nP:Итого\n");
}

// Text or markers that are absent make duplication and copying return success without doing
// anything. Asking for table 2 when the body has only one table fails with a message, and the
// body, marker included, stays as it was.
TEST_F(Blocks, MissingTextsAndMarkersChangeNothing)
{
    startWithBody(blockBody());
    std::string message;
    EXPECT_TRUE(WordDuplicateParagraph(doc, "<<absent>>", false, 1, message));
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<absent>>", 1, message));
    EXPECT_FALSE(WordCopyTableToMarker(doc, 2, "<<NEXTTABLE>>", 1, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("<<name>>") + "P:<<NEXTTABLE>>\nP:Итого\n");
}

TEST_F(Blocks, CopyToMarkerPastesOncePerMarkerFound)
{
    startWithBody(blockBody());
    std::string message;
    // The lower-case marker still matches <<NEXTTABLE>>; with 2 as the last argument and one
    // marker present, the expected lines show one paste.
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<nexttable>>", 2, message));
    EXPECT_EQ(finish(), "P:Заказ <<code_order>>\n" + block("<<name>>") + "P:\n" + block("<<name>>") +
                            "P:\nP:Итого\n");
}

TEST_F(Blocks, ParagraphCopiesGoBeforeTheFirstParagraphHoldingTheText)
{
    startWithBody(para("а") + para("Марка &lt;&lt;X&gt;&gt;") + para("&lt;&lt;X&gt;&gt;"));
    std::string message;
    // The search ignores case and puts two copies before "Марка <<X>>", the first paragraph
    // holding the text, so three Марка paragraphs follow а.
    EXPECT_TRUE(WordDuplicateParagraph(doc, "<<x>>", false, 2, message));
    bool failed = true;
    TWordRangeRef paragraph;
    WordFindParagraph(doc, "<<X>>", true, failed, message, paragraph);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(paragraph);
    // Paragraph 1 counts from а as 0; offset 11 counts characters, not UTF-8 bytes: "Марка " is 6
    // and "<<X>>" is 5.
    EXPECT_EQ(paragraph->Start.paragraph, 1u);
    EXPECT_EQ(paragraph->End.offset, 11u);
    WordFindParagraph(doc, "<<absent>>", true, failed, message, paragraph);
    EXPECT_FALSE(paragraph);
    EXPECT_EQ(finish(), "P:а\nP:Марка <<X>>\nP:Марка <<X>>\nP:Марка <<X>>\nP:<<X>>\n");
}

TEST_F(Blocks, PageBreaksInEveryMode)
{
    struct Case {
        int count;
        int mode;
        const char* expected;
    };
    // As the expected lines show: count 0 inserts nothing, 1 or 2 limits how many markers get a
    // break, and -1 covers all three, <<p>> included. Mode 1 puts the break before the marker, 2
    // after it, and 0 in its place.
    const Case cases[] = {
        {0, 1, "P:a <<P>> b <<p>>\nP:<<P>>\n"},
        {1, 1, "P:a <PAGE><<P>> b <<p>>\nP:<<P>>\n"},
        {-1, 1, "P:a <PAGE><<P>> b <PAGE><<p>>\nP:<PAGE><<P>>\n"},
        {2, 2, "P:a <<P>><PAGE> b <<p>><PAGE>\nP:<<P>>\n"},
        {-1, 0, "P:a <PAGE> b <PAGE>\nP:<PAGE>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.mode);
        startWithBody(para("a &lt;&lt;P&gt;&gt; b &lt;&lt;p&gt;&gt;") + para("&lt;&lt;P&gt;&gt;"));
        bool failed = true;
        std::string message;
        EXPECT_TRUE(WordInsertPageBreaks(doc, "<<P>>", c.count, c.mode, failed, message)) << message;
        EXPECT_FALSE(failed);
        EXPECT_EQ(finish(), c.expected);
    }
}

TEST_F(Blocks, RangesNarrowToWhatTheyFind)
{
    startWithBody(para("x &lt;&lt;A&gt;&gt; y &lt;&lt;A&gt;&gt;"));
    // The range starts at offset 3 of paragraph 0, past the first <<A>> (offsets 2 to 6) in "x
    // <<A>> y <<A>>", so only the second one, at 10 to 15, can be found.
    auto range = std::make_shared<TWordRange>(TWordRange{doc, doc->story().version(), {0, 3}, doc->story().end()});
    bool failed = true;
    std::string message;
    TWordRangeRef found;
    WordFindInRange(range, "<<a>>", false, failed, message, found);
    EXPECT_FALSE(failed);
    // On a match the search narrows the given range itself, and found points to that same object.
    ASSERT_EQ(found, range);
    EXPECT_EQ(found->Start.offset, 10u);
    EXPECT_EQ(found->End.offset, 15u);
    WordFindInRange(range, "<<a>>", true, failed, message, found);
    EXPECT_FALSE(found);
    // A range outlives no change of the document's structure.
    std::string ignored;
    EXPECT_TRUE(WordDuplicateParagraph(doc, "x", false, 1, ignored));
    // The range recorded the story's version when it was made, so after the paragraph is
    // duplicated the search fails and returns no range.
    WordFindInRange(range, "<<A>>", false, failed, message, found);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(found);
    finish();
}

} // namespace
