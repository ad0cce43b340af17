#include "word_test.h"

#include "support/rus.h"

namespace {

// Table 1 with a heading row and a prepared row; a nested table inside a cell
// and a table inside a content control, which Word counts as table 2.
std::string rowTableBody()
{
    return para("Шапка") +
           "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>"
           "<w:tr><w:tc><w:p><w:r><w:t>№</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Имя</w:t></w:r></w:p>"
           "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr>"
           "<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"0\" w:name=\"row\"/><w:r><w:t>&lt;&lt;n&gt;&gt;</w:t></w:r>"
           "<w:bookmarkEnd w:id=\"0\"/></w:p></w:tc>"
           "<w:tc><w:p w14:paraId=\"1A2B3C4D\"><w:r><w:t>&lt;&lt;name&gt;&gt;</w:t></w:r></w:p></w:tc></w:tr>"
           "</w:tbl>" +
           para("между") +
           "<w:sdt><w:sdtPr><w:id w:val=\"5\"/></w:sdtPr><w:sdtContent>"
           "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>&lt;&lt;x&gt;&gt;</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
           "</w:sdtContent></w:sdt>" +
           para("&lt;&lt;total&gt;&gt;");
}

const char* const kHeading = "T\n R\n  C\n   P:№\n  C\n   P:Имя\n   T\n    R\n     C\n      P:\n   P:\n";

std::string rows(const std::vector<std::pair<std::string, std::string>>& cells)
{
    std::string out;
    for (const auto& [n, name] : cells) out += " R\n  C\n   P:" + n + "\n  C\n   P:" + name + "\n";
    return out;
}

const char* const kTail = "P:между\nT\n R\n  C\n   P:<<x>>\nP:<<total>>\n";

class Tables : public WordTest {};

TEST_F(Tables, DuplicatedRowsStandBesideTheRowAndFillTopDown)
{
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        startWithBody(rowTableBody());
        bool failed = true;
        std::string message;
        EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 2, count, failed, message));
        EXPECT_FALSE(failed) << message;
        std::vector<std::pair<std::string, std::string>> expected;
        for (int i = 1; i <= count + 1; ++i) {
            replace("<<N>>", std::to_string(i), 1);
            replace("<<NAME>>", "Имя "_cp + std::to_string(i), 1);
            expected.emplace_back(std::to_string(i), "Имя " + std::to_string(i));
        }
        EXPECT_EQ(finish(), std::string("P:Шапка\n") + kHeading + rows(expected) + kTail);
    }
}

TEST_F(Tables, DeletingRowsRemovesAnEmptiedTable)
{
    startWithBody(rowTableBody());
    bool failed = true;
    std::string message;
    EXPECT_TRUE(WordDeleteTableRow(doc, 1, 2, failed, message));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(WordDeleteTableRow(doc, 2, 1, failed, message));
    EXPECT_EQ(finish(), std::string("P:Шапка\n") + kHeading + "P:между\nP:<<total>>\n");
}

TEST_F(Tables, TablesAndRowsOutsideTheDocumentFail)
{
    startWithBody(rowTableBody());
    struct Case {
        int table;
        int row;
    };
    for (const Case c : {Case{3, 1}, Case{0, 1}, Case{1, 3}, Case{2, 0}}) {
        bool failed = false;
        std::string message;
        EXPECT_FALSE(WordDuplicateTableRow(doc, c.table, c.row, 1, failed, message));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(message.empty());
        failed = false;
        message.clear();
        EXPECT_FALSE(WordDeleteTableRow(doc, c.table, c.row, failed, message));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(message.empty());
    }
    EXPECT_EQ(finish(), std::string("P:Шапка\n") + kHeading + rows({{"<<n>>", "<<name>>"}}) + kTail);
}

TEST_F(Tables, ADocumentWhoseRowsWereOnlyDuplicatedIsSavedOnClose)
{
    startWithBody(rowTableBody());
    bool failed = true;
    std::string message;
    EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 2, 1, failed, message));
    EXPECT_EQ(finish(), std::string("P:Шапка\n") + kHeading + rows({{"<<n>>", "<<name>>"}, {"<<n>>", "<<name>>"}}) +
                            kTail);
}

TEST_F(Tables, CopiedNoteReferencesGetNotesOfTheirOwn)
{
    DocxParts parts{"<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Окно</w:t></w:r>"
                    "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>"
                    "</w:p></w:tc></w:tr></w:tbl>" + para("&lt;&lt;X&gt;&gt;"),
                    {}, {}, {}};
    parts.footnotes = "<w:footnote w:id=\"1\"><w:p><w:bookmarkStart w:id=\"4\" w:name=\"n\"/><w:r><w:t>ГОСТ 30674</w:t></w:r>"
                      "<w:bookmarkEnd w:id=\"4\"/></w:p></w:footnote>";
    start(parts);
    bool failed = true;
    std::string message;
    EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 1, 2, failed, message));
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<X>>", 1, message));
    finish();
    pugi::xml_document main;
    ASSERT_TRUE(main.load_string(packagePart(outputPath(), "word/document.xml").c_str()));
    std::vector<std::string> references;
    for (pugi::xpath_node r : main.select_nodes("//w:footnoteReference")) references.push_back(r.node().attribute("w:id").value());
    EXPECT_EQ(references, (std::vector<std::string>{"1", "3", "2", "4", "5", "6"}));
    pugi::xml_document notes;
    ASSERT_TRUE(notes.load_string(packagePart(outputPath(), "word/footnotes.xml").c_str()));
    for (const std::string& id : references) {
        const pugi::xpath_node note = notes.select_node(("//w:footnote[@w:id='" + id + "']").c_str());
        ASSERT_TRUE(note) << id;
        EXPECT_STREQ(note.node().child("w:p").child("w:r").child_value("w:t"), "ГОСТ 30674");
    }
    EXPECT_EQ(notes.select_nodes("//w:bookmarkStart").size(), 1u);
}

} // namespace
