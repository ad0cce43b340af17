// Filling templates the way the document commands do, on the document engine:
//  - rows: 30 header placeholders (Count -1), a table row duplicated to N
//    rows and filled top-down with Count 1 replacements (BM_FillRows/N);
//  - blocks: N position blocks copied to a marker, each with a picture and
//    its placeholders (Count 1) (BM_FillBlocks/N);
//  - the save of a filled rows document alone (BM_SaveRows/N), beside a bare
//    in-process deflate at level 1 of the same main part (BM_DeflateRows/N).
// Fill times are per document (read the template, save the output at once,
// fill, save on close). The folder named by OKNA_BENCH_DOCX (default: a
// temporary one) also receives the docxtemplater twin of the rows template,
// for bench/run_documents.sh.
//
// bench_documents --memory N fills N rows in this fresh process and prints
// its peak resident memory and the size of the saved main part, in bytes.
//
// bench_documents --limits KIND opens, fills and saves the costliest template
// the package limits accept: its file as large as a package file may be, its
// XML parts at their limits, made of KIND (paragraphs: empty paragraphs;
// paragraphs-text: empty paragraphs each followed by a letter; elements-text:
// the shortest element, each followed by a letter, the most pugixml nodes per
// byte), or made of the shortest element and beside them (noise) other parts
// of random bytes at the limits of one part and of all parts, or (names) as
// many parts as allowed, each named as long as allowed, with a central
// directory full of empty extra fields. It prints the peak resident memory in
// bytes and the processor seconds of this process.

#include "docx_builder.h"
#include "test_images.h"

#include "process_readings.h"

#include "text/cp1251.h"
#include "docx/opc_package.h"
#include "docx/word_unit.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kHeaderTags = 30;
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

// The rows document of `rows` rows, filled and left open (unsaved changes).
TWordDocumentRef fillRows(TWordApplicationRef& app, int rows)
{
    const std::string name = cp("Профиль оконный ПВХ 70 мм, белый");
    const TWordDocumentRef doc = createOutput(app, "rows.docx", "rows-out.docx");
    for (int i = 0; i < kHeaderTags; ++i) replace(doc, headerTag(i), cp("Значение поля ") + std::to_string(i), -1);
    bool failed = false;
    std::string message;
    check(WordDuplicateTableRow(doc, 1, 2, rows - 1, failed, message), message);
    for (int row = 1; row <= rows; ++row) {
        replace(doc, "N", std::to_string(row), 1);
        replace(doc, "ART", "ART-" + std::to_string(10000 + row), 1);
        replace(doc, "NAME", name, 1);
        replace(doc, "QTY", std::to_string(row % 17 + 1), 1);
        replace(doc, "SUM", std::to_string(row * 37) + ",50", 1);
    }
    replace(doc, "TOTAL", "123 456,78", 1);
    return doc;
}

void close(TWordApplicationRef& app)
{
    std::string message;
    check(WordCloseAllDocuments(app, message), message);
}

// The main part of a saved package.
std::string mainPartOf(const std::string& file)
{
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) throw std::runtime_error("not a zip: " + file);
    zip_stat_t st;
    zip_stat_init(&st);
    std::string bytes;
    zip_file_t* part = zip_stat(archive, "word/document.xml", 0, &st) == 0 ? zip_fopen(archive, "word/document.xml", 0) : nullptr;
    if (part) {
        bytes.resize(static_cast<std::size_t>(st.size));
        zip_fread(part, bytes.data(), st.size);
        zip_fclose(part);
    }
    zip_close(archive);
    if (bytes.empty()) throw std::runtime_error("no main part in " + file);
    return bytes;
}

void BM_FillRows(benchmark::State& state)
{
    for (auto _ : state) {
        TWordApplicationRef app;
        fillRows(app, static_cast<int>(state.range(0)));
        close(app);
    }
}

void BM_FillBlocks(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TWordApplicationRef app;
        const TWordDocumentRef doc = createOutput(app, "blocks.docx", "blocks-out.docx");
        replace(doc, "CODE", "000042", -1);
        std::string message;
        bool failed = false;
        for (int i = 0; i <= blocks - 2; ++i) {
            if (i < blocks - 2) check(WordDuplicateParagraph(doc, "<<NEXTTABLE>>", false, 1, message), message);
            check(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message), message);
        }
        for (int i = 1; i <= blocks; ++i) {
            check(WordReplaceShapeWithPicture(doc, 1, folder().file("picture.png"), failed, message), message);
            replace(doc, "NAME", cp("Окно ") + std::to_string(i), 1);
            replace(doc, "SIZES", "1200x1400", 1);
            replace(doc, "PRICE", std::to_string(i * 1000) + ",00", 1);
        }
        close(app);
    }
}

