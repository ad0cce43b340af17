// How an order row reads and looks: number, status and credit texts, colours.

#include "orders/order_display.h"
#include "support/rus.h"

#include <gtest/gtest.h>

namespace {

// Number texts are zero-padded to six digits with the minus sign ahead of the padding, and longer
// numbers are not cut, so 1234567 stays whole. Status texts exist only for 0, 1 and 2, and only 1
// has a credit text.
TEST(OrderDisplay, TextsOfTheNumberTheStatusAndTheCredit)
{
    struct Case {
        db::Value value;
        const char* number;
        const char* status;
        const char* credit;
    };
    const Case cases[] = {
        {db::Value::integer(0), "000000", "Ожидание", ""},
        {db::Value::integer(1), "000001", "В работе", "Кредит"},
        {db::Value::integer(2), "000002", "Завершен", ""},
        {db::Value::integer(5), "000005", "", ""},
        {db::Value::integer(-1), "-000001", "", ""},
        {db::Value::integer(123), "000123", "", ""},
        {db::Value::integer(1234567), "1234567", "", ""},
        {db::Value(), "", "Ожидание", ""},   // a NULL status reads as 0
    };
    // The same value goes through all three texts, so the NULL row checks that the number text is
    // empty while the status still reads as 0.
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(OrderNumberText(c.value)), c.number);
        EXPECT_EQ(utf8(OrderStatusText(c.value)), c.status);
        EXPECT_EQ(utf8(CreditText(c.value)), c.credit);
    }
}

// Finished orders (status 2) are always Normal. Any other status, 5 included, is Overdue once the
// completion date is before today, and Waiting on or after it, or when there is no date.
TEST(OrderDisplay, UnfinishedOrdersAreYellowAndRedOnceOverdue)
{
    const TDateRec today{15, 6, 2026};
    const db::Value yesterday = db::Value::date({14, 6, 2026});
    const db::Value due = db::Value::date(today);
    const db::Value tomorrow = db::Value::date({16, 6, 2026});
    const db::Value longAgo = db::Value::date({31, 12, 2025});
    struct Case {
        int status;
        db::Value completion;
        TOrderColour colour;
    };
    const Case cases[] = {
        {2, yesterday, TOrderColour::Normal},
        {2, tomorrow, TOrderColour::Normal},
        {0, yesterday, TOrderColour::Overdue},
        {1, longAgo, TOrderColour::Overdue},
        {0, due, TOrderColour::Waiting},
        {1, tomorrow, TOrderColour::Waiting},
        {5, yesterday, TOrderColour::Overdue},
        {0, db::Value(), TOrderColour::Waiting},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderColour(db::Value::integer(c.status), c.completion, today), c.colour) << c.status;
    // This row runs outside the table because the cases build their status with db::Value::integer
    // and cannot hold NULL.
    EXPECT_EQ(OrderColour(db::Value(), yesterday, today), TOrderColour::Overdue);   // NULL status is 0
}

} // namespace
