// The document commands from the orders register on a copy of the demo
// installation: what each makes of the demo order, the entry test, the
// reads before the handler, an order with a position never priced, a
// document open in another program, unnumbered orders, the own firm's contract template, a quantity of 0 in the invoice
// over an earlier invoice, a read-only documents folder, and the credit and
// installation flags stored as 0 or 1.

#include "document_lines.h"
#include "docx_fixture.h"
#include "order_documents_fixture.h"
#include "package_check.h"

#include "documents/calculation.h"
#include "documents/document_paths.h"
#include "documents/period_reports.h"
#include "documents/technical_card.h"
#include "forms/field_text.h"
#include "orders/order_detail.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "support/read_only_folder.h"
#include "support/rus.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// No placeholder left in any line.
void expectFilled(const std::vector<std::string>& lines)
{
    // "<<" opens a template placeholder such as <<COST>>; any line still holding one means a field
    // was left unfilled.
    for (const std::string& line : lines) EXPECT_EQ(line.find("<<"), std::string::npos) << line;
}

// The tests use OrderDocumentsTest's helpers: orderWithNumber, registerOn, exec, value, file and
// the scripted message boxes in boxes_.
class OrderDocuments : public OrderDocumentsTest {};

TEST_F(OrderDocuments, EachCommandMakesItsDocumentFromTheDemoOrder)
{
    // orderWithNumber turns the printed order number 127 into the order's code, which the queries
    // and the register use.
    const int order = orderWithNumber(127);
    TfrmOrders* form = registerOn(order);
    // On the demo order, which has positions, the contract, invoice and order-calculation commands
    // must all be available.
    for (QAction* button : {form->ToolButton6, form->ToolButton11, form->ToolButton10}) {
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    }
    // One IDNO per "open it?" question: three from the buttons and one from the position
    // calculation, so no document is opened.
    boxes_.answer(IDNO).answer(IDNO).answer(IDNO).answer(IDNO);
    form->ToolButton6->trigger();
    form->ToolButton11->trigger();
    form->ToolButton10->trigger();

    // The position calculation is driven by a request filled the way the editor would fill it, for
    // the order's first position by code_pos.
    docs::PositionCalculationRequest request;
    request.Owner = form;
    request.CodePos = value("select first 1 code_pos from orderdetail where code_order = " + std::to_string(order)
                            + " order by code_pos");
    request.Qty = db::Value::integer(1);
    // decimal(210, 2) is 2,10.
    request.Winsq = db::Value::decimal(210, 2);
    request.ProductName = db::Value::text(rus("Окно двухстворчатое с импостом"));
    request.CodeText = rus(std::to_string(order));
    request.DateOrder = {14, 12, 2026};
    request.ClientName = rus("Иванов Сергей Петрович");
    request.NumDocText = "127";
    request.MontCounted = true;
    docs::makePositionCalculation(request);

    // The questions come in the order the commands ran; the calculation text appears twice, once
    // for the order and once for the position.
    EXPECT_THAT(boxes_.log(), ElementsAre("Файл договора сформирован, открыть его? | Внимание | 0x24",
                                          "Счет сформирован, открыть его? | Внимание | 0x24",
                                          "Файл калькуляции сформирован, открыть его? | Внимание | 0x24",
                                          "Файл калькуляции сформирован, открыть его? | Внимание | 0x24"));
    // Numbered documents carry the order number padded to six digits; the position calculation
    // also carries the position's code.
    const std::string outputs[] = {
        file("docs/Договора/Д_000127.docx"), file("docs/Счета/С_000127.docx"),
        file("docs/Калькуляция_заказ№000127.docx"),
        file("docs/Калькуляция_поз№" + std::to_string(request.CodePos.asInt()) + "_дог№000127.docx"),
    };
    for (const std::string& output : outputs) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(fs::exists(output));
        // Every output must pass the package check and keep no placeholder.
        expectCleanPackage(output);
        expectFilled(documentLines(output));
    }
    const std::vector<std::string> invoice = documentLines(outputs[1]);
    // An invoice row reads row number, name, quantity, unit and two amounts, the amounts grouped
    // with no-break spaces.
    EXPECT_THAT(invoice, testing::Contains("4 | Монтаж | 1 | шт. | 3\u00a0433,50 | 3\u00a0433,50"));
    // The total is also written out in words with rubles and kopecks.
    EXPECT_THAT(invoice, testing::Contains("Всего к оплате: 110\u00a0866,20 (сто десять тысяч восемьсот шестьдесят шесть "
                                           "рублей 20 копеек)"));
    const std::vector<std::string> calculation = documentLines(outputs[3]);
    EXPECT_THAT(calculation, testing::Contains(HasSubstr("(Позиция: Окно двухстворчатое с импостом)")));
    EXPECT_THAT(calculation, testing::Contains(HasSubstr("945,00")));
}