// The save phase alone: the document's main part serialised and deflated,
// the package written and the file replaced.
void BM_SaveRows(benchmark::State& state)
{
    for (auto _ : state) {
        TWordApplicationRef app;
        fillRows(app, static_cast<int>(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        close(app);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The floor of the save: deflating the same main part, already serialised,
// in memory at level 1.
void BM_DeflateRows(benchmark::State& state)
{
    TWordApplicationRef app;
    fillRows(app, static_cast<int>(state.range(0)));
    close(app);
    const std::string xml = mainPartOf(folder().file("rows-out.docx"));
    std::string out(compressBound(xml.size()), '\0');
    for (auto _ : state) {
        uLongf size = out.size();
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(xml.data()),
                      xml.size(), 1) != Z_OK) {
            throw std::runtime_error("deflate failed");
        }
        benchmark::DoNotOptimize(size);
    }
    state.counters["xml_bytes"] = static_cast<double>(xml.size());
}

BENCHMARK(BM_FillRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBlocks)->Arg(50)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRows)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRows)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateRows)->Arg(50000)->Unit(benchmark::kMillisecond);

// Peak resident memory of filling `rows` rows in this process, and the size
// of the main part it saved.
int measureMemory(int rows)
{
    TWordApplicationRef app;
    fillRows(app, rows);
    close(app);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::size_t mainPart = mainPartOf(folder().file("rows-out.docx")).size();
    std::printf("%lld %zu\n", static_cast<long long>(usage.ru_maxrss) * 1024, mainPart);
    return 0;
}

std::string& partOf(ZipFiles& files, const std::string& name)
{
    for (auto& [partName, bytes] : files) {
        if (partName == name) return bytes;
    }
    throw std::runtime_error("no part " + name);
}

// `unit` repeated (then blanks) before the last `before` of the part, so that
// the part takes `size` bytes.
void padPart(std::string& part, const std::string& before, std::uint64_t size, const std::string& unit)
{
    std::string filler;
    while (part.size() + filler.size() + unit.size() <= size) filler += unit;
    filler.append(size - part.size() - filler.size(), ' ');
    part.insert(part.rfind(before), filler);
}

// The files of the template at the XML limits: a main part of
// kMaxXmlPartSize bytes holding a placeholder beside a footnote reference, a
// one-cell table and a marker, then `unit` repeated; a notes part whose second
// note holds `unit` repeated, so that the XML parts take kMaxXmlSize bytes
// together.
ZipFiles xmlAtLimits(const std::string& unit)
{
    DocxParts parts{"<w:p><w:r><w:t>&lt;&lt;A&gt;&gt;</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
                    "<w:tbl><w:tr><w:tc>" + para("&lt;&lt;B&gt;&gt;") + "</w:tc></w:tr></w:tbl>" +
                        para("&lt;&lt;NEXTTABLE&gt;&gt;"),
                    {}, {}, {}};
    parts.footnotes = "<w:footnote w:id=\"1\">" + para("note") + "</w:footnote><w:footnote w:id=\"2\"></w:footnote>";
    ZipFiles files = docxFiles(parts);
    padPart(partOf(files, "word/document.xml"), "<w:sectPr>", OpcPackage::kMaxXmlPartSize, unit);
    std::uint64_t xml = 0;
    for (const auto& [name, bytes] : files) xml += opc::xmlPart(name) ? bytes.size() : 0;
    std::string& notes = partOf(files, "word/footnotes.xml");
    padPart(notes, "</w:footnote></w:footnotes>", notes.size() + OpcPackage::kMaxXmlSize - xml, unit);
    return files;
}

// `size` bytes that deflate cannot shrink.
std::string noise(std::uint64_t size, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::string out(static_cast<std::size_t>(size), '\0');
    for (std::size_t at = 0; at < out.size(); at += 8) {
        const std::uint64_t word = random();
        std::memcpy(out.data() + at, &word, std::min<std::size_t>(8, out.size() - at));
    }
    return out;
}

std::uint32_t readLe(const std::string& zip, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(zip[at + i]);
    return value;
}

