// What a command asks of its template before it makes the output: the block
// marker and table 1 for a second block, one of a row's placeholders in the
// prepared row for a second row; nothing for what this order does not need.
// (A template that cannot be read is reported by the sequence, which reads it.)

#include "fill_fixture.h"

#include "documents/template_markers.h"
#include "docx/word_document.h"
#include "support/rus.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a table row with one cell per string, each cell holding a paragraph made by para().
std::string row(const std::vector<std::string>& cells)
{
    std::string out = "<w:tr>";
    for (const std::string& cell : cells) out += "<w:tc>" + para(cell) + "</w:tc>";
    return out + "</w:tr>";
}

// Row 1 of table 1 holds block text only. Row 2 holds the three row placeholders the needs name.
// kMarker is the block marker paragraph.
const std::string kBlockRow = row({"<<name>>, <<qty>> шт."});
const std::string kDetailRow = row({"<<N>>", "<<Art>>", "<<kol>>"});
const std::string kMarker = para("<<NEXTTABLE>>");

std::string table(const std::vector<std::string>& rows)
{
    std::string out = "<w:tbl>";
    for (const std::string& r : rows) out += r;
    return out + "</w:tbl>";
}

class TemplateMarkers : public TempFolderTest {};

// The cases fix when the check refuses. It asks for the marker and table 1 only when several
// blocks are needed, and for row placeholders only when several rows are. Letter case is ignored
// and one of the names is enough, but it must stand in row 2 of table 1, not lower down or outside
// the table.
TEST_F(TemplateMarkers, ATemplateIsRefusedOnlyForTheMarkerThisOrderNeeds)
{
    const std::string sound = table({kBlockRow, kDetailRow}) + kMarker;
    // Each case pairs a body with the block and row counts an order needs.
    const struct {
        const char* what;
        std::string body;
        std::size_t blocks, rows;
        std::vector<std::string> message;   // parts of the message; none: not refused
    } cases[] = {
        {"a sound template", sound, 3, 4, {}},
        {"no block marker, one block", table({kBlockRow, kDetailRow}), 1, 4, {}},
        {"no block marker, three blocks", table({kBlockRow, kDetailRow}), 3, 1,
         {"«<<NEXTTABLE>>»", "блоков нужно 3", "Документ не сформирован."}},
        {"a marker written in other letters", table({kBlockRow, kDetailRow}) + para("<<NextTable>>"), 3, 1, {}},
        {"no table, three blocks", kMarker + para("<<N>>"), 3, 1, {"нет таблицы 1"}},
        {"no row placeholders, one row", table({kBlockRow, row({"", "", ""})}) + kMarker, 3, 1, {}},
        {"no row placeholders, four rows", table({kBlockRow, row({"", "", ""})}) + kMarker, 1, 4,
         {"в строке 2 таблицы 1 нет ни одной из меток строки («<<N>>», «<<Art>>», «<<kol>>»)", "строк по ней нужно 4"}},
        {"one row placeholder kept", table({kBlockRow, row({"", "<<Art>>", ""})}) + kMarker, 1, 4, {}},
        {"row placeholders in lower case", table({kBlockRow, row({"<<n>>", "", ""})}) + kMarker, 1, 4, {}},
        {"row placeholders a row too low", table({kBlockRow, row({""}), kDetailRow}) + kMarker, 1, 4,
         {"в строке 2 таблицы 1"}},
        {"no such row", table({kBlockRow}) + kMarker, 1, 4, {"в строке 2 таблицы 1"}},
        {"row placeholders outside the table", table({kBlockRow, row({""})}) + para("<<N>> <<Art>> <<kol>>") + kMarker,
         1, 4, {"в строке 2 таблицы 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so the path in every message is the same.
        writeFile(path("Шаблон.docx"), makeDocx({c.body, {}, {}, {}}));
        const std::unique_ptr<WordDocument> document = WordDocument::open(rus(path("Шаблон.docx")));
        // The fields are blocks, table 1, prepared row 2, the row's placeholder names and rows, as
        // the expected messages name them.
        const docs::TemplateNeeds needs{c.blocks, 1, 2, {"N", "Art", "kol"}, c.rows};
        const std::string message = utf8(docs::lackingMarker(*document, needs));
        if (c.message.empty()) {
            EXPECT_THAT(message, IsEmpty());
            continue;
        }
        // Every refusal opens with the template's path in guillemets, and each listed part must
        // also appear in it.
        EXPECT_THAT(message, HasSubstr("Шаблон «" + path("Шаблон.docx") + "» не подходит: "));
        for (const std::string& part : c.message) EXPECT_THAT(message, HasSubstr(part));
    }
}

TEST_F(TemplateMarkers, WhatNeedsNothingAsksNothingOfABareTemplate)
{
    writeFile(path("bare.docx"), makeDocx({para("x"), {}, {}, {}}));
    // Default needs ask for no block, table or row, so a template with a single paragraph passes.
    EXPECT_THAT(docs::lackingMarker(*WordDocument::open(rus(path("bare.docx"))), {}), IsEmpty());
}

} // namespace