// The order's flags as the database holds them, 0 or 1: a credit order's
// invoice raises every price by its credit (12,5 %), and the calculation
// counts the installation only when the order does.
TEST_F(OrderDocuments, TheStoredFlagsDecideTheInvoicesCreditAndTheCalculationsInstallation)
{
    const int order = orderWithNumber(127);
    // The credit rows are the plain rows times 1,125: 25 516,03 × 1,125 = 28 705,53375, shown 28
    // 705,53, and 3 433,50 × 1,125 = 3 862,6875, shown 3 862,69; the credit total 124 724,46 is
    // not 110 866,20 × 1,125 = 124 724,475.
    const struct {
        int isCredit, isMont;
        const char* firstRow;   // the invoice's first position
        const char* mont;       // its installation row
        const char* total;      // its total
        const char* counted;    // the calculation's installation
    } cases[] = {
        {0, 0, "1 | Окно двухстворчатое с импостомс доп. материалами | 1 | шт. | 25516,03 | 25516,03",
         "4 | Монтаж | 1 | шт. | 3\u00a0433,50 | 3\u00a0433,50", "Всего к оплате: 110\u00a0866,20 (",
         "Стоимость монтажа:<TAB>0,00 руб."},
        {1, 1, "1 | Окно двухстворчатое с импостомс доп. материалами | 1 | шт. | 28705,53 | 28705,53",
         "4 | Монтаж | 1 | шт. | 3\u00a0862,69 | 3\u00a0862,69", "Всего к оплате: 124\u00a0724,46 (",
         "Стоимость монтажа:<TAB>3\u00a0433,50 руб."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isCredit);
        // The flags are written as the plain integers 0 and 1, the form the database holds.
        exec("update orders set iscredit = " + std::to_string(c.isCredit) + ", ismont = " + std::to_string(c.isMont) +
             " where code_order = " + std::to_string(order));
        // registerOn is called after each update, so the commands start from the order as just
        // changed.
        TfrmOrders* form = registerOn(order);
        // Each of the two commands asks once whether to open its file.
        boxes_.answer(IDNO).answer(IDNO);
        form->ToolButton11->trigger();
        form->ToolButton10->trigger();
        const std::vector<std::string> invoice = documentLines(file("docs/Счета/С_000127.docx"));
        EXPECT_THAT(invoice, testing::Contains(c.firstRow));
        EXPECT_THAT(invoice, testing::Contains(c.mont));
        EXPECT_THAT(invoice, testing::Contains(testing::StartsWith(c.total)));
        const std::vector<std::string> calculation = documentLines(file("docs/Калькуляция_заказ№000127.docx"));
        // The invoice lists the installation row in both cases; only the calculation's
        // installation cost follows ismont, 0,00 when it is 0.
        EXPECT_THAT(calculation, testing::Contains(c.counted));
    }
}

