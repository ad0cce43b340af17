// The technical cards and the commercial offer from the orders register on a
// copy of the demo installation: what each makes of the demo order and of an
// order of three positions, unnumbered orders, a drawing that is missing or
// not a bare name, a calculation that fails, templates that lack a marker
// the order needs, the offer's credit of −100 and its credit and
// installation flags stored as 0 or 1.

#include "document_lines.h"
#include "docx_fixture.h"
#include "order_documents_fixture.h"
#include "package_check.h"

#include "documents/technical_card.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "support/rus.h"

#include <QAction>

#include <algorithm>

#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests drive the orders register's toolbar actions and the position card call on a copy of the
// demo installation, then read the produced .docx files back through documentLines and the package
// checks. The fixture's scripted message boxes (boxes_) hand out answers in the order the commands
// ask, and log each box as "text | caption | flags". viewer_ records the files the program opens.
// Most tests change the database with exec before registerOn, so that the form they get reads the
// changed order. The template refusal test edits shipped templates in place and restores each one
// from a saved copy before the next case, so the order of steps inside each case matters.
void expectFilled(const std::string& docx)
{
    // Each document gets its own trace, so a failure names the file it came from.
    SCOPED_TRACE(docx);
    // An ASSERT in a void helper returns only from the helper; the caller goes on to its own
    // checks.
    ASSERT_TRUE(fs::exists(docx));
    expectCleanPackage(docx);
    // Any "<<" left in a line means a placeholder or marker the fill did not replace; the line is
    // printed with the failure.
    for (const std::string& line : documentLines(docx)) EXPECT_EQ(line.find("<<"), std::string::npos) << line;
}

// Counts matching lines, not matches: a line that holds `part` twice still adds one.
std::size_t countOf(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

// The shipped template `utf8Name` in the program folder without these
// placeholders (names between "<<" and ">>").
void removePlaceholders(const std::string& folder, const std::string& utf8Name, const std::vector<std::string>& names)
{
    // `folder` must end with a separator, because the path is joined by plain concatenation.
    const std::string file = folder + "docs/templates/" + utf8Name;
    ZipFiles files;
    for (auto& [name, bytes] : readPackage(file)) {
        // Only the main body is edited; every other part of the package is written back unchanged.
        if (name == "word/document.xml") {
            for (const std::string& placeholder : names) {
                // The placeholder is searched for in its XML-escaped form, as raw bytes. It
                // therefore matches only where the whole name sits in one stretch of text, not
                // split across runs.
                const std::string text = "&lt;&lt;" + placeholder + "&gt;&gt;";
                // After an erase the search restarts at the same offset, because the rest of the
                // text has shifted left onto it; every occurrence goes.
                for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at)) {
                    bytes.erase(at, text.size());
                }
            }
        }
        files.emplace_back(name, bytes);
    }
    // Overwrites the shipped template itself. The refusal test keeps a copy and puts each file
    // back after using it.
    writeFile(file, makeZip(files));
}

class BlockCommands : public OrderDocumentsTest {
protected:
    // The demo order is the one whose number is 127.
    int demoOrder() { return orderWithNumber(127); }
    void makeThreePositions() { OrderDocumentsTest::makeThreePositions(demoOrder()); }
    // The code of the demo order's detail row. It feeds the request and the expected position card
    // file name.
    int demoPosition() { return value("select code_pos from orderdetail where code_order = " + std::to_string(demoOrder())).asInt(); }

    // A position card request for the demo position. Qty 2 shows up as "x2=" in the details, and
    // the empty AddrDest as "нет адреса".
    docs::PositionTechnicalCardRequest positionRequest(QWidget* owner)
    {
        docs::PositionTechnicalCardRequest request;
        request.Owner = owner;
        request.CodePos = db::Value::integer(demoPosition());
        request.Qty = db::Value::integer(2);
        request.ProductName = db::Value::text(rus("Окно двухстворчатое с импостом"));
        request.ProductFile = db::Value::text("okno2.001");
        request.Pic1 = db::Value::text("okno2_razm.bmp");
        request.BasicMaterials = db::Value::text(rus("\"ПРОФИЛЬ=KBE58\",\"СТЕКЛО=СП1\",\"ЦВЕТ=Белый\""));
        request.CodeText = std::to_string(demoOrder());
        request.DateOrder = {14, 12, 2026};
        request.ClientName = rus("Иванов Сергей Петрович");
        // "127" appears as "_дог№000127" in the file name, padded to six digits. A text that is no
        // number, as in the later test, leaves the number empty: "_дог№.docx".
        request.NumDocText = "127";
        request.AddrDest = "";
        return request;
    }
};

