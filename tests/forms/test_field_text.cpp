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
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(db::defaultText(c.value)), c.text);
}
