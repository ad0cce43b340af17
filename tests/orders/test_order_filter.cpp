// The orders filter: its condition, the register's caption and list under
// it, and the dialog that edits the settings (one choice per option group,
// the dates' calendar).

#include "orders_fixture.h"
#include "orders/order_display.h"
#include "orders/order_filter.h"
#include "orders/order_filter_dialog.h"
#include "orders/orders_register.h"
#include "support/rus.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each part of the condition starts with " and", so it can be appended to a query that already has
// a where clause. Dates are written as dd.MM.yyyy, and the status part has a double space.
TEST(OrderFilter, ConditionsOfTheSwitches)
{
    TOrderFilter base;
    base.OrderDateFrom = QDate(2026, 12, 1);
    base.OrderDateTo = QDate(2026, 12, 31);
    base.CompletionDateFrom = QDate(2027, 1, 5);
    base.CompletionDateTo = QDate(2027, 1, 9);
    struct Case {
        bool order, completion, status, payment;
        int32_t statusValue, paymentValue;
        const char* condition;
    };
    // Payment values map 0 to unpaid, 1 to part paid and 2 to fully paid. Other values such as 5
    // or -1 add nothing, yet Any() is still true because it follows only the switches.
    const Case cases[] = {
        {false, false, false, false, 1, 1, ""},
        {true, false, false, false, 0, 0, " and (date_order between '01.12.2026' and '31.12.2026')"},
        {false, true, false, false, 0, 0, " and (date_complite between '05.01.2027' and '09.01.2027')"},
        {false, false, true, false, 1, 0, " and  status_order=1"},
        {false, false, true, false, 7, 0, " and  status_order=7"},
        {false, false, true, false, -1, 0, " and  status_order=-1"},
        {false, false, false, true, 0, 0, " and summa_opl=0"},
        {false, false, false, true, 0, 1, " and summa_opl>0 and summa_opl<summa_order"},
        {false, false, false, true, 0, 2, " and summa_opl=summa_order"},
        {false, false, false, true, 0, 5, ""},
        {false, false, false, true, 0, -1, ""},
        {true, true, true, true, 2, 2,
         " and (date_order between '01.12.2026' and '31.12.2026') and (date_complite between '05.01.2027' and "
         "'09.01.2027') and  status_order=2 and summa_opl=summa_order"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of base, so the switches of one case never leak into
        // the next.
        TOrderFilter f = base;
        f.ByOrderDate = c.order;
        f.ByCompletionDate = c.completion;
        f.ByStatus = c.status;
        f.ByPayment = c.payment;
        f.StatusValue = c.statusValue;
        f.PaymentValue = c.paymentValue;
        EXPECT_EQ(f.Condition(), c.condition);
        EXPECT_EQ(f.Any(), c.order || c.completion || c.status || c.payment);
    }
}

// Column 7 of the register grid holds the note, and the tests below write the order date or the
// payment state into it to tell rows apart.
class FilteredRegister : public OrdersTest {
protected:
    // The notes of the listed orders.
    static std::vector<std::string> notes(TfrmOrders* form) { return gridColumn(form, 7); }
};

TEST_F(FilteredRegister, DateBoundsAreInclusiveAndTheCaptionSaysAFilterIsOn)
{
    const int client = addClient("Иванов");
    const char* dates[] = {"2026-11-30", "2026-12-01", "2026-12-15", "2026-12-31", "2027-01-01"};
    for (const char* date : dates) {
        addOrder("code_client, date_order, prim, summa_opl, summa_order",
                 std::to_string(client) + ", '" + date + "', '" + date + "', 0, 0");
    }
    // Sorting by code is set so the listed notes come in insertion order and ElementsAre can
    // compare them in sequence.
    setSetting("Сортировка", "Заказы", " order by code_order");
    auto* form = TMdiChild::open<TfrmOrders>();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Заказы"));
    EXPECT_EQ(notes(form).size(), 5u);

    // Both bounds are inclusive, so orders dated exactly 01.12.2026 and 31.12.2026 are kept, while
    // the days just outside are dropped.
    setSetting("Фильтр заказов", "Дата заказа", "1");
    setSetting("Фильтр заказов", "Дата заказа с", "01.12.2026");
    setSetting("Фильтр заказов", "Дата заказа по", "31.12.2026");
    form->RefreshOrders();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Заказы (фильтр)"));
    EXPECT_THAT(notes(form), ElementsAre("2026-12-01", "2026-12-15", "2026-12-31"));

    // Reversed bounds are not swapped: the between clause matches nothing and the list is empty.
    setSetting("Фильтр заказов", "Дата заказа с", "31.12.2026");
    setSetting("Фильтр заказов", "Дата заказа по", "01.12.2026");
    form->RefreshOrders();
    EXPECT_THAT(notes(form), ElementsAre());

    // a payment value that filters nothing still counts as a filter
    setSetting("Фильтр заказов", "Дата заказа", "0");
    setSetting("Фильтр заказов", "Оплата", "1");
    setSetting("Фильтр заказов", "Значение оплаты", "5");
    form->RefreshOrders();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Заказы (фильтр)"));
    // With value 5 the condition is empty, so all five orders show, yet the caption still carries
    // the filter mark.
    EXPECT_EQ(notes(form).size(), 5u);
}

TEST_F(FilteredRegister, PaymentStatesSplitTheOrders)
{
    const int client = addClient("Иванов");
    addOrder("code_client, prim, summa_opl, summa_order", std::to_string(client) + ", 'ничего', 0, 100");
    addOrder("code_client, prim, summa_opl, summa_order", std::to_string(client) + ", 'часть', 50, 100");
    addOrder("code_client, prim, summa_opl, summa_order", std::to_string(client) + ", 'всё', 100, 100");
    setSetting("Сортировка", "Заказы", " order by code_order");
    // The payment switch is on before the form opens, so each loop pass only changes the value and
    // refreshes. Values 0, 1 and 2 then pick the unpaid, the half-paid (50 of 100) and the fully
    // paid order.
    setSetting("Фильтр заказов", "Оплата", "1");
    auto* form = TMdiChild::open<TfrmOrders>();
    const char* expected[] = {"ничего", "часть", "всё"};
    for (int payment = 0; payment < 3; ++payment) {
        setSetting("Фильтр заказов", "Значение оплаты", std::to_string(payment));
        form->RefreshOrders();
        EXPECT_THAT(notes(form), ElementsAre(expected[payment]));
    }
}

using FilterDialog = OrdersTest;

// With no stored filter section, every switch is off and every date picker shows 15.06.2026, the
// day these tests treat as today.
TEST_F(FilterDialog, WithoutTheSectionEverythingIsOffAndToday)
{
    auto* form = TMdiChild::open<TfrmOrders>();
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog, frmOrderFilter);
        TfrmOrderFilter& f = *frmOrderFilter;
        for (QCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4}) {
            EXPECT_FALSE(box->isChecked());
        }
        for (QDateEdit* picker : {f.DateTimePicker1, f.DateTimePicker2, f.DateTimePicker3, f.DateTimePicker4}) {
            EXPECT_EQ(picker->date(), QDate(2026, 6, 15));
            EXPECT_FALSE(picker->isEnabled());
        }
        EXPECT_EQ(f.RadioItems1->checkedId(), 0);
        EXPECT_EQ(f.RadioItems2->checkedId(), 0);
        // a switched-off part is greyed with its group, title and all
        for (QGroupBox* group : {f.GroupBox1, f.GroupBox2, f.RadioGroup1, f.RadioGroup2}) {
            EXPECT_FALSE(group->isEnabled()) << group->title().toStdString();
        }
        // Ticking a switch enables only its own part. The status box enables its option group, and
        // the order-date box enables GroupBox1 with its picker while the completion group stays
        // greyed.
        f.CheckBox3->click();
        EXPECT_TRUE(f.RadioGroup1->isEnabled());
        f.CheckBox1->click();
        EXPECT_TRUE(f.GroupBox1->isEnabled());
        EXPECT_TRUE(f.DateTimePicker2->isEnabled());
        EXPECT_FALSE(f.GroupBox2->isEnabled());
        // Button2 closes the dialog without storing, so the status key is still unset afterwards.
        f.Button2->click();
    });
    form->FilterClick();
    EXPECT_EQ(setting("Фильтр заказов", "Статус"), "");
}