TEST_F(BlockCommands, EachCommandMakesItsDocumentFromTheDemoOrder)
{
    TfrmOrders* form = registerOn(demoOrder());
    EXPECT_TRUE(form->ToolButton7->isEnabled());
    EXPECT_TRUE(form->ToolButton9->isEnabled());
    // Answers are used in call order: No to the order card, No to the offer, Yes to the position
    // card. Only the position card is therefore opened.
    boxes_.answer(IDNO).answer(IDNO).answer(IDYES);
    form->ToolButton9->trigger();
    form->ToolButton7->trigger();
    docs::makePositionTechnicalCard(positionRequest(form));
    // 0x24 is MB_YESNO | MB_ICONQUESTION, the flags of every "open it?" question.
    EXPECT_THAT(boxes_.log(), ElementsAre("Файл техкарты сформирован, открыть его? | Внимание | 0x24",
                                          "Файл коммерческого предложения сформирован, открыть его? | Внимание | 0x24",
                                          "Файл техкарты сформирован, открыть его? | Внимание | 0x24"));
    const std::string card = file("docs/Техкарта_дог№000127.docx");
    const std::string offer = file("docs/Коммерческие/К_" + utf8(OrderNumberText(demoOrder())) + ".docx");
    const std::string positionCard =
        file("docs/Техкарта_поз№" + std::to_string(demoPosition()) + "_дог№000127.docx");
    for (const std::string& docx : {card, offer, positionCard}) expectFilled(docx);
    EXPECT_THAT(viewer_.shown, ElementsAre(rus(positionCard)));

    const std::vector<std::string> lines = documentLines(card);
    EXPECT_THAT(lines, Contains(HasSubstr("<IMG word/media/image1.bmp")));
    EXPECT_THAT(lines, Contains(HasSubstr("W=1500,H=1400,W1=750,W2=750")));
    EXPECT_THAT(lines, Contains(HasSubstr("Московская обл., Истринский р-н")));
    // The order card multiplies each detail count by the position quantity, which is 1 here.
    EXPECT_THAT(lines, Contains(HasSubstr("x1=")));   // detail rows: count x quantity
    // every detail row of the demo products carries its catalogue article
    std::size_t details = 0;
    for (const std::string& line : lines) {
        std::vector<std::string> cells;
        // Splits the line at " | " into cells. A line without a separator yields one cell holding
        // the whole line.
        for (std::size_t at = 0;;) {
            const std::size_t bar = line.find(" | ", at);
            cells.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos) break;
            at = bar + 3;
        }
        // A detail row has five cells, the fourth shaped like "2x1=2"; any other line is skipped.
        if (cells.size() != 5 || !std::regex_match(cells[3], std::regex(R"(\d+x\d+=\d+)"))) continue;
        ++details;
        EXPECT_THAT(cells[1], testing::StartsWith("ИЗД-")) << line;
    }
    // At least 10 detail rows across the demo products, each with an article starting "ИЗД-".
    EXPECT_GE(details, 10u);
    const std::vector<std::string> position = documentLines(positionCard);
    EXPECT_THAT(position, Contains(HasSubstr("нет адреса")));
    EXPECT_THAT(position, Contains(HasSubstr("x2=")));
    const std::vector<std::string> offered = documentLines(offer);
    EXPECT_THAT(offered, Contains(HasSubstr("17 декабря 2026 г.")));   // today by the program's clock
    EXPECT_THAT(offered, Contains(HasSubstr("МС-Р-Б | Москитная сетка рамочная, белая")));
}

