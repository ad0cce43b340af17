/*
 * Pins the date helpers with tables of cases: day numbers both ways, stepping to the next day,
 * date and time texts, and month names. The file-local operator== and operator<< let EXPECT_EQ
 * compare and print TDateRec.
 */
#include "text/date_utils.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <limits>

static bool operator==(const TDateRec& a, const TDateRec& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}
static std::ostream& operator<<(std::ostream& os, const TDateRec& d)
{
    return os << d.Day << '.' << d.Month << '.' << d.Year;
}

TEST(DateUtils, DateToDays)
{
    // Fields at the int32 extremes must still give 0.
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    constexpr int32_t small = std::numeric_limits<int32_t>::min();
    // Day 0 is 30.12.1899, and the range runs from 1.1.1 (-693593) to 31.12.9999 (2958465); any
    // date outside the calendar also gives 0. 1900 is not a leap year, so 28.2.1900 is 60 and
    // 1.3.1900 is 61, while 29.2.2000 and 29.2.2024 exist.
    const std::pair<TDateRec, int64_t> cases[] = {
        {{1, 1, 1}, -693593}, {{31, 12, 9999}, 2958465}, {{30, 12, 1899}, 0},
        {{31, 12, 1899}, 1}, {{1, 1, 1900}, 2}, {{28, 2, 1900}, 60}, {{1, 3, 1900}, 61},
        {{29, 2, 2000}, 36585}, {{29, 2, 2024}, 45351}, {{5, 3, 2024}, 45356},
        {{29, 2, 1900}, 0}, {{31, 2, 2024}, 0}, {{31, 4, 2024}, 0}, {{0, 1, 2024}, 0},
        {{31, 6, 2024}, 0}, {{31, 9, 2024}, 0}, {{31, 11, 2024}, 0}, {{30, 11, 2024}, 45626},
        {{31, 10, 2024}, 45596}, {{12, 10, 2024}, 45577},
        {{1, 0, 2024}, 0}, {{1, 13, 2024}, 0}, {{1, 1, 0}, 0}, {{1, 1, 10000}, 0},
        {{big, big, big}, 0}, {{small, small, small}, 0}, {{1, small, 2024}, 0},
    };
    for (const auto& [date, days] : cases) EXPECT_EQ(DateRecToDays(date), days) << date;
}

TEST(DateUtils, DaysToDate)
{
    const std::pair<int64_t, TDateRec> cases[] = {
        {-693593, {1, 1, 1}}, {2958465, {31, 12, 9999}}, {0, {30, 12, 1899}},
        {60, {28, 2, 1900}}, {61, {1, 3, 1900}}, {45351, {29, 2, 2024}},
        {-693594, {}}, {2958466, {}},
        {std::numeric_limits<int64_t>::min(), {}}, {std::numeric_limits<int64_t>::max(), {}},
    };
    for (const auto& [days, date] : cases) {
        // Starting from 9.9.9 shows that a number outside the range sets all three fields to 0
        // instead of leaving them as they were.
        TDateRec d{9, 9, 9};
        DaysToDateRec(d, days);
        EXPECT_EQ(d, date) << days;
    }
}

// Every day of the range converts back to its number, and the next number is the next day.
TEST(DateUtils, EveryDayRoundTrips)
{
    TDateRec prev;
    DaysToDateRec(prev, -693593);
    // That is 3652058 steps; ASSERT stops at the first mismatch rather than reporting millions of
    // them.
    for (int64_t n = -693592; n <= 2958465; ++n) {
        TDateRec d, next;
        DaysToDateRec(d, n);
        NextDay(prev, next);
        ASSERT_EQ(next, d) << n;
        ASSERT_EQ(DateRecToDays(d), n) << d;
        prev = d;
    }
}