TEST_F(FilterDialog, OkStoresAllTenKeysAndRefreshesCancelStoresNothing)
{
    const int client = addClient("Иванов");
    addOrder("code_client, status_order", std::to_string(client) + ", 0");
    const int inWork = addOrder("code_client, status_order", std::to_string(client) + ", 1");
    // Out-of-range stored values are brought into range when the dialog opens: payment 5 selects
    // the last item, and status -7 selects no item at all.
    setSetting("Фильтр заказов", "Значение оплаты", "5");
    setSetting("Фильтр заказов", "Значение статуса", "-7");
    auto* form = TMdiChild::open<TfrmOrders>();
    ASSERT_EQ(gridColumn(form, 0).size(), 2u);

    whenModal([](QWidget*) {
        TfrmOrderFilter& f = *frmOrderFilter;
        EXPECT_EQ(f.RadioItems2->checkedId(), 2);    // above 2: the last item
        EXPECT_EQ(f.RadioItems1->checkedId(), -1);   // below 0: none
        f.CheckBox3->click();
        f.RadioItems1->button(1)->click();
        f.DateTimePicker1->setDate(QDate(2026, 1, 2));
        f.Button2->click();
    });
    // A third order is added before the cancelled dialog, so a refresh would list three rows. Two
    // rows prove that Cancel did not refresh.
    addOrder("code_client, status_order", std::to_string(client) + ", 2");
    form->FilterClick();
    EXPECT_EQ(setting("Фильтр заказов", "Статус"), "");
    EXPECT_EQ(gridColumn(form, 0).size(), 2u);   // not refreshed

    whenModal([](QWidget*) {
        TfrmOrderFilter& f = *frmOrderFilter;
        // The reopened dialog reads the stored settings again, so the edits made before Cancel are
        // gone.
        EXPECT_FALSE(f.CheckBox3->isChecked());   // Cancel's edits are gone
        EXPECT_EQ(f.DateTimePicker1->date(), QDate(2026, 6, 15));
        f.CheckBox3->click();
        f.RadioItems1->button(1)->click();
        // Button1 confirms, so all ten keys are written and the register is refreshed.
        f.Button1->click();
    });
    form->FilterClick();
    const std::vector<std::string> stored = {
        setting("Фильтр заказов", "Дата заказа"),        setting("Фильтр заказов", "Дата выполнения"),
        setting("Фильтр заказов", "Статус"),             setting("Фильтр заказов", "Оплата"),
        setting("Фильтр заказов", "Дата заказа с"),      setting("Фильтр заказов", "Дата заказа по"),
        setting("Фильтр заказов", "Дата выполнения с"),  setting("Фильтр заказов", "Дата выполнения по"),
        setting("Фильтр заказов", "Значение статуса"),   setting("Фильтр заказов", "Значение оплаты")};
    // Switches are stored as "0"/"1" and dates as dd.MM.yyyy. The payment value is stored as "2",
    // the item the dialog chose for the stored 5, even though its switch is off.
    EXPECT_THAT(stored, ElementsAre("0", "0", "1", "0", "15.06.2026", "15.06.2026", "15.06.2026", "15.06.2026", "1",
                                    "2"));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Заказы (фильтр)"));
    // Only the status-1 order matches, and the status-2 order added later is excluded.
    EXPECT_THAT(gridColumn(form, 0), ElementsAre(utf8(OrderNumberText(inWork))));
}

