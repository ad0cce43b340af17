/*
 * Table-driven checks of the calculator's number reading and fixed-point formatting: each case
 * feeds text to ReadCalcNumber, or a value and decimal count to FormatFixed, compares the outcome
 * and prints the input on failure.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumberText, ReadsOnlyTheLanguagesNumberSyntax)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12},      {".5", true, 0.5},   {"5.", true, 5},      {".", true, 0},
        {"-.", true, 0},       {"+7", true, 7},     {"1.5E-3", true, 0.0015}, {"2E+2", true, 200},
        {"1E", false, 0},      {"E5", false, 0},    {"1.2.3", false, 0},  {"", false, 0},
        {"INF", false, 0},     {"NAN", false, 0},   {"0X1A", false, 0},   {" 1", false, 0},
        {"1 ", false, 0},      {"1E5.", false, 0},  {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // Starting v at -1, a value no case expects, means a read that claims success but leaves v
        // alone is caught.
        double v = -1;
        EXPECT_EQ(ReadCalcNumber(c.text, v), c.ok) << c.text;
        // The value is checked only for accepted texts; nothing is asserted about v after a
        // rejection.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    double v = 0;
    // An exponent beyond double range is still accepted and gives infinity, and a tiny one gives
    // zero, rather than being rejected.
    ASSERT_TRUE(ReadCalcNumber("1E400", v));
    EXPECT_TRUE(std::isinf(v));
    ASSERT_TRUE(ReadCalcNumber("0.0001E-400", v));
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(ReadCalcNumber("0.1", v));
    // Exact equality checks that 0.1 reads as the same nearest double the literal gives.
    EXPECT_EQ(v, 0.1);
}

TEST(NumberText, FixedPointRoundsHalfAwayOn18Digits)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 0, "3"},          {-2.5, 0, "-3"},       {3.5, 0, "4"},          {0.125, 2, "0.13"},
        {2.675, 2, "2.67"},     {0.005, 2, "0.01"},    {0.004, 2, "0.00"},     {0, 3, "0.000"},
        {-0.001, 2, "0.00"},    {999.999, 2, "1000.00"}, {1e-300, 2, "0.00"},  {123.456, 5, "123.45600"},
        {1.0 / 3, 20, "0.33333333333333331500"},
    };
    // The cases show halves rounding away from zero (2.5 to 3, -2.5 to -3), 2.675 giving 2.67
    // because its double lies just below it, a negative that rounds to zero printed unsigned, and
    // at 20 decimals the digits past the 18th significant one printed as zeros.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(FormatFixed(INFINITY, 2), "INF");
    EXPECT_EQ(FormatFixed(-INFINITY, 2), "-INF");
    EXPECT_EQ(FormatFixed(NAN, 2), "NAN");
}
