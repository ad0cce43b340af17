// The orders register: texts and colours of the list, the sort, delete,
// the remembered order, new and edit, and the main window's command.

#include "orders_fixture.h"
#include "orders/order_commands.h"
#include "orders/order_detail.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/window_messages.h"
#include "support/rus.h"

#include <QAction>
#include <QBrush>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Makes the row of order `code` current.
void selectOrder(TfrmOrders* form, int code)
{
    // The number column holds each code as number(code) formats it, so the code is compared in
    // that form rather than as an integer.
    const auto numbers = gridColumn(form, 0);
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        if (numbers[row] == number(code)) {
            form->Grid()->setCurrentIndex(form->Grid()->model()->index(static_cast<int>(row), 0));
            return;
        }
    }
    // FAIL() returns from this helper only; the calling test goes on with the previous current row
    // and is marked failed.
    FAIL() << "no order " << code;
}

using OrdersRegister = OrdersTest;

TEST_F(OrdersRegister, RowsShowTheirTextsMoneyAndColours)
{
    const int client = addClient("Иванов Сергей");
    addOrder("code_client, date_order, date_complite, summa_opl, summa_order, status_order, iscredit",
             std::to_string(client) + ", '2026-06-01', '2026-06-14', 1234567.5, 0, 0, 1");
    addOrder("code_client, date_order, date_complite, summa_opl, summa_order, status_order, iscredit",
             std::to_string(client) + ", '2026-06-01', '2026-06-15', null, 99.99, 1, 0");
    addOrder("code_client, date_order, date_complite, summa_opl, summa_order, status_order, iscredit",
             std::to_string(client) + ", '2026-06-01', '2026-06-01', 0, 0, 2, null");
    addOrder("code_client, status_order", std::to_string(client) + ", 5");
    // The client code -1 has no client row, so the list's client join drops this order: five
    // orders are added but four rows are expected.
    addOrder("code_client, status_order", "-1, 0");   // no client row: not listed
    // With this stored clause the rows come in code order, so row i below is the i-th order added.
    setSetting("Сортировка", "Заказы", " order by code_order");
    auto* form = TMdiChild::open<TfrmOrders>();
    QAbstractItemModel* model = form->Grid()->model();
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 11);
    std::vector<std::string> titles;
    for (int c = 0; c < model->columnCount(); ++c) {
        titles.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
    }
    EXPECT_THAT(titles, ElementsAre("Номер заказа", "Дата заказа", "Дата выполнения", "Клиент", "Телефоны",
                                    "Сумма оплаты", "Сумма заказа", "Примечание", "Адрес доставки", "Статус заказа",
                                    "Кредит"));
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("000001", "000002", "000003", "000004"));
    EXPECT_THAT(gridColumn(form, 2), ElementsAre("14.06.2026", "15.06.2026", "01.06.2026", ""));
    // Money is shown with a non-breaking space between thousands and a comma before two decimals;
    // a NULL sum shows as an empty cell, while 0 shows as 0,00.
    EXPECT_THAT(gridColumn(form, 5), ElementsAre("1\u00a0234\u00a0567,50", "", "0,00", ""));
    EXPECT_THAT(gridColumn(form, 6), ElementsAre("0,00", "99,99", "0,00", ""));
    // Only statuses 0, 1 and 2 have texts; status 5 shows an empty cell.
    EXPECT_THAT(gridColumn(form, 9), ElementsAre("Ожидание", "В работе", "Завершен", ""));
    EXPECT_THAT(gridColumn(form, 10), ElementsAre("Кредит", "", "", ""));
    const auto colour = [&](int row) {
        const QVariant brush = model->index(row, 3).data(Qt::BackgroundRole);
        // A cell with no BackgroundRole value counts as "normal", so a completed order is told
        // apart from a coloured one.
        return brush.isValid() ? brush.value<QBrush>().color().name().toStdString() : std::string("normal");
    };
    // overdue, due today, completed long ago, status 5 without a date
    EXPECT_THAT((std::vector<std::string>{colour(0), colour(1), colour(2), colour(3)}),
                ElementsAre("#ff0000", "#ffff00", "normal", "#ffff00"));
}