TEST_F(OrderDocuments, TheEditorsButtonsMakeTheDocumentsOfItsCurrentPosition)
{
    const int order = orderWithNumber(127);
    auto* editor = TMdiChild::open<TfrmOrderDetail>(false, nullptr, order);
    editor->LoadOrder();
    editor->PageControl1->setCurrentIndex(1);
    // Page index 1 is selected, and the asserts require a current position and both buttons
    // enabled before anything is clicked.
    ASSERT_TRUE(editor->HasCurrentPosition());
    ASSERT_TRUE(editor->Button6->isEnabled());
    ASSERT_TRUE(editor->Button7->isEnabled());
    boxes_.answer(IDNO).answer(IDNO);
    // Button6 makes the position calculation and Button7 the technical card, as the logged
    // questions show in that order.
    editor->Button6->click();
    editor->Button7->click();
    EXPECT_THAT(boxes_.log(), ElementsAre("Файл калькуляции сформирован, открыть его? | Внимание | 0x24",
                                          "Файл техкарты сформирован, открыть его? | Внимание | 0x24"));
    // The expected name and code_pos are taken from the editor, so the test follows whichever
    // position is current.
    const std::string name = utf8(editor->PositionField("name").asText());
    const std::string pos = std::to_string(editor->CurrentCodePos());
    const std::string calculation = file("docs/Калькуляция_поз№" + pos + "_дог№000127.docx");
    const std::string card = file("docs/Техкарта_поз№" + pos + "_дог№000127.docx");
    for (const std::string& output : {calculation, card}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(fs::exists(output));
        expectCleanPackage(output);
        expectFilled(documentLines(output));
    }
    EXPECT_THAT(documentLines(calculation), testing::Contains(HasSubstr("(Позиция: " + name + ")")));
    EXPECT_THAT(documentLines(card), testing::Contains(HasSubstr(name)));
}

TEST_F(OrderDocuments, ThePositionCalculationTakesTheEditorsValuesAsTheyStand)
{
    const int order = orderWithNumber(127);
    // No Owner is set, and the client, date, quantity and product name differ from what is stored,
    // so every checked value must come from the request.
    docs::PositionCalculationRequest request;
    request.CodePos = value("select first 1 code_pos from orderdetail where code_order = " + std::to_string(order)
                            + " order by code_pos");
    request.Qty = db::Value::integer(2);
    request.Winsq = db::Value::decimal(210, 2);
    request.ProductName = db::Value::text(rus("Окно"));
    request.CodeText = rus(std::to_string(order));
    request.DateOrder = {1, 2, 2027};
    request.ClientName = rus("Клиент, ещё не сохранённый");
    request.MontCounted = false;
    const std::string pos = std::to_string(request.CodePos.asInt());
    const struct {
        const char* field;
        const char* name;
    } cases[] = {{"12", "_дог№000012"}, {"", "_дог№"}, {"12а", "_дог№"}};
    for (const auto& c : cases) {
        request.NumDocText = rus(c.field);
        // One IDNO per run answers the single "open it?" question.
        boxes_.answer(IDNO);
        docs::makePositionCalculation(request);
        const std::string output = file("docs/Калькуляция_поз№" + pos + c.name + ".docx");
        ASSERT_TRUE(fs::exists(output)) << output;
        const std::vector<std::string> lines = documentLines(output);
        // {1, 2, 2027} is printed in words as 1 February 2027.
        EXPECT_THAT(lines, testing::Contains(HasSubstr("от 1 февраля 2027 г.")));
        EXPECT_THAT(lines, testing::Contains(HasSubstr("(Позиция: Окно)")));
        EXPECT_THAT(lines, testing::Contains(HasSubstr("Клиент, ещё не сохранённый")));
        EXPECT_THAT(lines, testing::Contains(HasSubstr("| 11,6м |")));   // 5,8 м of the frame profile × 2
        // MontCounted is false, so installation counts as 0,00.
        EXPECT_THAT(lines, testing::Contains("Стоимость монтажа:<TAB>0,00 руб."));
    }
}

TEST_F(OrderDocuments, AnOrderWithoutPositionsIsRefusedBeforeAnythingIsMade)
{
    // Order 125 has no positions.
    TfrmOrders* form = registerOn(orderWithNumber(125));
    for (QAction* button : {form->ToolButton6, form->ToolButton7, form->ToolButton11, form->ToolButton10,
                            form->ToolButton9}) {
        // Clearing the log each pass lets each command be checked for exactly one error box.
        boxes_.clear();
        boxes_.answer(IDOK);
        button->trigger();
        EXPECT_THAT(boxes_.log(), ElementsAre("Заказ не содержит позиций | Ошибка | 0x10"));
    }
    // The refusal comes before any folder is made, so none of the output folders exists.
    EXPECT_FALSE(fs::exists(file("docs/Договора")));
    EXPECT_FALSE(fs::exists(file("docs/Счета")));
    EXPECT_FALSE(fs::exists(file("docs/Коммерческие")));
}

