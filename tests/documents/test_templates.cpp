// The templates the build ships keep the rules the document commands rely on,
// and the lint that says so finds each kind of fault it is meant to find.

#include "docx_fixture.h"
#include "package_check.h"
#include "shipped_templates.h"
#include "template_rules.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <ostream>
#include <set>

// Test names and messages show a template by its label.
void PrintTo(const TemplateRules& rules, std::ostream* out)
{
    *out << rules.label;
}

namespace {

// Puts each fault on its own indented line, so a failed check lists them all and a substring
// search covers every fault.
std::string joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& fault : faults) out += "\n  " + fault;
    return out;
}

class ShippedTemplate : public ::testing::TestWithParam<TemplateRules> {};

// Runs once per shipped template. The file must exist in the templates folder, pass the package
// lint as a whole, and then keep its command's rules.
TEST_P(ShippedTemplate, KeepsTheRulesOfItsCommand)
{
    const std::string path = std::string(OKNA_TEMPLATES_DIR) + "/" + GetParam().file;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_THAT(lintPackage(path), ::testing::IsEmpty()) << path;
    const std::vector<std::string> faults = lintTemplate(path, GetParam());
    EXPECT_TRUE(faults.empty()) << path << joined(faults);
}

// The label names each instance, and PrintTo shows the same label in messages.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplate, ::testing::ValuesIn(shippedTemplates()),
                         [](const auto& info) { return info.param.label; });

// Compares the sets both ways, so a .docx without rules fails, and so do rules naming a file that
// is not shipped. Only names ending in .docx at the folder's top level count.
TEST(ShippedTemplates, EveryFileInTheFolderHasItsRules)
{
    std::set<std::string> known;
    for (const TemplateRules& rules : shippedTemplates()) known.insert(rules.file);
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(OKNA_TEMPLATES_DIR)) {
        if (entry.path().extension() == ".docx") shipped.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shipped, known);
}

// Small templates with one fault each, against rules of the same shape as the
// shipped ones: a header placeholder H, a total T, row 2 of table 1 with R1
// and R2; for blocks, the block placeholder B and row 3 with D.
const TemplateRules kRows{"Rows", "", {"H"}, {"T"}, {}, {2}, 2, {"R1", "R2"}, false};
// Like kRows but with position blocks: block placeholder B, prepared row 3 and nothing in the once
// list. The file field stays empty because lint() passes the path itself.
const TemplateRules kBlock{"Block", "", {"H"}, {}, {"B"}, {3}, 3, {"D"}, true};

// A paragraph with one run whose text goes into the XML as it stands, so callers escape < and >
// themselves.
std::string p(const std::string& text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// Every cell carries a width, and extra cell properties such as a vertical merge go after it.
std::string cell(const std::string& content, const std::string& properties = "")
{
    return "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + content + "</w:tc>";
}

std::string row(const std::string& cells)
{
    return "<w:tr>" + cells + "</w:tr>";
}

// A two-column table with fixed widths around the given rows.
std::string table(const std::string& rows)
{
    return "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr>"
           "<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>" + rows + "</w:tbl>";
}

const std::string kHead = row(cell(p("Name")) + cell(p("Sum")));
const std::string kRow = row(cell(p("&lt;&lt;R1&gt;&gt;")) + cell(p("&lt;&lt;R2&gt;&gt;")));
const std::string kTotal = row(cell(p("Total")) + cell(p("&lt;&lt;T&gt;&gt;")));
// H stands twice: header placeholders may repeat, unlike row placeholders, which the R2 case
// refuses.
const std::string kHeader = p("No &lt;&lt;H&gt;&gt; of &lt;&lt;H&gt;&gt;");
// The sound layout for kRows: H in a paragraph, then table 1 with the head, prepared row 2 and the
// total row with T, then an empty paragraph.
const std::string kSound = kHeader + table(kHead + kRow + kTotal) + p("");

// Turns the floating frame into an inline drawing. It replaces everything from the anchor tag up
// to the extent with an inline tag and drops the wrap element, so the body has no floating drawing
// left.
std::string inlinePicture()
{
    std::string frame = floatingFrameParagraph();
    frame.replace(frame.find("<wp:anchor"), frame.find("<wp:extent") - frame.find("<wp:anchor"), "<wp:inline>");
    frame.replace(frame.find("<wp:wrapTopAndBottom/>"), std::string("<wp:wrapTopAndBottom/>").size(), "");
    frame.replace(frame.find("</wp:anchor>"), std::string("</wp:anchor>").size(), "</wp:inline>");
    return frame;
}

// Every occurrence of `what` in `text` followed by `then`.
std::string after(std::string text, const std::string& what, const std::string& then)
{
    // The next search starts past both the match and the inserted text, so inserted text is never
    // searched. "<w:p>" does not match "<w:pPr>" because it includes the closing bracket.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size() + then.size())) {
        text.insert(at + what.size(), then);
    }
    return text;
}

// The block, its rows kept from splitting and its paragraphs kept with the
// next one, as a block that stays on one page has them.
std::string blockBody(const std::string& frame, const std::string& marker, bool rowsKept = true,
                      bool paragraphsKept = true)
{
    // Table 1 has the frame and B in row 1, the head in row 2 and D in row 3. The marker paragraph
    // follows the table directly, then the header paragraph.
    std::string block =
        table(row(cell(frame) + cell(p("&lt;&lt;B&gt;&gt;"))) + kHead + row(cell(p("&lt;&lt;D&gt;&gt;")) + cell(p(""))));
    if (rowsKept) block = after(block, "<w:tr>", "<w:trPr><w:cantSplit/></w:trPr>");
    if (paragraphsKept) block = after(block, "<w:p>", "<w:pPr><w:keepNext/></w:pPr>");
    return block + marker + kHeader;
}