TEST_F(FilterDialog, EachOptionGroupHoldsOneChoiceAndTheDatesHaveTheirCalendar)
{
    // Both option groups are switched on beforehand so their items are enabled and can be clicked.
    setSetting("Фильтр заказов", "Статус", "1");
    setSetting("Фильтр заказов", "Оплата", "1");
    auto* form = TMdiChild::open<TfrmOrders>();
    whenModal([](QWidget*) {
        TfrmOrderFilter& f = *frmOrderFilter;
        for (QDateEdit* picker : {f.DateTimePicker1, f.DateTimePicker2, f.DateTimePicker3, f.DateTimePicker4}) {
            EXPECT_TRUE(picker->calendarPopup());
        }
        for (QButtonGroup* group : {f.RadioItems1, f.RadioItems2}) {
            // The sequence goes down and then jumps back to 2, so each click must uncheck
            // whichever item was checked before, in either direction.
            for (int item : {2, 1, 0, 2}) {
                group->button(item)->click();
                std::vector<int> checked;
                for (QAbstractButton* button : group->buttons()) {
                    if (button->isChecked()) checked.push_back(group->id(button));
                }
                EXPECT_THAT(checked, ElementsAre(item));
            }
        }
        f.Button1->click();
    });
    form->FilterClick();
    // The last click in each group, item 2, is what OK stores.
    EXPECT_EQ(setting("Фильтр заказов", "Значение статуса"), "2");
    EXPECT_EQ(setting("Фильтр заказов", "Значение оплаты"), "2");
}

} // namespace