TEST(DateUtils, NextDay)
{
    // A date that is not in the calendar steps to 31.12.1899, the day after day 0, and the last
    // day steps to all zeros.
    const std::pair<TDateRec, TDateRec> cases[] = {
        {{31, 12, 2023}, {1, 1, 2024}}, {{28, 2, 2024}, {29, 2, 2024}}, {{28, 2, 1900}, {1, 3, 1900}},
        {{31, 2, 2024}, {31, 12, 1899}}, {{0, 0, 0}, {31, 12, 1899}}, {{31, 12, 9999}, {}},
    };
    for (const auto& [date, next] : cases) {
        TDateRec r{9, 9, 9};
        NextDay(date, r);
        EXPECT_EQ(r, next) << date;
    }
}

TEST(DateUtils, DateTexts)
{
    // The day is written as it is, the month padded to two digits and the year unpadded, so an
    // all-zero date prints 0.00.0.
    EXPECT_EQ(DateToText({5, 3, 2024}), "5.03.2024");
    EXPECT_EQ(DateToText({15, 12, 24}), "15.12.24");
    EXPECT_EQ(DateToText({10, 10, 2024}), "10.10.2024");
    EXPECT_EQ(DateToText({31, 1, 2025}), "31.01.2025");
    EXPECT_EQ(DateToText({9, 11, 999}), "9.11.999");
    EXPECT_EQ(DateToText({}), "0.00.0");

    const char* const names[] = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля",
                                 "августа", "сентября", "октября", "ноября", "декабря"};
    // Names are indexed from 1. They are stored in CP1251 and compared in UTF-8.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(utf8(GenitiveMonthNames[m]), names[m - 1]);

    EXPECT_EQ(utf8(DateToWords({5, 3, 2024})), "5 марта 2024 г.");
    EXPECT_EQ(utf8(DateToWords({10, 10, 2024})), "10 октября 2024 г.");
    EXPECT_EQ(utf8(DateToWords({31, 12, 2023})), "31 декабря 2023 г.");
    EXPECT_EQ(utf8(DateToWords({12, 11, 1999})), "12 ноября 1999 г.");
    // A month above 12 takes the last name, and one below 1 takes the first.
    EXPECT_EQ(utf8(DateToWords({1, 13, 2024})), "1 декабря 2024 г.");
    EXPECT_EQ(utf8(DateToWords({31, -5, 1999})), "31 января 1999 г.");
}

TEST(DateUtils, Times)
{
    struct Case { std::string s; TTimeRec t; };
    // Hour, minute and second are filled from the runs of digits in order, and anything else
    // separates them, so a minus sign or Russian letters act as separators and a fourth number is
    // ignored. Hour 25, minute 70 and an hour of eleven nines read as 0, while second 70 reads as
    // 59.
    const Case cases[] = {
        {"7:5", {7, 5, 0}},
        {"25:70:70", {0, 0, 59}},
        {"23:59:59", {23, 59, 59}},
        {"", {0, 0, 0}},
        {rus("в 12ч 30мин 15с 44"), {12, 30, 15}},
        {"99999999999:1:2", {0, 1, 2}},
        {"-3.-4", {3, 4, 0}},
    };
    for (const auto& c : cases) {
        TTimeRec t{9, 9, 9};
        StrToTimeRec(c.s, t);
        EXPECT_EQ(t.Hour, c.t.Hour) << utf8(c.s);
        EXPECT_EQ(t.Minute, c.t.Minute) << utf8(c.s);
        EXPECT_EQ(t.Second, c.t.Second) << utf8(c.s);
    }

    const TTimeRec t{5, 7, 9};
    // Minutes and seconds are padded to two digits; hours are not.
    EXPECT_EQ(utf8(TimeToText(t, true, true)), "5ч. 07мин. 09с.");
    EXPECT_EQ(utf8(TimeToText(t, true, false)), "5ч. 07мин.");
    EXPECT_EQ(TimeToText(t, false, true), "5:07.09");
    EXPECT_EQ(TimeToText(t, false, false), "5:07");
    EXPECT_EQ(TimeToText({25, 123, 45}, false, true), "1:12.45");
    EXPECT_EQ(TimeToText({0, 0, 0}, false, true), "0:00.00");
}