struct BrokenTemplate {
    const char* fault;        // what the lint must say (a part of it)
    const TemplateRules* rules;
    DocxParts parts;
};

class TemplateLint : public TempFolderTest {
protected:
    // Writes the parts as a package in the test's folder and lints it, overwriting the same file
    // on each call.
    std::vector<std::string> lint(const DocxParts& parts, const TemplateRules& rules)
    {
        writeFile(path("template.docx"), makeDocx(parts));
        return lintTemplate(path("template.docx"), rules);
    }
};

TEST_F(TemplateLint, PassesSoundTemplates)
{
    EXPECT_THAT(lint({kSound, {}, {}, {}}, kRows), ::testing::IsEmpty());
    EXPECT_THAT(lint({blockBody(floatingFrameParagraph(), p("&lt;&lt;NEXTTABLE&gt;&gt;")), {}, {}, {}}, kBlock),
                ::testing::IsEmpty());
}

// Each case breaks one rule of a sound template. Its fault text must appear among the joined
// faults, and the body is printed when it does not.
TEST_F(TemplateLint, FindsEachFault)
{
    const std::string marker = p("&lt;&lt;NEXTTABLE&gt;&gt;");
    const std::string vMerge = "<w:vMerge w:val=\"restart\"/>";
    // An extra first table pushes the rows to table 2. T split over two paragraphs leaves a stray
    // half. A merge counts whether it starts in row 2 or continues into row 3. The frame must be
    // the only floating drawing and must sit inside table 1. The marker must follow table 1
    // directly.
    const BrokenTemplate cases[] = {
        {"word/header1.xml: placeholder outside the main body", &kRows, {kSound, p("&lt;&lt;H&gt;&gt;"), {}, {}}},
        {"placeholder in a text box", &kRows,
         {kSound + "<w:p><w:r><w:drawing><wp:anchor><wps:txbx><w:txbxContent>" + p("&lt;&lt;H&gt;&gt;") +
              "</w:txbxContent></wps:txbx></wp:anchor></w:drawing></w:r></w:p>", {}, {}, {}}},
        {"<<R1>> outside row 2 of table 1", &kRows,
         {table(row(cell(p("x")) + cell(p("y")))) + p("") + table(kHead + kRow + kTotal) + p("") + kHeader, {}, {}, {}}},
        {"<<T>> in prepared row 2", &kRows,
         {kHeader + table(kHead + row(cell(p("&lt;&lt;R1&gt;&gt; &lt;&lt;T&gt;&gt;")) + cell(p("&lt;&lt;R2&gt;&gt;")))) + p(""),
          {}, {}, {}}},
        {"<<R2>> stands 2 times", &kRows, {kSound + p("&lt;&lt;R2&gt;&gt;"), {}, {}, {}}},
        {"vertical merge touching prepared row 2 (in row 3)", &kRows,
         {kHeader + table(kHead + kRow + row(cell(p("Total"), "<w:vMerge/>") + cell(p("&lt;&lt;T&gt;&gt;")))) + p(""),
          {}, {}, {}}},
        {"vertical merge touching prepared row 2 (in row 2)", &kRows,
         {kHeader + table(kHead + row(cell(p("&lt;&lt;R1&gt;&gt;"), vMerge) + cell(p("&lt;&lt;R2&gt;&gt;"))) + kTotal) + p(""),
          {}, {}, {}}},
        {"placeholders no command fills: Other", &kRows, {kSound + p("&lt;&lt;Other&gt;&gt;"), {}, {}, {}}},
        {"<<H>> is missing", &kRows, {table(kHead + kRow + kTotal) + p(""), {}, {}, {}}},
        {"stray", &kRows, {kSound + p("&lt;&lt;T") + p("&gt;&gt;"), {}, {}, {}}},
        {"table 1 has no row 2", &kRows, {kHeader + table(kHead) + p("&lt;&lt;T&gt;&gt;"), {}, {}, {}}},
        {"the body has 0 floating drawings", &kBlock, {blockBody(inlinePicture(), marker), {}, {}, {}}},
        {"the picture frame is not in table 1", &kBlock,
         {blockBody(p(""), marker) + floatingFrameParagraph(), {}, {}, {}}},
        {"the body has 2 floating drawings", &kBlock,
         {floatingFrameParagraph() + blockBody(floatingFrameParagraph(), marker), {}, {}, {}}},
        {"a VML shape", &kBlock,
         {blockBody(floatingFrameParagraph(), marker) + "<w:p><w:r><w:pict><v:rect/></w:pict></w:r></w:p>", {}, {}, {}}},
        {"table 1 is not followed by the paragraph", &kBlock,
         {blockBody(floatingFrameParagraph(), p("") + marker), {}, {}, {}}},
        {"<<B>> outside the block", &kBlock,
         {blockBody(floatingFrameParagraph(), marker) + p("&lt;&lt;B&gt;&gt;"), {}, {}, {}}},
        {"row 1 of table 1 may split across pages", &kBlock,
         {blockBody(floatingFrameParagraph(), marker, false), {}, {}, {}}},
        {"a paragraph of row 1 of table 1 does not keep with the next", &kBlock,
         {blockBody(floatingFrameParagraph(), marker, true, false), {}, {}, {}}},
    };
    for (const BrokenTemplate& c : cases) {
        const std::vector<std::string> faults = lint(c.parts, *c.rules);
        EXPECT_THAT(joined(faults), ::testing::HasSubstr(c.fault)) << c.parts.body;
    }
}

} // namespace
