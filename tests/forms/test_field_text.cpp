/*
 * Checks the default display text of each kind of database value. A NULL shows as empty, a comma
 * is the decimal separator, and dates print as dd.MM.yyyy with a four-digit year. Extreme integers
 * and decimals print exactly; each case goes through defaultText and is compared as UTF-8 text.
 */
#include "forms/field_text.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FieldText, ValuesShowTheirDefaultText)
{
    struct Case {
        db::Value value;
        const char* text;
    };
    // decimal(n, s) is n with s decimal places, so decimal(150, 2) is 1.50, shown as "1,5" with
    // trailing zeros dropped, and decimal(10000, 2) shows as "100" with no comma. Reals keep 15
    // significant digits, so -2/3 gives "-0,666666666666667", and very small or very large reals
    // switch to E notation. A date that is no calendar day, such as 29 February 2023, shows as
    // zeros.
    const Case cases[] = {
        {db::Value(), ""},
        {db::Value::integer(-42), "-42"},
        {db::Value::decimal(150, 2), "1,5"},
        {db::Value::decimal(1234510, 2), "12345,1"},
        {db::Value::decimal(-13, 2), "-0,13"},
        {db::Value::decimal(10000, 2), "100"},
        {db::Value::decimal(-5, 4), "-0,0005"},
        {db::Value::decimal(0, 2), "0"},
        {db::Value::decimal(std::numeric_limits<std::int64_t>::min(), 2), "-92233720368547758,08"},
        {db::Value::real(0.1), "0,1"},
        {db::Value::date(TDateRec{5, 3, 2026}), "05.03.2026"},
        {db::Value::date(TDateRec{25, 11, 2024}), "25.11.2024"},
        {db::Value::date(TDateRec{31, 12, 999}), "31.12.0999"},
        {db::Value::text("Окно"_cp), "Окно"},
        {db::Value::text(""), ""},
        {db::Value::integer(0), "0"},
        {db::Value::integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {db::Value::integer(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {db::Value::decimal(7, 0), "7"},
        {db::Value::decimal(-7, 0), "-7"},
        {db::Value::decimal(10, 1), "1"},
        {db::Value::decimal(-1000, 3), "-1"},
        {db::Value::decimal(0, 18), "0"},
        {db::Value::decimal(5, 18), "0,000000000000000005"},
        {db::Value::decimal(-1, 18), "-0,000000000000000001"},
        {db::Value::decimal(std::numeric_limits<std::int64_t>::max(), 4), "922337203685477,5807"},
        {db::Value::decimal(std::numeric_limits<std::int64_t>::min(), 0), "-9223372036854775808"},
        {db::Value::real(-0.0), "0"},
        {db::Value::real(-2.0 / 3), "-0,666666666666667"},
        {db::Value::real(0.000001), "1E-6"},
        {db::Value::real(1e20), "1E20"},
        {db::Value::real(std::numeric_limits<double>::infinity()), "INF"},
        {db::Value::real(std::numeric_limits<double>::quiet_NaN()), "NAN"},
        {db::Value::date(TDateRec{1, 1, 1}), "01.01.0001"},
        {db::Value::date(TDateRec{31, 12, 9999}), "31.12.9999"},
        {db::Value::date(TDateRec{29, 2, 2024}), "29.02.2024"},
        {db::Value::date(TDateRec{29, 2, 2023}), "00.00.0000"},   // no day of the calendar
        {db::Value::date(TDateRec{0, 0, 0}), "00.00.0000"},
    };
    // All cases run in one loop, so a failure shows the expected and actual text but not which
    // case failed.
    for (const Case& c : cases)
        EXPECT_EQ(utf8(db::defaultText(c.value)), c.text);
}
