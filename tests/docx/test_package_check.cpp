// The lint every test output passes: each fault Word refuses (and a lenient
// reader would not notice) is found.

#include "docx_fixture.h"
#include "package_check.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Wraps the holder content in an inline drawing inside a run and a paragraph, so each case varies
// only what sits in wp:inline.
std::string drawing(const std::string& holderContent)
{
    return "<w:p><w:r><w:drawing><wp:inline>" + holderContent + "</wp:inline></w:drawing></w:r></w:p>";
}

// The smallest graphic the cases need; it is the same in every drawing, so only the extent and
// docPr differ.
const char* const kGraphic = R"(<a:graphic><a:graphicData uri="u"/></a:graphic>)";

class PackageCheck : public TempFolderTest {};

TEST_F(PackageCheck, FindsWhatWordRefuses)
{
    const std::string extent = R"(<wp:extent cx="10" cy="10"/>)";
    const std::string docPr = R"(<wp:docPr id="1" name="a"/>)";
    // Each body carries one fault and the text the lint must report for it. The two table cases
    // show that a table inside a content control still counts as next to the table before it.
    const struct {
        std::string body;
        const char* fault;
    } cases[] = {
        {"<w:p><w:bookmarkStart w:id=\"1\" w:name=\"b\"/><w:pPr/></w:p>", "w:bookmarkStart before w:pPr"},
        {"<w:p><w:r><w:t>x</w:t><w:rPr/></w:r></w:p>", "w:t before w:rPr"},
        {drawing(extent + docPr + R"(<wp:docPr id="2" name="b"/>)" + kGraphic), "a drawing with 2 docPr"},
        {drawing(extent + kGraphic), "a drawing with 0 docPr"},
        {drawing(R"(<wp:extent cx="10"/>)" + docPr + kGraphic), "extent is not whole EMU"},
        {drawing(R"(<wp:extent cx="1.5" cy="10"/>)" + docPr + kGraphic), "extent is not whole EMU"},
        {drawing(docPr + extent + kGraphic), "wp:extent out of order"},
        {drawing(extent + docPr + kGraphic) + drawing(extent + docPr + kGraphic), "drawing id 1 repeated"},
        {"<w:p><x:y/></w:p>", "prefix x not declared"},
        {"<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>",
         "two tables in a row"},
        {"<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sdt><w:sdtContent><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr>"
         "</w:tbl></w:sdtContent></w:sdt><w:p/>",
         "two tables in a row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        writeFile(path("x.docx"), makeDocx({c.body, {}, {}, {}}));
        const std::vector<std::string> faults = lintPackage(path("x.docx"));
        EXPECT_THAT(faults, Contains(HasSubstr(c.fault)));
    }
    // The well-formed drawing every case starts from yields no fault at all, so each fault found
    // above comes from its case's change.
    writeFile(path("x.docx"), makeDocx({drawing(extent + docPr + kGraphic), {}, {}, {}}));
    EXPECT_EQ(lintPackage(path("x.docx")), std::vector<std::string>());
}

TEST_F(PackageCheck, TheMainPartMustBeADocument)
{
    ZipFiles files = docxFiles({"<w:p/>", {}, {}, {}});
    // The first zip entry holds the content type text, and renaming the main part's type to a
    // template's must make the lint reject the package. If that text were absent, find would
    // return npos and replace would throw.
    std::string& types = files[0].second;
    const std::string document = "document.main+xml";
    types.replace(types.find(document), document.size(), "template.main+xml");
    writeFile(path("x.docx"), makeZip(files));
    EXPECT_THAT(lintPackage(path("x.docx")), Contains(HasSubstr("the main part is a")));
}

} // namespace
