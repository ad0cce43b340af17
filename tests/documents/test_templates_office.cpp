// Each shipped template, filled through the Word routines as its command fills
// it (rows copied, position blocks built with the demo drawings), opens in
// LibreOffice with every placeholder gone: the invoice on one page, each
// block of the technical card on a page of its own.

#include "docx_fixture.h"
#include "office_pdf.h"
#include "package_check.h"
#include "shipped_templates.h"

#include "docx/word_unit.h"
#include "support/rus.h"

#include <map>

namespace {

// Believable values of the demo installation, by placeholder, or by template
// and placeholder where templates use one name for different values. Party 1
// is the own firm here, as in the invoice; the contract's party 1 is the client.
const std::map<std::string, std::string> kSamples = {
    {"CODE_ORDER", "000127"}, {"COMM_ORDER", "000001"}, {"DATE_ORDER", "14 декабря 2026 г."},
    {"DATE_COMPLITE", "28 декабря 2026 г."}, {"CLIENT", "ООО «СтройИнвест»"},
    {"SUMMA_ORDER", "42588 руб.  (сорок две тысячи пятьсот восемьдесят восемь рублей 00 копеек)"},
    {"NAME1", "ООО «Оконная мастерская»"}, {"ADDR1", "129085, г. Москва, ул. Годовикова, д. 9, стр. 3, офис 214"},
    {"INN1", "7705123452"}, {"KPP1", "771701001"}, {"RS1", "40702810938000012345"},
    {"KS1", "30101810400000000225"}, {"BIK1", "044525225"}, {"TEL1", "+7 (495) 685-41-20"},
    {"NAME2", "ООО «СтройИнвест»"}, {"ADDR2", "115114, г. Москва, Дербеневская наб., д. 11, корп. А"},
    {"INN2", "7718642092"}, {"KPP2", "772501001"}, {"RS2", "40702810601300011122"},
    {"KS2", "30101810200000000593"}, {"BIK2", "044525593"}, {"TEL2", "+7 (495) 229-64-10"},
    {"TOTSUM", "42 587,50 (сорок две тысячи пятьсот восемьдесят семь рублей 50 копеек)"},
    {"NO", "#"}, {"posname", "Окно двухстворчатое с импостомс доп. материалами"}, {"CNT", "2"},
    {"COST", "19043,75"}, {"SUM", "38087,5"},
    {"POS", "Позиций: 2"}, {"Mont", "4 500,00"}, {"TOTAL", "38 087,26"},
    {"NN", "#"}, {"ART", "101.58.01"}, {"MATERIAL", "Профиль рамы KBE Эталон 58 мм, белый"}, {"QTY", "5,8м"},
    {"OT", "0,29м"}, {"RAS", "6,09м"}, {"PRICE_M", "556,20"}, {"STOIM", "3 387,26"},
    {"code_order", "000127"}, {"dog_order", "000127"}, {"date_order", "14 декабря 2026 г."},
    {"client", "Иванов Сергей Петрович"}, {"qty", "2"}, {"code_pos", "000001"},
    {"sizes", "W=1500,H=1400,W1=750,W2=750"}, {"name", "Окно двухстворчатое с импостом"},
    {"addr", "Московская обл., Истринский р-н, СНТ «Рассвет», уч. 42"},
    {"N", "#"}, {"Art", "101.58.01"}, {"name_det", "Рама KBE Эталон 58 (Белый)"}, {"kol", "1x2=2"},
    {"size", "1500x1400"},
    {"date_r", "17 декабря 2026 г."}, {"total", "42 587"}, {"Credit", "47 910"},
    {"MyFirm", "ООО «Оконная мастерская» адрес: 129085, г. Москва, ул. Годовикова, д. 9, стр. 3, офис 214 "
               "тел: +7 (495) 685-41-20"},
    {"vid", "Окна"}, {"GLASSTYPE", "4-16-4"}, {"count", "2"}, {"Price_dop", "1 075"},
    {"Price_dop_credit", "1 209"}, {"Mont_credit", "1 063"}, {"Price_izd", "26 130"},
    {"Price_izd_credit", "29 396"}, {"Price_all", "28 150"}, {"Price_credit", "31 669"}, {"Name_m", "Москитная сетка рамочная, белая"},
    {"Price_m", "1 282,50"}, {"Kol", "0,38"}, {"Summa", "487,35"},
    {"dateFrom", "01.12.2026"}, {"dateTo", "31.12.2026"}, {"summa", "128 450,00"},
    {"n", "#"}, {"art", "101.58.01"}, {"price_m", "556,20"}, {"ot", "0,87"}, {"ras", "18,27"},
    {"stoim", "7 527,24"},
    {"CommercialOffer.Mont", "2 835"}, {"Report.name", "Профиль рамы KBE Эталон 58 мм, белый"},
    {"Report.qty", "17,4"}, {"Report.total", "52 318,40"},
};

// Looks up label.name first, with every report-like template sharing the Report prefix, then the
// bare name. An unknown name gets 1 234,56, and "#" becomes the record number. For Contract, a
// name ending in 1 or 2 swaps that digit, so NAME1 reads the NAME2 value. OrdersReport's qty gives
// 17,4 rather than the plain qty value of 2.
std::string sample(const std::string& label, std::string name, int number)
{
    if (label == "Contract" && (name.back() == '1' || name.back() == '2')) name.back() = name.back() == '1' ? '2' : '1';
    const bool report = label.ends_with("Report") || label == "MaterialNeeds" || label == "WriteOffAct";
    auto found = kSamples.find((report ? std::string("Report") : label) + "." + name);
    if (found == kSamples.end()) found = kSamples.find(name);
    const std::string value = found == kSamples.end() ? std::string("1 234,56") : found->second;
    return value == "#" ? std::to_string(number) : rus(value);
}

struct Filling {
    const char* label;
    std::vector<int> rows;  // records per table: one entry, or one per block
    bool pageBreaks;        // blocks each on a page of its own
    const char* picture;    // demo drawing of the blocks
    int pages;              // expected pages, 0 when not checked
};

// Records per template. CommercialOffer's middle block takes the path for a block without records.
// Contract fills only header and once placeholders. Only Invoice and TechnicalCard have their
// pages counted.
const Filling kFillings[] = {
    {"Contract", {}, false, "", 0},
    {"Invoice", {3}, false, "", 1},
    {"Calculation", {20}, false, "", 0},
    {"TechnicalCard", {12, 5, 3}, true, "okno2_razm.bmp", 3},
    {"CommercialOffer", {3, 0, 1}, false, "okno2.bmp", 0},
    {"OrdersReport", {25}, false, "", 0},
    {"MaterialNeeds", {25}, false, "", 0},
    {"WriteOffAct", {25}, false, "", 0},
};

class FilledTemplate : public TempFolderTest {
protected:
    // count is passed on to WordReplaceText. Header placeholders, which may stand more than once,
    // get −1. Every other call passes 1, so it takes the first occurrence left.
    void replace(const std::string& name, const std::string& value, int count)
    {
        bool failed = true;
        std::string message;
        EXPECT_TRUE(WordReplaceText(doc_, "<<" + name + ">>", value, false, count, failed, message)) << utf8(message);
    }