TEST_F(OrdersRegister, OnlyTheClauseOfAnOfferedColumnSorts)
{
    addOrder("code_client, prim", std::to_string(addClient("Б")) + ", 'второй'");
    addOrder("code_client, prim", std::to_string(addClient("А")) + ", 'первый'");
    auto* form = TMdiChild::open<TfrmOrders>();
    // Clicking a title stores its clause without the leading space that the tests' own settings
    // carry.
    form->TitleClick(0);
    EXPECT_EQ(setting("Сортировка", "Заказы"), "order by code_order");
    EXPECT_THAT(gridColumn(form, 3), ElementsAre("Б", "А"));
    form->TitleClick(3);
    EXPECT_EQ(setting("Сортировка", "Заказы"), "order by NAME_CLIENT");
    EXPECT_THAT(gridColumn(form, 3), ElementsAre("А", "Б"));
    // Each of these stored clauses is accepted, and refreshing with it still lists both orders.
    const char* offered[] = {" order by DATE_ORDER", " order by isCredit", " order by AddrDest",
                             " order by Status_order", " order by SUMMA_OPL"};
    for (const char* clause : offered) {
        setSetting("Сортировка", "Заказы", clause);
        form->RefreshOrders();
        EXPECT_EQ(gridColumn(form, 3).size(), 2u) << clause;
    }
    // anything else is not used: the list comes in the database's order
    const char* refused[] = {" order by NAME_CLIENT desc", " order by NAME_CLIENT, code_order",
                             " order by fullcode_order", " order by c.code_client; delete from orders"};
    // These clauses are not accepted, so the register falls back to the database's order and still
    // lists both rows.
    for (const char* clause : refused) {
        setSetting("Сортировка", "Заказы", clause);
        form->RefreshOrders();
        EXPECT_EQ(gridColumn(form, 3).size(), 2u) << clause;
    }
    // Both orders still exist, so no statement inside a stored clause was run.
    EXPECT_EQ(count("select * from orders"), 2);
}

struct DeleteCase {
    const char* name;
    bool positions;
    // The button the message box returns, IDYES or IDNO.
    int answer;
    // The expected message-box log, one "text | caption | flags" line per box.
    std::vector<std::string> boxes;
    bool deleted;
    bool reloaded;   // the remembered order is current again
};

TEST_F(OrdersRegister, DeleteAsksAccordingToThePositions)
{
    const std::string withPositions = "Заказ содержит позиции, удалить? | Внимание | 0x134";
    const std::string plain = "Удалить заказ? | Внимание | 0x134";
    // With positions, the register refreshes even after No, so the remembered order becomes
    // current again; a plain No leaves the doomed order selected.
    const DeleteCase cases[] = {
        {"positions, No", true, IDNO, {withPositions}, false, true},
        {"positions, Yes", true, IDYES, {withPositions}, true, true},
        {"none, No", false, IDNO, {plain}, false, false},
        {"none, Yes", false, IDYES, {plain}, true, true},
    };
    const int client = addClient("Иванов");
    for (const DeleteCase& c : cases) {
        // Each case starts from an empty orders table, so the new codes never meet rows left by
        // earlier cases.
        exec("delete from orders");
        const int remembered = addOrder("code_client", std::to_string(client));
        const int doomed = addOrder("code_client", std::to_string(client));
        if (c.positions) {
            exec("insert into orderdetail (code_order, winsq) values (" + std::to_string(doomed) + ", 1.5)");
            // The selects copy from orderdetail, which at this point holds only the doomed order's
            // row, so exactly one position and one size row are added.
            exec("insert into positions (code_pos, code_material, qty) select code_pos, 1, 2 from orderdetail");
            exec("insert into sizes (code_pos, name_size, value_size) select code_pos, 'W', '1000' from orderdetail");
        }
        setSetting("Окно заказов", "Номер заказа", std::to_string(remembered));
        setSetting("Сортировка", "Заказы", " order by code_order");
        auto* form = TMdiChild::open<TfrmOrders>();
        selectOrder(form, doomed);
        boxes_.clear();
        boxes_.answer(c.answer);
        form->DeleteClick();
        EXPECT_THAT(boxes_.log(), ElementsAreArray(c.boxes)) << c.name;
        EXPECT_EQ(count("select * from orders where code_order=" + std::to_string(doomed)), c.deleted ? 0 : 1)
            << c.name;
        if (c.positions) {
            const int left = c.deleted ? 0 : 1;
            // A deleted order takes its orderdetail, positions and sizes rows with it; after No,
            // one of each is left.
            EXPECT_EQ(count("select * from orderdetail"), left) << c.name;
            EXPECT_EQ(count("select * from positions"), left) << c.name;
            EXPECT_EQ(count("select * from sizes"), left) << c.name;
        }
        EXPECT_EQ(currentCode(form), c.reloaded ? remembered : doomed) << c.name;
        form->close();
        exec("delete from orderdetail");
        exec("delete from positions");
    }
    auto* empty = TMdiChild::open<TfrmOrders>();
    exec("delete from orders");
    empty->RefreshOrders();
    boxes_.clear();
    // On an empty list, Delete shows no box at all.
    empty->DeleteClick();
    EXPECT_TRUE(boxes_.log().empty());
}