TEST_F(BlockCommands, AnOrderOfThreePositionsGetsThreeBlocksEachWithItsOwnDrawingAndSizes)
{
    makeThreePositions();
    // the door's drawings: none by a bare name, so its frames go
    exec("update productions set pic1 = '../wins/dver_razm.bmp', pic2 = 'нет.bmp' where filename = 'dver.001'");
    TfrmOrders* form = registerOn(demoOrder());
    // Two No answers, one for each command; nothing is opened.
    boxes_.answer(IDNO).answer(IDNO);
    form->ToolButton9->trigger();
    form->ToolButton7->trigger();
    const std::vector<std::string> card = documentLines(file("docs/Техкарта_дог№000127.docx"));
    const std::vector<std::string> offer =
        documentLines(file("docs/Коммерческие/К_" + utf8(OrderNumberText(demoOrder())) + ".docx"));
    // Three blocks, each on its own page, give two page breaks between them.
    EXPECT_EQ(countOf(card, "<PAGE>"), 2u);
    // Only the two windows keep a frame; the door's frames go, as noted above.
    EXPECT_EQ(countOf(card, "<IMG"), 2u);
    EXPECT_EQ(countOf(card, "Технологическая карта"), 3u);
    EXPECT_EQ(countOf(offer, "<IMG"), 2u);
    // The offer's blocks follow one another without page breaks.
    EXPECT_EQ(countOf(offer, "<PAGE>"), 0u);
    // Each position's sizes appear exactly once in each document, in that position's block.
    for (const char* sizes : {"W=1500,H=1400,W1=750,W2=750", "W=1300,H=1400", "W=900,H=2100,HN=700"}) {
        EXPECT_EQ(countOf(card, sizes), 1u) << sizes;
        EXPECT_EQ(countOf(offer, sizes), 1u) << sizes;
    }
    // the demo window's mosquito net and sealant, none for the one-part
    // window (its material rows go), the door's reveal and sealant
    EXPECT_EQ(countOf(offer, "Москитная сетка"), 1u);
    EXPECT_EQ(countOf(offer, "ОС-250-3"), 1u);
    // Two sealant lines: one for the demo window and one for the door.
    EXPECT_EQ(countOf(offer, "ГС-310-Б"), 2u);
    // One material header per block that has materials. The one-part window's block loses its
    // header together with its material rows.
    EXPECT_EQ(countOf(offer, "Артикул | Наименование"), 2u);
}

TEST_F(BlockCommands, AnOrderWithoutAContractNumberNamesItsCardByItsCode)
{
    const int order = demoOrder();
    // numdoc 0 counts as no contract number.
    exec("update orders set numdoc = 0 where code_order = " + std::to_string(order));
    TfrmOrders* form = registerOn(order);
    boxes_.answer(IDNO);
    form->ToolButton9->trigger();
    char number[16];
    // The card is named by "з" and the order code padded to six digits. The buffer of 16 holds the
    // two UTF-8 bytes of "з", the six digits and the terminator.
    std::snprintf(number, sizeof number, "з%06d", order);
    EXPECT_TRUE(fs::exists(file(std::string("docs/Техкарта_дог№") + number + ".docx")));
    EXPECT_FALSE(fs::exists(file("docs/Техкарта_дог№000000.docx")));
}

TEST_F(BlockCommands, AFailedCalculationEndsTheOrderCardBeforeItMakesItsFile)
{
    makeThreePositions();
    // Points a product at a description file that does not exist, so the calculation for that
    // position fails.
    exec("update productions set filename = 'пропал.001' where filename = 'okno1.001'");
    TfrmOrders* form = registerOn(demoOrder());
    boxes_.answer(IDOK);
    form->ToolButton9->trigger();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(utf8(boxes_.shown()[0].text), HasSubstr("Не найден файл "));
    EXPECT_THAT(utf8(boxes_.shown()[0].text), HasSubstr("wins/пропал.001"));
    // The failure box uses a stop icon and is task-modal.
    EXPECT_EQ(boxes_.shown()[0].flags, MB_ICONHAND | MB_TASKMODAL);
    EXPECT_FALSE(fs::exists(file("docs/Техкарта_дог№000127.docx")));
    // Not even a partial "(не завершен)" file is left, unlike the offer's credit failure below.
    // The calculation runs before any file is written.
    EXPECT_FALSE(fs::exists(file("docs/Техкарта_дог№000127 (не завершен).docx")));
    EXPECT_TRUE(viewer_.shown.empty());
}

TEST_F(BlockCommands, ThePositionCardCalculatesBeforeItMakesItsFile)
{
    docs::PositionTechnicalCardRequest request = positionRequest(nullptr);
    // A name with a path part is reported as not found. The same case appears in the
    // calculateDetails test, where calc.exp does exist.
    request.ProductFile = db::Value::text("../calc.exp");
    boxes_.answer(IDOK);
    docs::makePositionTechnicalCard(request);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(utf8(boxes_.shown()[0].text), HasSubstr("Не найден файл "));
    EXPECT_FALSE(fs::exists(file("docs/Техкарта_поз№" + std::to_string(demoPosition()) + "_дог№000127.docx")));

    request = positionRequest(nullptr);
    request.NumDocText = rus("не номер");
    // The given address replaces "нет адреса" in the card.
    request.AddrDest = rus("Истра");
    boxes_.clear();
    // No, so the successful card is not opened.
    boxes_.answer(IDNO);
    docs::makePositionTechnicalCard(request);
    const std::vector<std::string> lines =
        documentLines(file("docs/Техкарта_поз№" + std::to_string(demoPosition()) + "_дог№.docx"));
    EXPECT_THAT(lines, Contains(HasSubstr("Истра")));
}

