// Filling templates the way the document commands do, on the document engine:
//  - rows: 30 header placeholders (Count -1), a table row duplicated to 1 000
//    rows and filled top-down with Count 1 replacements;
//  - blocks: 50 position blocks copied to a marker, each with a picture and
//    its placeholders (Count 1).
// Time is per document (read the template, save the output at once, fill,
// save on close). The folder named by OKNA_BENCH_DOCX (default: a temporary
// one) also receives the equivalent docxtemplater template of the rows case,
// for bench/run_documents.sh.

#include "docx_builder.h"
#include "test_images.h"

#include "text/cp1251.h"
#include "docx/word_unit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int kHeaderTags = 30;
constexpr int kRows = 1000;
constexpr int kBlocks = 50;
const char* const kRowTags[] = {"N", "ART", "NAME", "QTY", "SUM"};

std::string cp(const std::string& utf8)
{
    std::string out;
    if (!cp1251::fromUtf8(utf8, out)) throw std::runtime_error("not CP1251: " + utf8);
    return out;
}

std::string para(const std::string& text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string cell(const std::string& text)
{
    return "<w:tc><w:tcPr><w:tcW w:w=\"1800\" w:type=\"dxa\"/></w:tcPr>" + para(text) + "</w:tc>";
}

std::string headerTag(int i)
{
    return std::string("H").append(std::to_string(100 + i), 1);
}

// The rows template; `open` and `close` frame a tag ("&lt;&lt;" "&gt;&gt;"
// for ours, "{" "}" for docxtemplater, whose row loop is {#rows}...{/rows}).
std::string rowsBody(const std::string& open, const std::string& close, bool loop)
{
    std::string body;
    for (int i = 0; i < kHeaderTags; ++i) {
        body += para("Поле " + std::to_string(i + 1) + ": " + open + headerTag(i) + close + " — заполнено");
    }
    body += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tr>";
    for (const char* title : {"№", "Артикул", "Наименование", "Кол-во", "Сумма"}) body += cell(title);
    body += "</w:tr><w:tr>";
    for (std::size_t i = 0; i < std::size(kRowTags); ++i) {
        std::string text = open + kRowTags[i] + close;
        if (loop && i == 0) text = "{#rows}" + text;
        if (loop && i + 1 == std::size(kRowTags)) text += "{/rows}";
        body += cell(text);
    }
    body += "</w:tr></w:tbl>" + para("Итого: " + open + "TOTAL" + close);
    return body;
}

std::string blocksBody()
{
    const std::string frame = floatingFrameParagraph();
    return para("Коммерческое предложение &lt;&lt;CODE&gt;&gt;") + "<w:tbl><w:tr><w:tc>" + frame +
           "</w:tc>" + cell("&lt;&lt;NAME&gt;&gt;, &lt;&lt;SIZES&gt;&gt;") + cell("&lt;&lt;PRICE&gt;&gt;") +
           "</w:tr></w:tbl>" + para("&lt;&lt;NEXTTABLE&gt;&gt;") + para("Итого");
}

class Folder {
public:
    Folder()
    {
        if (const char* given = std::getenv("OKNA_BENCH_DOCX")) {
            path_ = given;
            std::filesystem::create_directories(path_);
            keep_ = true;
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "okna-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
            path_ = pattern;
        }
        write("rows.docx", makeDocx({rowsBody("&lt;&lt;", "&gt;&gt;", false), {}, {}, {}}));
        write("rows-docxtemplater.docx", makeDocx({rowsBody("{", "}", true), {}, {}, {}}));
        write("blocks.docx", makeDocx({blocksBody(), {}, {}, {}}));
        write("picture.png", kPng);
    }
    ~Folder()
    {
        if (!keep_) std::filesystem::remove_all(path_);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    void write(const std::string& name, const std::string& bytes) { std::ofstream(file(name), std::ios::binary) << bytes; }
    std::string path_;
    bool keep_ = false;
};

const Folder& folder()
{
    static const Folder f;
    return f;
}

void check(bool ok, const std::string& what)
{
    if (!ok) throw std::runtime_error(what);
}

TWordDocumentRef createOutput(TWordApplicationRef& app, const std::string& templateName, const std::string& out)
{
    check(WordConnect(app), "connect");
    bool failed = false;
    std::string message;
    TWordDocumentRef doc;
    WordCreateFromTemplate(app, folder().file(templateName), folder().file(out), failed, message, doc);
    check(!failed, message);
    return doc;
}

void replace(const TWordDocumentRef& doc, const std::string& tag, const std::string& value, int count)
{
    bool failed = false;
    std::string message;
    check(WordReplaceText(doc, "<<" + tag + ">>", value, false, count, failed, message), message);
}

void BM_FillRows(benchmark::State& state)
{
    const std::string name = cp("Профиль оконный ПВХ 70 мм, белый");
    for (auto _ : state) {
        TWordApplicationRef app;
        const TWordDocumentRef doc = createOutput(app, "rows.docx", "rows-out.docx");
        for (int i = 0; i < kHeaderTags; ++i) replace(doc, headerTag(i), cp("Значение поля ") + std::to_string(i), -1);
        bool failed = false;
        std::string message;
        check(WordDuplicateTableRow(doc, 1, 2, kRows - 1, failed, message), message);
        for (int row = 1; row <= kRows; ++row) {
            replace(doc, "N", std::to_string(row), 1);
            replace(doc, "ART", "ART-" + std::to_string(10000 + row), 1);
            replace(doc, "NAME", name, 1);
            replace(doc, "QTY", std::to_string(row % 17 + 1), 1);
            replace(doc, "SUM", std::to_string(row * 37) + ",50", 1);
        }
        replace(doc, "TOTAL", "123 456,78", 1);
        check(WordCloseAllDocuments(app, message), message);
    }
    state.counters["rows"] = kRows;
}

void BM_FillBlocks(benchmark::State& state)
{
    for (auto _ : state) {
        TWordApplicationRef app;
        const TWordDocumentRef doc = createOutput(app, "blocks.docx", "blocks-out.docx");
        replace(doc, "CODE", "000042", -1);
        std::string message;
        bool failed = false;
        for (int i = 0; i <= kBlocks - 2; ++i) {
            if (i < kBlocks - 2) check(WordDuplicateParagraph(doc, "<<NEXTTABLE>>", false, 1, message), message);
            check(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message), message);
        }
        for (int i = 1; i <= kBlocks; ++i) {
            check(WordReplaceShapeWithPicture(doc, 1, folder().file("picture.png"), failed, message), message);
            replace(doc, "NAME", cp("Окно ") + std::to_string(i), 1);
            replace(doc, "SIZES", "1200x1400", 1);
            replace(doc, "PRICE", std::to_string(i * 1000) + ",00", 1);
        }
        check(WordCloseAllDocuments(app, message), message);
    }
    state.counters["blocks"] = kBlocks;
}

BENCHMARK(BM_FillRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBlocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