TEST_F(OrderDocuments, WhatIsReadBeforeTheHandlerFailsBeforeAnyFolderIsMade)
{
    const int order = orderWithNumber(127);
    // code_myfirm is read strictly before the command's handler, so nulling it makes each command
    // fail with NullValueError's text.
    exec("update orders set code_myfirm = null where code_order = " + std::to_string(order));
    TfrmOrders* form = registerOn(order);
    // One IDOK for each of the two error boxes.
    boxes_.answer(IDOK).answer(IDOK);
    form->ToolButton6->trigger();
    form->ToolButton11->trigger();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    for (const msgbox::Request& box : boxes_.shown()) {
        EXPECT_EQ(utf8(box.text), "В базе данных не заполнено поле «code_myfirm».");
        EXPECT_EQ(box.flags, MB_ICONHAND);   // the default error handler
    }
    // Failing before the handler means no output folder is created either.
    EXPECT_FALSE(fs::exists(file("docs/Договора")));
    EXPECT_FALSE(fs::exists(file("docs/Счета")));
}

// "Добавить позицию" and the position dialog closed without "Ok": the row
// with its quantity 1 and no sums or choices, its sizes without values or,
// once typed, with them (W=H=1000). Every command that would print what such
// a position lacks refuses it by name before it writes anything (the order
// card printed its glass as the calculation's default, "Стеклопакет 4-16-4",
// where "Ok" makes it "Стеклопакет 4-10-4-10-4"; the order calculation
// counted it and listed none of its materials; the offer showed "W=,H=" and
// prices of 0), and says that the earlier document of its name stays.
TEST_F(OrderDocuments, APositionNeverPricedIsNamedByEveryCommandThatNeedsItsValuesAndNothingIsWritten)
{
    const int order = orderWithNumber(127);
    // The new position has only its product and quantity 1: no sums and no choices.
    exec("insert into orderdetail (code_order, code_prod, qty) select " + std::to_string(order) +
         ", code_prod, 1 from productions where filename = 'okno1.001'");
    const db::Value pos = value("select max(code_pos) from orderdetail");
    // W and H exist as sizes but hold no value yet.
    for (const char* size : {"W", "H"}) {
        exec("insert into sizes (code_pos, name_size) values (" + std::to_string(pos.asInt()) + ", '" + size + "')");
    }
    const std::string product = "Окно одностворчатое поворотно-откидное";
    // The refusal numbers the row 4 in the order and quotes the product and the position's code.
    const std::string refusal = "Позиция 4 заказа («" + product + "», сер. ном " + std::to_string(pos.asInt()) +
                                ") не рассчитана: откройте позицию и нажмите «Ok».";
    TfrmOrders* form = registerOn(order);
    // This request leaves Winsq and ClientName unset; it still reaches the check that refuses the
    // position.
    const auto calculation = [&] {
        docs::PositionCalculationRequest request;
        request.Owner = form;
        request.CodePos = pos;
        request.Qty = db::Value::integer(1);
        request.ProductName = db::Value::text(rus(product));
        request.CodeText = std::to_string(order);
        request.DateOrder = {14, 12, 2026};
        request.NumDocText = "127";
        docs::makePositionCalculation(request);
    };
    // With choices set, the card gets BasicMaterials from the request, as the editor would pass
    // them.
    const auto card = [&](bool choices) {
        docs::PositionTechnicalCardRequest request;
        request.Owner = form;
        request.CodePos = pos;
        request.Qty = db::Value::integer(1);
        request.ProductName = db::Value::text(rus(product));
        request.ProductFile = db::Value::text("okno1.001");
        request.Pic1 = db::Value::text("okno1_razm.bmp");
        if (choices) request.BasicMaterials = db::Value::text(rus("\"ПРОФИЛЬ=KBE58\""));
        request.CodeText = std::to_string(order);
        request.DateOrder = {14, 12, 2026};
        request.NumDocText = "127";
        docs::makePositionTechnicalCard(request);
    };
    const std::string cardName = "docs/Техкарта_поз№" + std::to_string(pos.asInt()) + "_дог№000127.docx";
    // refused and refusedTyped give each command's expected outcome before and after the sizes get
    // values.
    const struct {
        const char* command;
        std::function<void()> run;
        std::string output;
        bool refused;       // while its sizes have no values
        bool refusedTyped;  // once they are typed
    } cases[] = {
        {"invoice", [&] { form->ToolButton11->trigger(); }, "docs/Счета/С_000127.docx", true, true},
        {"order technical card", [&] { form->ToolButton9->trigger(); }, "docs/Техкарта_дог№000127.docx", true, true},
        {"position calculation", calculation,
         "docs/Калькуляция_поз№" + std::to_string(pos.asInt()) + "_дог№000127.docx", true, true},
        {"position technical card", [&] { card(false); }, cardName, true, true},
        {"commercial offer", [&] { form->ToolButton7->trigger(); },
         "docs/Коммерческие/К_" + utf8(OrderNumberText(order)) + ".docx", true, true},
        {"order calculation", [&] { form->ToolButton10->trigger(); }, "docs/Калькуляция_заказ№000127.docx", true,
         true},
        // the editor's choices and typed sizes are all the card needs
        {"position technical card with choices", [&] { card(true); }, cardName, true, false},
        // these need no value the position lacks
        {"contract", [&] { form->ToolButton6->trigger(); }, "docs/Договора/Д_000127.docx", false, false},
        {"material requirement",
         [&] {
             // The period report is run directly to show it needs none of the values the position
             // lacks.
             docs::OrderPeriodReport(docs::shippedTemplate("Потребность в материалах за период.docx"),
                                     rus(file("docs/Потребность.docx")), QDate(2026, 12, 1), QDate(2026, 12, 31),
                                     true, true);
         },
         "docs/Потребность.docx", false, false},
    };
    // The sizes are typed once, at the start of the second pass, and stay typed for every later
    // case.
    for (const bool typed : {false, true}) {
        if (typed) exec("update sizes set value_size = '1000' where code_pos = " + std::to_string(pos.asInt()));
        for (const bool earlier : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.command) + (typed ? ", sizes typed" : "") + (earlier ? ", earlier file" : ""));
                const bool refused = typed ? c.refusedTyped : c.refused;
                // An earlier file only matters where the command refuses, so it is not tried for
                // commands that write.
                if (!refused && earlier) continue;
                if (earlier) {
                    // The earlier file and its folder are made first, so a refusal can be checked
                    // to leave them untouched.
                    fs::create_directories(fs::path(file(c.output)).parent_path());
                    writeFile(file(c.output), "the earlier document");
                }
                boxes_.clear();
                // A refusal shows one error box, answered IDOK; a success asks once whether to
                // open the file, answered IDNO.
                boxes_.answer(refused ? IDOK : IDNO);
                c.run();
                ASSERT_EQ(boxes_.log().size(), 1u);
                if (!refused) {
                    EXPECT_THAT(boxes_.log()[0], HasSubstr("сформирован, открыть его?"));
                    EXPECT_TRUE(fs::exists(file(c.output)));
                    // The written file is removed so the next run with the same output starts
                    // without it.
                    fs::remove(file(c.output));
                } else if (earlier) {
                    // With an earlier file the refusal adds a line saying that file was not
                    // changed, and its content is checked byte for byte.
                    EXPECT_EQ(boxes_.log()[0], refusal + "\nПрежний файл «" + file(c.output) + "» не изменен. | Ошибка | "
                                                         "0x2010");
                    EXPECT_EQ(readFile(file(c.output)), "the earlier document");
                    fs::remove(file(c.output));
                } else {
                    EXPECT_EQ(boxes_.log()[0], refusal + " | Ошибка | 0x2010");
                    // Without an earlier file a refused command leaves no file at all.
                    EXPECT_FALSE(fs::exists(file(c.output)));
                }
            }
        }
    }
}