    // Copies the prepared row for `records` records (none: the row keeps its
    // placeholders, as the commands leave it) and fills them top down.
    void fillRows(const TemplateRules& rules, int table, int records)
    {
        bool failed = true;
        std::string message;
        // With no records and more than one prepared row, the rows are deleted from the bottom up,
        // so deleting one never renumbers a row still to delete.
        if (records == 0 && rules.preparedRows.size() > 1) {
            for (auto row = rules.preparedRows.rbegin(); row != rules.preparedRows.rend(); ++row) {
                EXPECT_TRUE(WordDeleteTableRow(doc_, table, *row, failed, message)) << utf8(message);
            }
            return;
        }
        // records − 1 copies leave records prepared rows. Each replacement with count 1 then takes
        // the first placeholder left, so record 1 fills the top row. With 3 records there are two
        // copies, and N becomes 1, 2 and 3 down the table.
        EXPECT_TRUE(WordDuplicateTableRow(doc_, table, rules.placeholderRow, records - 1, failed, message));
        for (int record = 1; record <= records; ++record) {
            for (const std::string& name : rules.row) replace(name, sample(rules.label, name, record), 1);
        }
    }

    // Builds one block per entry of filling.rows by copying table 1 to the marker, then fills each
    // block in order.
    void fillBlocks(const TemplateRules& rules, const Filling& filling)
    {
        const int n = static_cast<int>(filling.rows.size());
        bool failed = true;
        std::string message;
        // n blocks need n − 1 copies. The marker paragraph is duplicated before each copy but the
        // last. Where blocks take a page each, page breaks are inserted at the marker before every
        // copy.
        for (int i = 0; i <= n - 2; ++i) {
            if (i < n - 2) {
                EXPECT_TRUE(WordDuplicateParagraph(doc_, "<<NEXTTABLE>>", false, 1, message));
            }
            if (filling.pageBreaks) {
                EXPECT_TRUE(WordInsertPageBreaks(doc_, "<<NEXTTABLE>>", 1, 1, failed, message));
            }
            EXPECT_TRUE(WordCopyTableToMarker(doc_, 1, "<<NEXTTABLE>>", 1, message));
        }
        // A single block needs no copy, so the marker is removed by replacing it with empty text.
        if (n == 1) replace("NEXTTABLE", "", 1);
        const std::string picture = rus(std::string(OKNA_DEMO_RANGE_DIR) + "/wins/" + filling.picture);
        // Values go in with count 1 and blocks are filled top down, so block k takes the k-th
        // values. Its rows are filled in table k.
        for (int block = 1; block <= n; ++block) {
            EXPECT_TRUE(WordReplaceShapeWithPicture(doc_, 1, picture, failed, message)) << utf8(message);
            for (const std::string& name : rules.block) replace(name, sample(rules.label, name, block), 1);
            fillRows(rules, block, filling.rows[static_cast<std::size_t>(block) - 1]);
        }
    }

