// An output of the engine must open in a real office suite: LibreOffice
// converts it to PDF, and the PDF has the expected pages, text and pictures
// (two in DrawingML frames, one in a VML frame); a document saved by Word
// for the web, its rows and notes copied, reads with every copy.

#include "word_test.h"

#include "office_pdf.h"
#include "test_images.h"

#include "support/rus.h"

namespace {

class LibreOffice : public WordTest {};

TEST_F(LibreOffice, OpensAFilledDocument)
{
    // Without an office suite there is nothing to convert with, so the test stops here with
    // kOfficeMissing instead of failing every check below.
    ASSERT_TRUE(officeInstalled()) << kOfficeMissing;
    // The template is a title with two markers and a one-column table. The table's first row holds
    // a floating frame and <<NAME>>, and its second row holds <<art>>, a tab and <<kol>>. The
    // <<NEXTTABLE>> marker follows, then a paragraph whose VML rectangle is the last frame.
    start({para("Техкарта № &lt;&lt;DOG&gt;&gt; от &lt;&lt;date&gt;&gt;") +
               "<w:tbl><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>" + floatingFrameParagraph() +
               para("&lt;&lt;NAME&gt;&gt;") + "</w:tc></w:tr><w:tr><w:tc>" + para("&lt;&lt;art&gt;&gt;\t&lt;&lt;kol&gt;&gt;") +
               "</w:tc></w:tr></w:tbl>" + para("&lt;&lt;NEXTTABLE&gt;&gt;") +
               R"(<w:p><w:r><w:pict><v:rect style="position:absolute;margin-left:0;margin-top:0;width:60pt;height:40pt;z-index:1"/>)"
               R"(</w:pict></w:r><w:r><w:t>Эскиз</w:t></w:r></w:p>)",
           {}, {}, {}});
    const std::string pictures[] = {path("1.png"), path("2.jpg")};
    writeFile(pictures[0], kPng);
    writeFile(pictures[1], kJpeg);
    replace("<<DOG>>", "000042", -1);
    // The body spells this marker <<date>>, yet the PDF check below expects the date after "от",
    // so the marker match ignores case; <<name>> below relies on the same.
    replace("<<DATE>>", "5 марта 2024 г."_cp, -1);
    bool failed = false;
    std::string message;
    // The page break at the marker, followed by the copy of table 1 made there, gives the two
    // pages checked below.
    EXPECT_TRUE(WordInsertPageBreaks(doc, "<<NEXTTABLE>>", 1, 1, failed, message));
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
    // Each block fills the first frame still left (the original table's, then the copy's), names
    // the block and duplicates its second row twice. That gives three rows whose markers are
    // filled one at a time; block 2, row 3 gives "ART-" + "2" + "3" = ART-23.
    for (int block = 1; block <= 2; ++block) {
        EXPECT_TRUE(WordReplaceShapeWithPicture(doc, 1, pictures[block - 1], failed, message)) << utf8(message);
        replace("<<name>>", "Окно ПВХ "_cp + std::to_string(block), 1);
        EXPECT_TRUE(WordDuplicateTableRow(doc, block, 2, 2, failed, message));
        for (int row = 1; row <= 3; ++row) {
            replace("<<art>>", "ART-" + std::to_string(block) + std::to_string(row), 1);
            replace("<<kol>>", std::to_string(row), 1);
        }
    }
    // With both table frames filled, frame 1 is now the VML rectangle, which takes the third
    // picture.
    EXPECT_TRUE(WordReplaceShapeWithPicture(doc, 1, pictures[0], failed, message)) << utf8(message);
    finish();

    // An empty result means there is no PDF to read, so the test stops before the page and text
    // checks.
    const std::string pdf = convertToPdf(outputPath(), folder_);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdfPages(pdf), 2);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Техкарта № 000042 от 5 марта 2024 г."), std::string::npos) << text;
    EXPECT_NE(text.find("Окно ПВХ 2"), std::string::npos) << text;
    EXPECT_NE(text.find("ART-23"), std::string::npos) << text;
    // No marker may survive in any block or in any copied row.
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    EXPECT_EQ(pdfImages(pdf), 3);
}

TEST_F(LibreOffice, OpensAFilledDocumentThatWordForTheWebSaved)
{
    ASSERT_TRUE(officeInstalled()) << kOfficeMissing;
    const std::string w14 = R"( xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordml")";
    DocxParts parts;
    parts.body = "<w:p" + w14 + R"( wp14:paraId="1A2B3C4D" wp14:textId="1A2B3C4D"><w:r><w:t>Счет &lt;&lt;N&gt;&gt;</w:t></w:r></w:p>)"
                 "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid>"
                 "<w:tr" + w14 + R"( wp14:paraId="2B3C4D5E"><w:tc><w:p)" + w14 + R"( wp14:paraId="3C4D5E6F">)"
                 R"(<w:r><w:t>&lt;&lt;ROW&gt;&gt;</w:t></w:r><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteReference w:id="1"/></w:r>)"
                 R"(</w:p></w:tc></w:tr></w:tbl>)" + para("Итого");
    parts.footnotes = R"(<w:footnote w:id="1"><w:p)" + w14 + R"( wp14:paraId="5A5A5A5A"><w:r><w:t xml:space="preserve"> Сноска строки</w:t></w:r></w:p></w:footnote>)";
    start(parts);
    replace("<<N>>", "000042", -1);
    bool failed = false;
    std::string message;
    EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 1, 2, failed, message));
    for (int row = 1; row <= 3; ++row) replace("<<ROW>>", "Строка "_cp + std::to_string(row), 1);
    finish();

    const std::string pdf = convertToPdf(outputPath(), folder_);
    ASSERT_FALSE(pdf.empty());
    const std::string text = pdfText(pdf);
    for (const char* line : {"Счет 000042", "Строка 1", "Строка 3", "Итого"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // each copied row has a note of its own: three notes, numbered 1 to 3
    std::size_t notes = 0;
    for (std::size_t at = text.find("Сноска строки"); at != std::string::npos; at = text.find("Сноска строки", at + 1)) {
        ++notes;
    }
    EXPECT_EQ(notes, 3u) << text;
}

} // namespace