TEST_F(OrdersRegister, EveryRefreshSelectsTheRememberedOrderFarDownTheListToo)
{
    const int client = addClient("Иванов");
    std::vector<int> codes;
    // A thousand orders spread the list over several batches, so row 900 can only be reached by
    // fetching beyond the first batch.
    for (int i = 0; i < 1000; ++i) {
        codes.push_back(addOrder("code_client", std::to_string(client)));
    }
    setSetting("Сортировка", "Заказы", " order by code_order");
    setSetting("Окно заказов", "Номер заказа", std::to_string(codes[900]));
    auto* form = TMdiChild::open<TfrmOrders>();
    EXPECT_EQ(currentCode(form), codes[900]);
    // The remembered order is made current at its own row, 900, which means the register kept
    // fetching until it found that order.
    EXPECT_EQ(form->Grid()->currentIndex().row(), 900);
    EXPECT_EQ(gridColumn(form, 0)[900], number(codes[900]));

    exec("delete from orders where code_order=" + std::to_string(codes[900]));
    form->RefreshOrders();
    EXPECT_EQ(currentCode(form), codes[0]);   // gone: the first row
    // When the remembered code is not in the list, fetching stops after the first batch of
    // TGridModel::kBatch rows.
    EXPECT_EQ(form->Grid()->model()->rowCount(), static_cast<int>(TGridModel::kBatch));   // and no more fetched

    setSetting("Окно заказов", "Номер заказа", std::to_string(codes[5]));
    setSetting("Фильтр заказов", "Статус", "1");
    setSetting("Фильтр заказов", "Значение статуса", "1");
    // Orders after codes[10] get status 1, so under the filter the list starts at codes[11] and
    // the remembered codes[5] is filtered out.
    exec("update orders set status_order=1 where code_order>" + std::to_string(codes[10]));
    form->RefreshOrders();
    EXPECT_EQ(currentCode(form), codes[11]);   // filtered out: the first row
}

TEST_F(OrdersRegister, NewAndEditOpenEditorsAndTheClosedEditorRefreshes)
{
    const int client = addClient("Иванов");
    const int first = addOrder("code_client", std::to_string(client));
    const int second = addOrder("code_client, prim", std::to_string(client) + ", 'второй'");
    setSetting("Сортировка", "Заказы", " order by code_order");
    auto* form = TMdiChild::open<TfrmOrders>();
    selectOrder(form, second);
    // Double-click edits the current order and stores its code as the remembered one.
    form->GridDoubleClick();
    EXPECT_EQ(setting("Окно заказов", "Номер заказа"), std::to_string(second));
    ASSERT_EQ(windows<TfrmOrderDetail>().size(), 1u);
    TfrmOrderDetail* editor = windows<TfrmOrderDetail>()[0];
    EXPECT_FALSE(editor->IsNew());
    EXPECT_EQ(editor->edPrim->text(), QString::fromUtf8("второй"));

    selectOrder(form, first);
    form->NewClick();
    // The new editor's code equals the result getordercode gives when read after NewClick; that
    // same code is also stored as the remembered order.
    const int foretold = std::stoi(column("select result from getordercode")[0]);
    EXPECT_EQ(setting("Окно заказов", "Номер заказа"), std::to_string(foretold));
    ASSERT_EQ(windows<TfrmOrderDetail>().size(), 2u);
    TfrmOrderDetail* created = windows<TfrmOrderDetail>()[1];
    EXPECT_TRUE(created->IsNew());
    EXPECT_EQ(created->CodeOrder(), foretold);

    setSetting("Окно заказов", "Номер заказа", std::to_string(second));
    // The remembered setting is changed before close, which shows that the refresh on close reads
    // the setting at that moment.
    editor->close();   // the register refreshes and selects the remembered order
    EXPECT_EQ(currentCode(form), second);
    delete form;       // its editors go with it
    // The editors are destroyed by deferred delete, so the posted DeferredDelete events must be
    // processed before the window list can be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows<TfrmOrderDetail>().empty());
}

TEST_F(OrdersRegister, EditingAnEmptyListOpensNothing)
{
    auto* form = TMdiChild::open<TfrmOrders>();
    boxes_.answer(IDOK);
    form->EditClick();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // Editing with no current row shows one application message box and opens no editor.
    EXPECT_EQ(boxes_.shown()[0].kind, msgbox::Kind::Application);
    EXPECT_TRUE(windows<TfrmOrderDetail>().empty());
}

TEST_F(OrdersRegister, TheOrdersCommandOpensANewRegisterEachTimeAndAtTheFirstShow)
{
    ConnectOrderCommands(*main_);
    EXPECT_TRUE(main_->actOrders->isEnabled());
    // Showing the main window opens one register by itself.
    main_->show();
    QMdiArea* area = main_->mdiArea();
    EXPECT_EQ(area->subWindowList().size(), 1);
    main_->actOrders->trigger();
    EXPECT_EQ(area->subWindowList().size(), 2);
    // Each trigger adds a new register instead of reusing the open one, and the added sub-window
    // casts to TfrmOrders.
    EXPECT_NE(qobject_cast<TfrmOrders*>(area->subWindowList()[1]), nullptr);
}

} // namespace