    // The document being filled, set by WordCreateFromTemplate in each pass of the test.
    TWordDocumentRef doc_;
};

// For each filling: create the output from the shipped template, then fill the header, then rows
// or blocks, then the once placeholders. Then close Word, check the package, convert to PDF, and
// check the pages and that no << remains.
TEST_F(FilledTemplate, OpensInLibreOfficeWithEveryPlaceholderFilled)
{
    ASSERT_TRUE(officeInstalled()) << kOfficeMissing;
    for (const Filling& filling : kFillings) {
        SCOPED_TRACE(filling.label);
        const TemplateRules* rules = nullptr;
        // The last rules entry with the label wins, and a label with no rules ends the test.
        for (const TemplateRules& r : shippedTemplates()) {
            if (r.label == filling.label) rules = &r;
        }
        ASSERT_NE(rules, nullptr);
        const std::string output = path(rules->label + ".docx");
        TWordApplicationRef app;
        ASSERT_TRUE(WordConnect(app));
        bool failed = true;
        std::string message;
        WordCreateFromTemplate(app, rus(std::string(OKNA_TEMPLATES_DIR) + "/" + rules->file), rus(output), failed,
                               message, doc_);
        ASSERT_FALSE(failed) << utf8(message);

        for (const std::string& name : rules->header) replace(name, sample(rules->label, name, 1), -1);
        if (rules->positionBlocks) {
            fillBlocks(*rules, filling);
        } else if (!filling.rows.empty()) {
            fillRows(*rules, 1, filling.rows.front());
        }
        for (const std::string& name : rules->once) replace(name, sample(rules->label, name, 1), 1);
        std::string closeError;
        // Documents are closed and Word quit before the package is checked, so the file on disk is
        // complete.
        ASSERT_TRUE(WordCloseAllDocuments(app, closeError)) << utf8(closeError);
        ASSERT_TRUE(WordQuit(app, closeError)) << utf8(closeError);
        expectCleanPackage(output);

        const std::string pdf = convertToPdf(output, folder_);
        ASSERT_FALSE(pdf.empty());
        // Pages are checked only where the table gives a count: the invoice must fit one page, and
        // each TechnicalCard block takes its own.
        if (filling.pages > 0) {
            EXPECT_EQ(pdfPages(pdf), filling.pages);
        }
        const std::string text = pdfText(pdf);
        // Any << left in the PDF text means a placeholder was not filled, and the text is printed
        // on failure.
        EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    }
}

} // namespace