// A document open in LibreOffice, marked by its lock file beside it, is
// replaced by no command: the office program would go on showing the
// earlier one.
TEST_F(OrderDocuments, NoCommandReplacesADocumentOpenInAnotherProgram)
{
    const int order = orderWithNumber(127);
    TfrmOrders* form = registerOn(order);
    // The write-off act runs the period report directly, with its two flags false.
    const auto report = [&] {
        docs::OrderPeriodReport(docs::shippedTemplate("Акт на списание.docx"), rus(file("docs/Акт.docx")),
                                QDate(2026, 12, 1), QDate(2026, 12, 31), false, false);
    };
    const struct {
        const char* command;
        std::function<void()> run;
        std::string output;
    } cases[] = {
        {"contract", [&] { form->ToolButton6->trigger(); }, "docs/Договора/Д_000127.docx"},
        {"invoice", [&] { form->ToolButton11->trigger(); }, "docs/Счета/С_000127.docx"},
        {"commercial offer", [&] { form->ToolButton7->trigger(); },
         "docs/Коммерческие/К_" + utf8(OrderNumberText(order)) + ".docx"},
        {"order calculation", [&] { form->ToolButton10->trigger(); }, "docs/Калькуляция_заказ№000127.docx"},
        {"order technical card", [&] { form->ToolButton9->trigger(); }, "docs/Техкарта_дог№000127.docx"},
        {"write-off act", report, "docs/Акт.docx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        boxes_.clear();
        // The first run writes the document normally, giving the earlier file the refused run must
        // keep.
        boxes_.answer(IDNO);
        c.run();
        const std::string earlier = readFile(file(c.output));
        const fs::path output(file(c.output));
        // The mark is named ".~lock." plus the file name plus "#" in the document's own folder.
        const std::string mark = (output.parent_path() / (".~lock." + output.filename().string() + "#")).string();
        // The message quotes the mark's user name, login, computer and time; its last field does
        // not appear in it.
        writeFile(mark, "Анна Смирнова,anna,office-2,17.12.2026 09:15,file:///home/anna/.config/libreoffice/4;");
        boxes_.clear();
        // The refused run shows one error box, answered IDOK.
        boxes_.answer(IDOK);
        c.run();
        EXPECT_THAT(boxes_.log(),
                    ElementsAre("Документ «" + file(c.output) + "» открыт в другой программе (пользователь Анна "
                                "Смирнова (anna), компьютер office-2, с 17.12.2026 09:15): закройте его там и "
                                "сформируйте документ снова. Если документ нигде не открыт (программа, открывшая его, "
                                "завершилась аварийно), удалите метку «" + mark + "», которую она оставила.\n"
                                "Прежний файл «" + file(c.output) + "» не изменен. | Ошибка | 0x2010"));
        // The earlier document stays byte for byte as the first run left it.
        EXPECT_EQ(readFile(file(c.output)), earlier);
        // Removing the mark keeps it from blocking later runs and later cases.
        fs::remove(mark);
    }
}

TEST_F(OrderDocuments, UnnumberedOrdersAreNamedByTheirCodesAndKeepApart)
{
    std::vector<int> orders;
    // The two orders without a number are found by their notes, and each gets one position priced
    // at 10000, so the commands have something to print.
    for (const char* prim : {"Балконный блок, замер назначен", "Витраж в переговорную, ждём согласования"}) {
        const int order = value(std::string("select code_order from orders where prim = '") + prim + "'").asInt();
        exec("insert into orderdetail (code_order, code_prod, qty, summa_sm, summa_pos) "
             "select " + std::to_string(order) + ", code_prod, 1, 0, 10000 from productions where filename = 'dver.001'");
        orders.push_back(order);
    }
    for (const int order : orders) {
        TfrmOrders* form = registerOn(order);
        boxes_.answer(IDNO).answer(IDNO).answer(IDNO);
        form->ToolButton6->trigger();
        form->ToolButton11->trigger();
        form->ToolButton10->trigger();
        char number[16];
        // An order without a number is named "з" plus its code padded to six digits, so code 42
        // gives з000042.
        std::snprintf(number, sizeof number, "з%06d", order);
        EXPECT_TRUE(fs::exists(file(std::string("docs/Договора/Д_") + number + ".docx"))) << number;
        EXPECT_TRUE(fs::exists(file(std::string("docs/Счета/С_") + number + ".docx"))) << number;
        EXPECT_TRUE(fs::exists(file(std::string("docs/Калькуляция_заказ№") + number + ".docx"))) << number;
        // the printed contract number stays the stored one
        EXPECT_THAT(documentLines(file(std::string("docs/Счета/С_") + number + ".docx")),
                    testing::Contains(HasSubstr("Счет на оплату № 000000")));
    }
    // No file takes the shared printed number 000000, so the two orders cannot overwrite each
    // other's documents.
    EXPECT_FALSE(fs::exists(file("docs/Счета/С_000000.docx")));
}

TEST_F(OrderDocuments, TheOwnFirmsContractTemplateIsABareNameInTheTemplateFolder)
{
    const int order = orderWithNumber(127);
    const std::string firm = "(select code_myfirm from orders where code_order = " + std::to_string(order) + ")";
    // A one-paragraph template whose only field is CODE_ORDER, escaped as &lt;&lt; … &gt;&gt; in
    // the XML.
    writeFile(file("docs/templates/Договор фирмы.docx"),
              makeDocx({"<w:p><w:r><w:t>Договор фирмы &lt;&lt;CODE_ORDER&gt;&gt;</w:t></w:r></w:p>", {}, {}, {}}));
    // The name stored in upper case still finds the template written in mixed case.
    exec("update clients set doc_name = 'ДОГОВОР ФИРМЫ.DOCX' where code_client = " + firm);
    TfrmOrders* form = registerOn(order);
    boxes_.answer(IDNO);
    form->ToolButton6->trigger();
    // CODE_ORDER is filled with the six-digit order number 000127.
    EXPECT_THAT(documentLines(file("docs/Договора/Д_000127.docx")), ElementsAre("Договор фирмы 000127"));

    fs::remove(file("docs/Договора/Д_000127.docx"));
    // A parent step, a subfolder, ".." alone and an absolute path are each refused with the same
    // message, and no contract is written.
    for (const char* name : {"../settings.ini", "templates/договор.docx", "..", "/etc/passwd"}) {
        exec(std::string("update clients set doc_name = '") + name + "' where code_client = " + firm);
        boxes_.clear();
        boxes_.answer(IDOK);
        form->ToolButton6->trigger();
        EXPECT_THAT(boxes_.log(),
                    ElementsAre(std::string("Шаблон договора своей фирмы «") + name +
                                "» задан не именем файла. Шаблоны берутся только из папки docs/templates: укажите в "
                                "карточке фирмы имя файла без папок и «..». | Ошибка | 0x2010"));
        EXPECT_FALSE(fs::exists(file("docs/Договора/Д_000127.docx")));
    }

    // a FIFO in the template's place is refused at once, never waited for
    fs::remove(file("docs/templates/Договор фирмы.docx"));
    ASSERT_EQ(mkfifo(file("docs/templates/Договор фирмы.docx").c_str(), 0600), 0);
    // With the stored name valid again, only the kind of file can cause the refusal.
    exec("update clients set doc_name = 'Договор фирмы.docx' where code_client = " + firm);
    boxes_.clear();
    boxes_.answer(IDOK);
    form->ToolButton6->trigger();
    EXPECT_THAT(boxes_.log(), ElementsAre("Файл «" + file("docs/templates/Договор фирмы.docx") +
                                          "» не прочитан: это не обычный файл, а канал, устройство или сокет. | "
                                          "Ошибка | 0x2010"));
    EXPECT_FALSE(fs::exists(file("docs/Договора/Д_000127.docx")));
}

TEST_F(OrderDocuments, AnInvoiceThatStopsLeavesTheEarlierOneAndKeepsWhatItFilledApart)
{
    const int order = orderWithNumber(127);
    TfrmOrders* form = registerOn(order);
    // The first invoice is written normally and its bytes are kept for comparison.
    boxes_.answer(IDNO);
    form->ToolButton11->trigger();
    const std::string invoice = file("docs/Счета/С_000127.docx");
    const std::string earlier = readFile(invoice);

    // A quantity of 0 makes the per-piece price of the first row a division by zero.
    exec("update orderdetail set qty = 0 where code_order = " + std::to_string(order));
    boxes_.clear();
    boxes_.answer(IDOK);
    form->ToolButton11->trigger();
    // What was filled before the stop is saved under the invoice's name with " (не завершен)"
    // added before the extension.
    const std::string unfinished = file("docs/Счета/С_000127 (не завершен).docx");
    EXPECT_THAT(boxes_.log(),
                ElementsAre("В позиции 1 счета количество равно 0: цену за штуку не вычислить (деление на ноль).\n"
                            "Документ не завершен; заполненная часть сохранена в файле «" + unfinished + "».\n"
                            "Прежний файл «" + invoice + "» не изменен. | Ошибка | 0x2010"));
    EXPECT_EQ(readFile(invoice), earlier);
    const std::vector<std::string> lines = documentLines(unfinished);
    // The unfinished file has its header filled but still holds the <<COST>> placeholder.
    EXPECT_THAT(lines, testing::Contains(HasSubstr("Счет на оплату № 000127")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("<<COST>>")));
}

TEST_F(OrderDocuments, AReadOnlyDocumentsFolderIsNamedAsTheReasonTheDocumentIsNotSaved)
{
    TfrmOrders* form = registerOn(orderWithNumber(127));
    // The whole docs folder becomes read-only, so no command can create its subfolder.
    const ReadOnlyFolder readOnly(file("docs"));
    if (!readOnly.failure().empty()) GTEST_SKIP() << "no read-only folder here: " << readOnly.failure();
    const struct {
        QAction* button;
        const char* output;
    } commands[] = {
        {form->ToolButton6, "docs/Договора/Д_000127.docx"},
        {form->ToolButton11, "docs/Счета/С_000127.docx"},
        {form->ToolButton7, "docs/Коммерческие/К_%06d.docx"},
    };
    for (const auto& [button, output] : commands) {
        char name[64];
        // The offer's name is built from the order's code via orderWithNumber, padded to six
        // digits; the other two patterns hold no % and pass through snprintf unchanged.
        std::snprintf(name, sizeof name, output, orderWithNumber(127));
        const std::string path = file(name);
        // The folder is cut after the last '/' and keeps it, as the message quotes it.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        boxes_.clear();
        boxes_.answer(IDOK);
        button->trigger();
        EXPECT_THAT(boxes_.log(), ElementsAre("Не удалось сохранить документ «" + path +
                                              "»: файл или папка не существует.\nПапку «" + folder +
                                              "» создать не удалось: " + readOnly.reason() + ". | Ошибка | 0x2010"));
    }
}

TEST_F(OrderDocuments, TheOrderCalculationGroupsMaterialsByTheirFiveColumns)
{
    // A fresh order numbered 900 keeps the test's materials and positions apart from the demo
    // data.
    exec("insert into orders (code_client, numdoc) values (1, 900)");
    const int order = orderWithNumber(900);
    // Each test material has article Т-1, name "Тест", price 10 and unit "м"; only the id and the
    // norm vary.
    const auto material = [&](const char* id, const char* norm) {
        exec(std::string("insert into materials (id, art, name, price_m, norma, izm) values ('") + id +
             "', 'Т-1', 'Тест', 10, " + norm + ", 'м')");
        return value(std::string("select code_material from materials where id = '") + id + "'").asInt();
    };
    const int a = material("T-A", "5");
    const int twin = material("T-B", "5");     // agrees with T-A in article, name, price, unit and norm
    const int other = material("T-C", "7");    // differs in the norm
    // Two positions, with quantities 2 and 3, each use all three materials.
    for (const int qty : {2, 3}) {
        exec("insert into orderdetail (code_order, code_prod, qty) values (" + std::to_string(order) + ", 1, " +
             std::to_string(qty) + ")");
        const std::string pos = std::to_string(value("select max(code_pos) from orderdetail").asInt());
        exec("insert into positions (code_pos, code_material, qty) values (" + pos + ", " + std::to_string(a) +
             ", 1.5)");
        exec("insert into positions (code_pos, code_material, qty) values (" + pos + ", " + std::to_string(twin) +
             ", 1)");
        exec("insert into positions (code_pos, code_material, qty) values (" + pos + ", " + std::to_string(other) +
             ", 0.25)");
    }
    // orderMaterials reads through a StatementPool on the main form's database and transaction.
    docs::StatementPool statements(frmMain->IBDatabase, frmMain->IBTransaction);
    std::vector<std::string> rows;
    for (const docs::CalculationMaterial& m : docs::orderMaterials(statements, order)) {
        // Each row is the article, the norm and the summed quantity, the last two printed with
        // defaultText.
        rows.push_back(utf8(m.Art.asText() + " " + db::defaultText(m.Norma) + " " + db::defaultText(m.Qty)));
    }
    // (1,5 + 1) × 2 + (1,5 + 1) × 3 and 0,25 × 2 + 0,25 × 3
    EXPECT_THAT(rows, ElementsAre("Т-1 5 12,5", "Т-1 7 1,25"));
}

} // namespace
