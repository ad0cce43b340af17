// The number and date forms that windows and documents show and read, pinned
// case by case: every text here is one the program shows or accepts today.

#include "text/exact_decimal.h"
#include "text/number_text.h"
#include "text/russian_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The largest finite double, the smallest normal double and the smallest subnormal one are the
// ends the formatting and reading cases probe.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kDenorm = std::numeric_limits<double>::denorm_min();
// NaN and the infinities are written NAN, INF and -INF and are never read back.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// "_" stands for the non-breaking space (byte 0xA0) in expected texts.
std::string nbsp(std::string text)
{
    for (char& c : text)
        if (c == '_') c = '\xA0';
    return text;
}

// formatFloat writes at most 15 significant digits with a decimal comma and no trailing zeros, and
// -0 as 0. It uses the plain form from 0,00001 up to 15 integer digits and the mantissa-E-exponent
// form otherwise. Rounding to 15 digits is why 0.1 + 0.2 shows as 0,3 and 1/3 as fifteen threes.
TEST(NumberForms, GeneralNumberForm)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {2, "2"},
        {-3.25, "-3,25"},
        {1234.5678, "1234,5678"},
        {0.0001, "0,0001"},
        {0.5, "0,5"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"},
        {0.30000000000000004, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {-2.0 / 3, "-0,666666666666667"},
        {100.1, "100,1"},
        {12345678.9, "12345678,9"},
        {1.005, "1,005"},
        {-1234.565, "-1234,565"},
        {0.00001, "0,00001"},
        {-0.00001, "-0,00001"},
        {0.0000123, "0,0000123"},
        {9.99999999999999e-6, "9,99999999999999E-6"},
        {9.999999999999995e-6, "0,00001"},     // rounded up across the boundary of the plain form
        {0.000099999999999999995, "0,0001"},
        {0.000001, "1E-6"},
        {-0.000001, "-1E-6"},
        {1.5e-7, "1,5E-7"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.5, "1E15"},           // the 15th digit rounds up into a 16th integer digit
        {99999999999999.95, "100000000000000"},
        {1e15, "1E15"},
        {-1e15, "-1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {9007199254740993.0, "9,00719925474099E15"},
        {4503599627370496.5, "4,5035996273705E15"},
        {12345678901234567890.0, "1,23456789012346E19"},
        {0.1234567890123455, "0,123456789012345"},
        {1.000000000000005, "1,00000000000001"},
        {123456.7890123456789, "123456,789012346"},
        {1e20, "1E20"},
        {1e100, "1E100"},
        {-1e100, "-1E100"},
        {1e-100, "1E-100"},
        {kMax, "1,79769313486232E308"},
        {-kMax, "-1,79769313486232E308"},
        {kMin, "2,2250738585072E-308"},
        {kDenorm, "4,94065645841247E-324"},
        {-kDenorm, "-4,94065645841247E-324"},
        {kNaN, "NAN"},
        {kInf, "INF"},
        {-kInf, "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rusfmt::formatFloat(c.value), c.text) << c.text;
        // the shown text reads back as a number that is shown the same
        if (std::isfinite(c.value) && std::fabs(c.value) < 1e308) {
            // Reached only for finite values below 1e308: the 15-digit text of kMax,
            // 1,79769313486232E308, lies above the largest double and could not be read back.
            const std::optional<double> back = rusfmt::parseFloat(c.text);
            ASSERT_TRUE(back.has_value()) << c.text;
            // This compares texts, not values: 0.1 + 0.2 reads back as the double nearest 0.3,
            // which again shows as 0,3.
            EXPECT_EQ(rusfmt::formatFloat(*back), c.text);
        }
    }
}

// parseFloat accepts an optional sign, digits with at most one comma and at least one digit, and
// an optional e or E exponent with its own sign and digits. Ordinary spaces around the number are
// allowed; tabs and byte 0xA0 are not. The exact value is rounded to the nearest double, ties to
// even, and a result that would overflow, or round to zero from a nonzero text, gives nullopt.
TEST(NumberForms, TypedNumbersReadAsTheNearestDouble)
{
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"+0", 0.0},
        {"-0,0", -0.0},
        {"-0000,00E-5", -0.0},
        {"00", 0.0},
        {"1,5", 1.5},
        {" 1,5 ", 1.5},
        {"  -3,25", -3.25},
        {",5", 0.5},
        {"5,", 5.0},
        {"-,5", -0.5},
        {"+,5", 0.5},
        {"0012,3400", 12.34},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1e+5", 1e5},
        {"1E-5", 1e-5},
        {"1,5e-7", 1.5e-7},
        {"0,1", 0.1},
        {"0,30000000000000004", 0.30000000000000004},
        {"0,000000000000000000000000000000001", 1e-33},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"9007199254740993", 9007199254740992.0},              // a tie: to the even mantissa
        {"9007199254740993,0000001", 9007199254740994.0},
        {"1e308", 1e308},
        {"1,7976931348623157e308", kMax},
        {"1,797693134862315807e308", kMax},
        {"1e-308", 1e-308},
        {"2,2250738585072014e-308", kMin},
        {"4,9e-324", kDenorm},
        {"2,5e-324", kDenorm},
        {"0E99999999999", 0.0},
        {std::string("1") + std::string(1000, '0') + "E-1000", 1.0},
        // beyond the range of a double
        {"1,8e308", std::nullopt},
        {"1e309", std::nullopt},
        {"-1e309", std::nullopt},
        {"2,4e-324", std::nullopt},
        {"1e-324", std::nullopt},
        {"1e-400", std::nullopt},
        {"1E99999999999", std::nullopt},
        {"1E-99999999999", std::nullopt},
        {std::string(400, '9'), std::nullopt},
        {std::string("0,") + std::string(399, '0') + "1", std::nullopt},
        // no number of the syntax
        {"1.5", std::nullopt},
        {"\t1", std::nullopt},
        {"1\t", std::nullopt},
        {"\xA0" "1", std::nullopt},
        {",", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1e-", std::nullopt},
        {"1,5E", std::nullopt},
        {"e5", std::nullopt},
        {",e5", std::nullopt},
        {"1 000", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,5E5,", std::nullopt},
        {"1,5 E5", std::nullopt},
        {"1, 5", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"INF", std::nullopt},
        {"nan", std::nullopt},
        {"NAN", std::nullopt},
        {"12,5\xF0", std::nullopt},
    };
    for (const auto& c : cases) {
        // Some texts run to hundreds of characters, so messages show only their first 40.
        const std::string shown = c.text.substr(0, 40);
        // 9007199254740993 is 2^53 + 1, exactly halfway between the doubles 2^53 and 2^53 + 2, so
        // the tie goes to 2^53, which has the even mantissa. The extra ,0000001 puts the text
        // above halfway, and it rounds up.
        const std::optional<double> value = rusfmt::parseFloat(c.text);
        // 2,5e-324 lies above half of kDenorm (about 2,47e-324) and rounds up to it. 2,4e-324 lies
        // below and would round to zero, which counts as out of range.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << shown;
        if (value) {
            // Comparing bit patterns tells -0.0 from 0.0, which == treats as equal, so "-0" must
            // keep its sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*c.value)) << shown;
        }
    }
}

// parseInt reads an int32 with at most one sign and with spaces only in front: " 17" is accepted
// but "17 " is not, unlike parseFloat, which allows spaces on both sides.
TEST(NumberForms, WholeNumbers)
{
    const struct {
        const char* text;
        // The lowest value is written -2147483647 - 1 because the literal 2147483648 is not an
        // int, so negating it would not give an int.
        std::optional<std::int32_t> value;
    } typed[] = {
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"17", 17},
        {" 17", 17},
        {"  17", 17},
        {"+17", 17},
        {"-17", -17},
        {"007", 7},
        {"-007", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"17 ", std::nullopt},
        {"+-17", std::nullopt},
        {"-+17", std::nullopt},
        {"--1", std::nullopt},
        {"++1", std::nullopt},
        {"+ 5", std::nullopt},
        {"1e3", std::nullopt},
        {"1,0", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1A", std::nullopt},
        {"1 2", std::nullopt},
        {"\t5", std::nullopt},
        {"\xA0" "5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
    };
    // A value one past either end of int32 gives nullopt rather than wrapping.
    for (const auto& c : typed) EXPECT_EQ(rusfmt::parseInt(c.text), c.value) << c.text;

    const struct {
        std::int64_t value;
        const char* text;
    } shown[] = {
        {0, "0"},
        {-1, "-1"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    // formatInt covers the whole int64 range and does not group thousands.
    for (const auto& c : shown) EXPECT_EQ(rusfmt::formatInt(c.value), c.text) << c.text;
}

// floatFromText and intFromText return what the parsers accept and otherwise throw
// std::runtime_error. The message quotes the text exactly as given, without escaping: a lone quote
// gives three quotes, and byte 0xFF passes through raw.
TEST(NumberForms, ConversionErrorsNameTheText)
{
    // Spaces around the float and a sign on the integer are accepted here just as the parsers
    // accept them.
    EXPECT_EQ(rusfmt::floatFromText(" 1,5 "), 1.5);
    EXPECT_EQ(rusfmt::intFromText("-17"), -17);
    // Returns the exception text, or "no error" when the call does not throw, so both outcomes
    // compare as strings.
    const auto message = [](auto convert, const std::string& text) {
        try {
            convert(text);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const struct {
        const char* text;
        const char* asFloat;
        const char* asInt;
    } cases[] = {
        {"1.5", "'1.5' is not a valid floating point value", "'1.5' is not a valid integer value"},
        {"", "'' is not a valid floating point value", "'' is not a valid integer value"},
        {" ", "' ' is not a valid floating point value", "' ' is not a valid integer value"},
        {"'", "''' is not a valid floating point value", "''' is not a valid integer value"},
        {"\xFF", "'\xFF' is not a valid floating point value", "'\xFF' is not a valid integer value"},
        {"1,5 x", "'1,5 x' is not a valid floating point value", "'1,5 x' is not a valid integer value"},
        {"12,5", "no error", "'12,5' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message(rusfmt::floatFromText, c.text), c.asFloat);
        EXPECT_EQ(message(rusfmt::intFromText, c.text), c.asInt);
    }
}

// readExact keeps the typed digits as a string whose value is digits × 10^exponent. Leading zeros
// are dropped, trailing zeros of the fraction are kept, and zero becomes empty digits with
// exponent 0 and no sign. For example, "0012,3400" gives 123400 × 10^-4, "-1,5e-2" gives -15 ×
// 10^-3, and "0,0001E4" gives 1 × 10^(-4+4).
TEST(NumberForms, TheExactNumberKeepsEveryDigitTyped)
{
    const struct {
        const char* text;
        std::optional<decimal::ExactNumber> number;
    } cases[] = {
        {"0", decimal::ExactNumber{false, "", 0}},
        {"-0", decimal::ExactNumber{false, "", 0}},
        {"-0000,00E-5", decimal::ExactNumber{false, "", 0}},
        {"0012,3400", decimal::ExactNumber{false, "123400", -4}},
        {"1E3", decimal::ExactNumber{false, "1", 3}},
        {"-1,5e-2", decimal::ExactNumber{true, "15", -3}},
        {",5", decimal::ExactNumber{false, "5", -1}},
        {"5,", decimal::ExactNumber{false, "5", 0}},
        {"0,0001E4", decimal::ExactNumber{false, "1", 0}},
        {"+12E+3", decimal::ExactNumber{false, "12", 3}},
        {"1e99999999999", decimal::ExactNumber{false, "1", 999999}},   // the exponent stops growing
        {"1,5E", std::nullopt},
        {"12.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<decimal::ExactNumber> number = decimal::readExact(c.text);
        // A text outside the number syntax gives nullopt, as it does with parseFloat.
        ASSERT_EQ(number.has_value(), c.number.has_value()) << c.text;
        if (!number)
            continue;
        EXPECT_EQ(number->negative, c.number->negative) << c.text;
        EXPECT_EQ(number->digits, c.number->digits) << c.text;
        EXPECT_EQ(number->exponent, c.number->exponent) << c.text;
    }
}

// A scaled decimal taken to other decimals, at the ends of both scales and
// of 64 bits: every scale from 0 to 36 gives the exact or rounded value, or
// std::range_error when that does not fit; scales outside it are refused.
TEST(NumberForms, RescaleAtTheEndsOfTheScalesAndOf64Bits)
{
    // int64 ends at about 9,22 × 10^18: 9 times 10^18 fits, but 10 times 10^18 or 1 times 10^19
    // does not, hence the range_error rows.
    constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMinUnits = std::numeric_limits<std::int64_t>::min();
    // The two tie rules differ only on exact halves. 5 × 10^18 at scale 19 is 0,5, which gives 0
    // to even and 1 away from zero; one unit more gives 1 to even as well.
    constexpr auto kAway = decimal::Ties::AwayFromZero;
    // kMinUnits taken from scale 36 to 17 is about -0,92 and rounds to -1; taken to scale 16 it is
    // about -0,092 and rounds to 0.
    constexpr auto kEven = decimal::Ties::ToEven;
    const struct {
        // value counts units of 10^-from and the result counts units of 10^-to; going to fewer
        // decimals rounds to nearest, with ties settled by the tie rule. {-250, 36, 34} is -2,5
        // units, which becomes -2 to even and -3 away from zero.
        std::int64_t value;
        int from, to;
        decimal::Ties ties;
        std::optional<std::int64_t> result;   // nullopt: std::range_error
    } cases[] = {
        {0, 0, 36, kEven, 0},
        {0, 36, 0, kEven, 0},
        {1, 0, 18, kEven, 1000000000000000000},
        {9, 0, 18, kEven, 9000000000000000000},
        {10, 0, 18, kEven, std::nullopt},
        {-9, 0, 18, kEven, -9000000000000000000},
        {1, 0, 19, kEven, std::nullopt},
        {-1, 0, 19, kEven, std::nullopt},
        {1, 0, 20, kEven, std::nullopt},
        {kMaxUnits, 0, 20, kEven, std::nullopt},
        {kMinUnits, 0, 20, kEven, std::nullopt},
        {kMaxUnits, 0, 36, kEven, std::nullopt},
        {kMinUnits, 0, 36, kEven, std::nullopt},
        {-1, 16, 36, kEven, std::nullopt},
        {922337203685477580, 0, 1, kEven, 9223372036854775800},
        {922337203685477581, 0, 1, kEven, std::nullopt},
        {-922337203685477580, 5, 6, kEven, -9223372036854775800},
        {-922337203685477581, 5, 6, kEven, std::nullopt},
        {kMaxUnits, 36, 36, kEven, kMaxUnits},
        {kMinUnits, 0, 0, kEven, kMinUnits},
        {kMaxUnits, 18, 0, kEven, 9},
        {kMinUnits, 18, 0, kEven, -9},
        {kMinUnits, 19, 0, kEven, -1},
        {kMaxUnits, 36, 0, kEven, 0},
        {kMinUnits, 36, 17, kEven, -1},
        {kMinUnits, 36, 16, kAway, 0},
        {5000000000000000000, 19, 0, kEven, 0},
        {5000000000000000000, 19, 0, kAway, 1},
        {-5000000000000000000, 19, 0, kAway, -1},
        {5000000000000000001, 19, 0, kEven, 1},
        {-250, 36, 34, kEven, -2},
        {-250, 36, 34, kAway, -3},
        {1, 37, 0, kEven, std::nullopt},
        {1, 0, 37, kEven, std::nullopt},
        {1, -1, 0, kEven, std::nullopt},
        {1, 0, -1, kEven, std::nullopt},
    };
    for (const auto& c : cases) {
        // One expectation line serves every row, so the trace names the row in any failure.
        SCOPED_TRACE(testing::Message() << c.value << " from " << c.from << " to " << c.to);
        if (c.result) {
            EXPECT_EQ(decimal::rescale(c.value, c.from, c.to, c.ties), *c.result);
        } else {
            // A scale below 0 or above 36 is refused with the same exception as an overflow.
            EXPECT_THROW(decimal::rescale(c.value, c.from, c.to, c.ties), std::range_error);
        }
    }
}

// The point form of the formula language and the documents' grouped form of
// the same digits.
TEST(NumberForms, FixedDecimals)
{
    // FormatFixed writes a decimal point with no grouping; formatNumber writes a decimal comma and
    // splits thousands with byte 0xA0. Both first cut the value to 18 significant digits, then
    // round to the given number of decimals with ties away from zero, and a result of zero drops
    // its sign.
    const struct {
        double value;
        int decimals;
        const char* point;
        const char* grouped;   // "_" for the non-breaking space
    } cases[] = {
        {0, 0, "0", "0"},
        {0, 2, "0.00", "0,00"},
        {-0.0, 2, "0.00", "0,00"},
        {-0.0, 0, "0", "0"},
        {-0.001, 2, "0.00", "0,00"},           // zero has no sign
        {0.5, 0, "1", "1"},                    // ties away from zero
        {1.5, 0, "2", "2"},
        {2.5, 0, "3", "3"},
        {-0.5, 0, "-1", "-1"},
        {-2.5, 0, "-3", "-3"},
        {0.125, 2, "0.13", "0,13"},
        {1.005, 2, "1.00", "1,00"},            // the double lies below 1.005
        {2.675, 2, "2.67", "2,67"},
        {0.005, 2, "0.01", "0,01"},            // the double lies above 0.005
        {-0.005, 2, "-0.01", "-0,01"},
        {0.0049, 2, "0.00", "0,00"},
        {0.045, 2, "0.04", "0,04"},
        {1.45, 1, "1.4", "1,4"},
        {8.345, 2, "8.35", "8,35"},
        {99.995, 2, "100.00", "100,00"},
        {-99.995, 2, "-100.00", "-100,00"},
        {999.995, 2, "1000.00", "1_000,00"},   // a carry into the thousands
        {999999.995, 2, "999999.99", "999_999,99"},
        {-1234.565, 2, "-1234.57", "-1_234,57"},
        {1234567.891, 2, "1234567.89", "1_234_567,89"},
        {110000, 0, "110000", "110_000"},
        {123, 0, "123", "123"},
        {123.456, 5, "123.45600", "123,45600"},
        {1e15 + 0.3, 2, "1000000000000000.25", "1_000_000_000_000_000,25"},
        {1e20, 2, "100000000000000000000.00", "100_000_000_000_000_000_000,00"},
        {-1e20, 0, "-100000000000000000000", "-100_000_000_000_000_000_000"},
        // cut to 18 significant digits first
        {123456789012345678.0, 0, "123456789012345680", "123_456_789_012_345_680"},
        {1234567890123456789.0, 2, "1234567890123456770.00", "1_234_567_890_123_456_770,00"},
        {12345678901234567890.0, 0, "12345678901234567200", "12_345_678_901_234_567_200"},
        {1.0 / 3, 20, "0.33333333333333331500", "0,33333333333333331500"},
        {2.0 / 3, 18, "0.666666666666666630", "0,666666666666666630"},
        {0.1, 25, "0.1000000000000000060000000", "0,1000000000000000060000000"},
        {0.1 + 0.2, 17, "0.30000000000000004", "0,30000000000000004"},
        {kMin, 2, "0.00", "0,00"},
        {kDenorm, 2, "0.00", "0,00"},
        {1e-300, 2, "0.00", "0,00"},
        {kNaN, 2, "NAN", "NAN"},
        {kInf, 2, "INF", "INF"},
        {-kInf, 0, "-INF", "-INF"},
    };
    // 1/3 at 20 decimals shows the cut: the double's exact value 0,333333333333333314829… becomes
    // 0,333333333333333315 at 18 digits and is then padded with zeros.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.point) << c.point;
        // 1e15 + 0.3 is the double 1000000000000000,25, and both forms show it exactly.
        EXPECT_EQ(rusfmt::formatNumber(c.value, c.decimals), nbsp(c.grouped)) << c.point;
    }

    // the largest doubles: 18 digits and then zeros
    const std::string max = "179769313486231571" + std::string(291, '0');
    // kMax has 309 integer digits: 18 significant ones followed by 291 zeros.
    EXPECT_EQ(FormatFixed(kMax, 0), max);
    EXPECT_EQ(FormatFixed(-kMax, 2), "-" + max + ".00");
    // The double nearest 1e300 lies just above it, so its 18th significant digit is 5.
    EXPECT_EQ(FormatFixed(1e300, 0), "10000000000000000" "5" + std::string(283, '0'));
    std::string groupedMax = "179";
    // 309 digits split evenly into threes, so after the first group, 179, each further three
    // digits get a 0xA0 in front.
    for (std::size_t k = 3; k < max.size(); k += 3) groupedMax += '\xA0' + max.substr(k, 3);
    EXPECT_EQ(rusfmt::formatNumber(kMax, 0), groupedMax);
    EXPECT_EQ(rusfmt::formatNumber(-kMax, 2), "-" + groupedMax + ",00");

    // extended precision
    const struct {
        // The long double overload makes the same 18-digit cut, so 123456789012345678901 shows as
        // 123456789012345679 followed by zeros.
        long double value;
        const char* point;
    } extended[] = {
        {0.1L, "0.10"}, {1.0L / 3, "0.33"}, {-2.5L, "-2.50"}, {0.125L, "0.13"}, {-0.0L, "0.00"},
        {123456789012345678901.0L, "123456789012345679000.00"}, {1e-4000L, "0.00"},
    };
    for (const auto& c : extended) EXPECT_EQ(FormatFixed(c.value, 2), c.point) << c.point;
    // 1e4000 is beyond any double, so only the long double overload can show it; the 18-digit cut
    // leaves a 1 followed by zeros.
    EXPECT_EQ(FormatFixed(1e4000L, 2), "1" + std::string(4000, '0') + ".00");
}

// formatDate pads the day and month to two digits and the year to four, and shows any date that is
// not in the calendar as 00.00.0000.
TEST(NumberForms, DatesAsDayMonthYear)
{
    const struct {
        TDateRec date;
        const char* text;
    } shown[] = {
        {{1, 1, 1}, "01.01.0001"},
        {{31, 12, 9999}, "31.12.9999"},
        {{29, 2, 2024}, "29.02.2024"},
        {{29, 2, 2000}, "29.02.2000"},
        {{5, 3, 2026}, "05.03.2026"},
        {{28, 2, 1900}, "28.02.1900"},
        {{1, 1, 1000}, "01.01.1000"},
        {{1, 1, 999}, "01.01.0999"},
        {{31, 12, 99}, "31.12.0099"},
        {{1, 1, 10}, "01.01.0010"},
        // no day of the calendar
        {{29, 2, 2023}, "00.00.0000"},
        {{29, 2, 1900}, "00.00.0000"},
        {{31, 4, 2024}, "00.00.0000"},
        {{32, 1, 2024}, "00.00.0000"},
        {{1, 13, 2024}, "00.00.0000"},
        {{0, 1, 2024}, "00.00.0000"},
        {{1, 0, 2024}, "00.00.0000"},
        {{-1, 1, 2024}, "00.00.0000"},
        {{1, 1, 0}, "00.00.0000"},
        {{0, 0, 0}, "00.00.0000"},
    };
    for (const auto& c : shown) EXPECT_EQ(rusfmt::formatDate(c.date), c.text) << c.text;

    // typed dates, read in the years 2026, 2075 and 50
    const struct {
        // A year of one or two digits becomes the year with those last two digits that lies from
        // 50 years before the current year to 49 after it. In 2026, 76 gives 1976 (-50) but 75
        // gives 2075 (+49); in year 50, 0 gives year 0, which is not in the calendar.
        const char* text;
        // parseDate reads day.month with an optional .year, at most four digits in each part, and
        // allows spaces around the whole text. Without a year it uses the current year, so 29.2
        // fails in 2026, 2075 and 50, none of which is a leap year.
        std::optional<TDateRec> in2026, in2075, in50;
    } typed[] = {
        {"5.3.2024", TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}},
        {"05.03.2024", TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}},
        {" 5.3.2024 ", TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}},
        {"0005.0003.2024", TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}, TDateRec{5, 3, 2024}},
        {"5.3", TDateRec{5, 3, 2026}, TDateRec{5, 3, 2075}, TDateRec{5, 3, 50}},
        {"28.2", TDateRec{28, 2, 2026}, TDateRec{28, 2, 2075}, TDateRec{28, 2, 50}},
        {"29.2", std::nullopt, std::nullopt, std::nullopt},
        // a year of one or two digits: within fifty years of the current one
        {"5.3.24", TDateRec{5, 3, 2024}, TDateRec{5, 3, 2124}, TDateRec{5, 3, 24}},
        {"5.3.76", TDateRec{5, 3, 1976}, TDateRec{5, 3, 2076}, TDateRec{5, 3, 76}},
        {"5.3.75", TDateRec{5, 3, 2075}, TDateRec{5, 3, 2075}, TDateRec{5, 3, 75}},
        {"5.3.99", TDateRec{5, 3, 1999}, TDateRec{5, 3, 2099}, TDateRec{5, 3, 99}},
        {"5.3.50", TDateRec{5, 3, 2050}, TDateRec{5, 3, 2050}, TDateRec{5, 3, 50}},
        {"5.3.51", TDateRec{5, 3, 2051}, TDateRec{5, 3, 2051}, TDateRec{5, 3, 51}},
        {"5.3.0", TDateRec{5, 3, 2000}, TDateRec{5, 3, 2100}, std::nullopt},
        {"5.3.00", TDateRec{5, 3, 2000}, TDateRec{5, 3, 2100}, std::nullopt},
        {"1.1.1", TDateRec{1, 1, 2001}, TDateRec{1, 1, 2101}, TDateRec{1, 1, 1}},
        {"31.12.1", TDateRec{31, 12, 2001}, TDateRec{31, 12, 2101}, TDateRec{31, 12, 1}},
        // three or four digits: the year itself
        {"5.3.000", std::nullopt, std::nullopt, std::nullopt},
        {"5.3.0024", TDateRec{5, 3, 24}, TDateRec{5, 3, 24}, TDateRec{5, 3, 24}},
        {"31.12.9999", TDateRec{31, 12, 9999}, TDateRec{31, 12, 9999}, TDateRec{31, 12, 9999}},
        {"29.2.2024", TDateRec{29, 2, 2024}, TDateRec{29, 2, 2024}, TDateRec{29, 2, 2024}},
        {"29.2.2023", std::nullopt, std::nullopt, std::nullopt},
        {"31.4.2024", std::nullopt, std::nullopt, std::nullopt},
        {"0.1.2024", std::nullopt, std::nullopt, std::nullopt},
        {"1.0.2024", std::nullopt, std::nullopt, std::nullopt},
        {"1.1.10000", std::nullopt, std::nullopt, std::nullopt},
        {"5.3.20245", std::nullopt, std::nullopt, std::nullopt},
        {"00005.3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"5.3.2024.", std::nullopt, std::nullopt, std::nullopt},
        {"5..2024", std::nullopt, std::nullopt, std::nullopt},
        {".3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"5,3,2024", std::nullopt, std::nullopt, std::nullopt},
        {"5/3/2024", std::nullopt, std::nullopt, std::nullopt},
        {"+5.3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"5.-3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"5. 3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"\t5.3.2024", std::nullopt, std::nullopt, std::nullopt},
        {"a.b.c", std::nullopt, std::nullopt, std::nullopt},
        {"5", std::nullopt, std::nullopt, std::nullopt},
        {"5.", std::nullopt, std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt, std::nullopt},
    };
    // No == for TDateRec is declared here, so the lambda compares the optionals field by field.
    const auto same = [](const std::optional<TDateRec>& a, const std::optional<TDateRec>& b) {
        return a.has_value() == b.has_value()
            && (!a || (a->Day == b->Day && a->Month == b->Month && a->Year == b->Year));
    };
    // Each text is read with three current years, so one table shows that only short years depend
    // on the current year.
    for (const auto& c : typed) {
        EXPECT_TRUE(same(rusfmt::parseDate(c.text, 2026), c.in2026)) << c.text;
        EXPECT_TRUE(same(rusfmt::parseDate(c.text, 2075), c.in2075)) << c.text;
        EXPECT_TRUE(same(rusfmt::parseDate(c.text, 50), c.in50)) << c.text;
    }
}

} // namespace