void writeLe(std::string& zip, std::size_t at, int bytes, std::uint64_t value)
{
    if (value >> (8 * bytes) != 0) throw std::runtime_error("no room in a zip record");
    for (int i = 0; i < bytes; ++i) zip[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Where the end of central directory record of an archive without a comment starts.
std::size_t directoryEnd(const std::string& zip)
{
    if (zip.size() < 22 || zip.compare(zip.size() - 22, 4, "PK\5\6") != 0) throw std::runtime_error("no zip archive");
    return zip.size() - 22;
}

// Every central directory record given `bytes` more of empty extra fields
// (4 bytes each; libzip keeps each in an allocation of its own).
void fillDirectory(std::string& zip, std::size_t bytes)
{
    const std::size_t end = directoryEnd(zip);
    const std::size_t start = readLe(zip, end + 16, 4);
    std::string fields;
    for (std::size_t i = 0; i < bytes / 4; ++i) fields += std::string("\xFE\xCA\0\0", 4);
    std::string directory;
    for (std::size_t at = start; at < end;) {
        const std::size_t name = readLe(zip, at + 28, 2);
        const std::size_t extra = readLe(zip, at + 30, 2);
        const std::size_t length = 46 + name + extra + readLe(zip, at + 32, 2);
        std::string record = zip.substr(at, length);
        writeLe(record, 30, 2, extra + fields.size());
        record.insert(46 + name + extra, fields);
        directory += record;
        at += length;
    }
    writeLe(zip, end + 12, 4, directory.size());
    zip.replace(start, end - start, directory);
}

// The archive grown to `size` bytes by filler between its last part and its
// central directory, which readers skip.
void padArchive(std::string& zip, std::uint64_t size)
{
    const std::size_t end = directoryEnd(zip);
    const std::size_t start = readLe(zip, end + 16, 4);
    const std::size_t filler = static_cast<std::size_t>(size - zip.size());
    zip.insert(start, filler, '\0');
    writeLe(zip, end + filler + 16, 4, start + filler);
}

// The template at the limits, its XML parts at theirs, made of `unit`, and
// grown to the largest file read (so that the file itself costs the most);
// with others "noise": parts of random bytes, each at the limit of one part,
// up to the limit of all parts together (so that their archive, saved, is as
// large as they are); with others "names": empty parts up to the limit of
// parts, each named as long as a name may be, and the central directory
// filled with empty extra fields.
std::string templateAtLimits(const std::string& unit, const std::string& others)
{
    ZipFiles files = xmlAtLimits(unit);
    std::uint64_t total = 0;
    for (const auto& [name, bytes] : files) total += bytes.size();
    for (int i = 1; others == "noise" && total < OpcPackage::kMaxPackageSize; ++i) {
        const std::uint64_t size = std::min(OpcPackage::kMaxPartSize, OpcPackage::kMaxPackageSize - total);
        files.emplace_back("word/embeddings/noise" + std::to_string(i) + ".bin", noise(size, i));
        total += size;
    }
    for (int i = 1; others == "names" && files.size() < OpcPackage::kMaxParts; ++i) {
        std::string name = "word/embeddings/" + std::to_string(i) + "-";
        name.append(OpcPackage::kMaxNameSize - name.size() - 4, 'x');
        files.emplace_back(name + ".bin", "");
    }
    std::string zip = makeZip(files);
    if (others == "names") fillDirectory(zip, (OpcPackage::kMaxArchiveSize - zip.size()) / files.size() / 4 * 4);
    padArchive(zip, OpcPackage::kMaxArchiveSize);
    return zip;
}

// Opens the template at the limits, fills it as the documents do (the
// paragraph with the note reference copied, so that the notes part is read
// and kept, every occurrence replaced, the table pasted at the marker) and saves
// it; prints the peak resident memory and the processor time. The template is
// made in a child process, so that making it leaves no peak here.
int measureLimits(const std::string& kind)
{
    const std::map<std::string, std::pair<std::string, std::string>> kinds = {
        {"paragraphs", {"<w:p/>", ""}},
        {"paragraphs-text", {"<w:p/>x", ""}},
        {"elements-text", {"<a/>x", ""}},
        {"noise", {"<a/>x", "noise"}},
        {"names", {"<a/>x", "names"}},
    };
    const auto found = kinds.find(kind);
    if (found == kinds.end()) throw std::runtime_error("unknown kind: " + kind);
    const auto& [unit, others] = found->second;
    const std::string file = folder().file("limits.docx");
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream(file, std::ios::binary) << templateAtLimits(unit, others);
        _exit(0);
    }
    int status = 0;
    check(child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0,
          "template at the limits");
    const double start = bench::processorSeconds();
    TWordApplicationRef app;
    const TWordDocumentRef doc = createOutput(app, "limits.docx", "limits-out.docx");
    std::string message;
    check(WordDuplicateParagraph(doc, "<<A>>", false, 1, message), message);
    replace(doc, "A", "1", -1);
    check(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message), message);
    close(app);
    std::printf("%lld %.2f\n", static_cast<long long>(bench::peakResidentKb()) * 1024, bench::processorSeconds() - start);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) return measureMemory(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--limits") == 0) return measureLimits(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