TEST_F(BlockCommands, ATemplateWithoutTheMarkerThisOrderNeedsIsRefusedBeforeAnyFileIsWritten)
{
    const int order = demoOrder();
    const std::string card = "docs/Техкарта_дог№000127.docx";
    const std::string offer = "docs/Коммерческие/К_" + utf8(OrderNumberText(order)) + ".docx";
    const std::string invoice = "docs/Счета/С_000127.docx";
    // Deletes every detail row of the order except the one with the lowest code_pos.
    const std::string keepOnePosition = "delete from orderdetail where code_order = " + std::to_string(order) +
                                        " and code_pos > (select min(code_pos) from orderdetail where code_order = " +
                                        std::to_string(order) + ")";
    const std::string noInstallation = "update orders set mont = 0 where code_order = " + std::to_string(order);
    // For each of the order's positions, keeps only the material rows with its smallest
    // code_material.
    const std::string keepOneMaterial =
        "delete from positions p where p.code_pos in (select code_pos from orderdetail where code_order = " +
        std::to_string(order) + ") and p.code_material <> (select min(q.code_material) from positions q "
        "where q.code_pos = p.code_pos)";
    // Each case removes placeholders from one template and expects the command to refuse it.
    // Example: the order card without NEXTTABLE is refused while three positions need three
    // blocks, and made once keepOnePosition leaves one block.
    const struct {
        const char* what;
        const char* templateName;
        std::vector<std::string> removed;
        std::vector<std::string> setUp;   // statements that leave the order needing no such marker
        // A pointer to member that picks the form's toolbar action for the case.
        QAction* TfrmOrders::*button;
        std::string output;
        const char* refusal;              // what the message names
    } cases[] = {
        {"order card without its block marker", "Техкарта.docx", {"NEXTTABLE"}, {keepOnePosition},
         &TfrmOrders::ToolButton9, card, "нет метки «<<NEXTTABLE>>», на место которой встает блок следующей позиции, "
                                         "а блоков нужно 3."},
        {"offer without its block marker", "Коммерческое.docx", {"NEXTTABLE"}, {keepOnePosition},
         &TfrmOrders::ToolButton7, offer, "нет метки «<<NEXTTABLE>>»"},
        // the demo window (the position kept) has a mosquito net and a tube of sealant
        {"offer without its material row", "Коммерческое.docx", {"Art", "Name_m", "Price_m", "Kol", "Summa"},
         {keepOnePosition, "delete from positions where qty = 310"}, &TfrmOrders::ToolButton7, offer,
         "в строке 4 таблицы 1 нет ни одной из меток строки («<<Art>>», «<<Name_m>>», «<<Price_m>>», «<<Kol>>», "
         "«<<Summa>>»), а строк по ней нужно 2."},
        {"order calculation without its material row", "калькуляция.docx",
         {"NN", "ART", "MATERIAL", "QTY", "OT", "RAS", "PRICE_M", "STOIM"}, {keepOnePosition, keepOneMaterial},
         &TfrmOrders::ToolButton10, "docs/Калькуляция_заказ№000127.docx", "в строке 2 таблицы 1 нет ни одной из меток"},
        {"invoice without its position row", "Счет.docx", {"NO", "posname", "CNT", "COST", "SUM"},
         {keepOnePosition, noInstallation}, &TfrmOrders::ToolButton11, invoice,
         "в строке 2 таблицы 1 нет ни одной из меток строки"},
    };
    // Keeps the shipped templates in "shipped", so each case can restore the one it edited.
    fs::copy(file("docs/templates"), file("shipped"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores three positions, since the previous case's set-up statements cut the order
        // down.
        makeThreePositions();
        // Drops any output left by an earlier case, so the existence checks see only this run.
        fs::remove(file(c.output));
        removePlaceholders(folder(), c.templateName, c.removed);
        TfrmOrders* form = registerOn(order);
        boxes_.clear();
        // One OK for the single refusal box.
        boxes_.answer(IDOK);
        (form->*c.button)->trigger();
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_THAT(utf8(boxes_.shown()[0].text),
                    HasSubstr("Шаблон «" + folder() + "docs/templates/" + c.templateName + "» не подходит: "));
        EXPECT_THAT(utf8(boxes_.shown()[0].text), HasSubstr(c.refusal));
        EXPECT_EQ(boxes_.shown()[0].flags, MB_ICONHAND | MB_TASKMODAL);
        // The refusal comes before any output file is written.
        EXPECT_FALSE(fs::exists(file(c.output)));

        // After these statements the order no longer needs the missing marker, so the same
        // template must now be accepted.
        for (const std::string& statement : c.setUp) exec(statement);
        form = registerOn(order);
        boxes_.clear();
        // Answers No to the "open it?" question that success brings.
        boxes_.answer(IDNO);
        (form->*c.button)->trigger();
        EXPECT_THAT(boxes_.log(), ElementsAre(HasSubstr("сформирован, открыть его?")));
        EXPECT_TRUE(fs::exists(file(c.output)));
        // Puts the shipped template back before the next case edits its own.
        fs::copy_file(file("shipped/" + std::string(c.templateName)), file("docs/templates/" + std::string(c.templateName)),
                      fs::copy_options::overwrite_existing);
    }
}

TEST_F(BlockCommands, TheOfferOfACreditOfMinusOneHundredEndsWithAMessage)
{
    const int order = demoOrder();
    // Credit -100 % makes the division behind the sum without the credit surcharge impossible, as
    // the expected message says.
    exec("update orders set iscredit = 1, credit = -100 where code_order = " + std::to_string(order));
    TfrmOrders* form = registerOn(order);
    boxes_.answer(IDOK);
    form->ToolButton7->trigger();
    // The offer keeps what it filled under "(не завершен)", unlike the order card's calculation
    // failure, which leaves no file.
    const std::string unfinished = file("docs/Коммерческие/К_" + utf8(OrderNumberText(order)) + " (не завершен).docx");
    // 0x2010 is MB_TASKMODAL | MB_ICONHAND.
    EXPECT_THAT(boxes_.log(), ElementsAre("Кредит заказа равен -100 %: сумму без наценки за кредит не вычислить "
                                          "(деление на ноль).\nДокумент не завершен; заполненная часть сохранена "
                                          "в файле «" + unfinished + "». | Ошибка | 0x2010"));
    const std::vector<std::string> lines = documentLines(unfinished);
    // The totals placeholder stays unfilled, which shows the fill stopped before the totals.
    EXPECT_THAT(lines, Contains(HasSubstr("<<total>>")));
}

// The order's flags as the database holds them, 0 or 1: the offer counts the
// installation of each position only when the order does, and its two order
// sums take the stored sum for one without or with the credit surcharge.
TEST_F(BlockCommands, TheOfferCountsInstallationAndCreditOnlyWhenTheOrderDoes)
{
    const int order = demoOrder();
    // Sums use a no-break space as the thousands separator, e.g. "110 866".
    const std::string nb = "\u00a0";
    const struct {
        int isCredit, isMont;
        std::string firstInstallation;   // the first block's, plain and in instalments
        std::string plain, inInstalments;
    } cases[] = {
        {0, 0, "Монтаж | 0 | 0", "110" + nb + "866", "124" + nb + "724"},
        {1, 1, "Монтаж | 945 | 1" + nb + "063", "98" + nb + "548", "110" + nb + "866"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isCredit);
        // The flags are stored as the integers 0 and 1, as the database holds them.
        exec("update orders set iscredit = " + std::to_string(c.isCredit) + ", ismont = " + std::to_string(c.isMont) +
             " where code_order = " + std::to_string(order));
        TfrmOrders* form = registerOn(order);
        boxes_.answer(IDNO);
        form->ToolButton7->trigger();
        const std::vector<std::string> lines =
            documentLines(file("docs/Коммерческие/К_" + utf8(OrderNumberText(order)) + ".docx"));
        const auto installation = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            // rfind at position 0 tests whether the line starts with "Монтаж |".
            return line.rfind("Монтаж |", 0) == 0;
        });
        ASSERT_NE(installation, lines.end());
        EXPECT_EQ(*installation, c.firstInstallation);
        // Without installation, each of the three installation rows reads zeros; with
        // installation, none does.
        EXPECT_EQ(countOf(lines, "Монтаж | 0 | 0"), c.isMont == 1 ? 0u : 3u);
        // Without credit, the stored sum 110 866 is the plain price and the instalment price adds
        // the surcharge (124 724). With credit, the stored 110 866 is the instalment price and the
        // plain price (98 548) has the surcharge taken out.
        EXPECT_THAT(lines, Contains("Стоимость заказа:<TAB>" + c.plain + " руб."));
        EXPECT_THAT(lines, Contains("Стоимость заказа при оплате в рассрочку:<TAB>" + c.inInstalments + " руб."));
    }
}

} // namespace
