/*
 * Checks SumToWords, which writes an amount as words for the whole units followed by two-digit
 * kopecks, and the helpers the tests reach directly. RusPlural picks one of three endings. The
 * hundreds, thousands, millions and milliards helpers each spell one group with its scale word.
 * KopecksToText writes the fraction with its word.
 */
#include "documents/sum_to_words.h"

#include "support/rus.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The contract's and the invoice's call.
std::string rubles(double amount)
{
    // Empty currency words with the third argument true give rubles and kopecks. The last argument
    // false keeps the first letter lower case.
    return utf8(SumToWords("", "", true, amount, false, false));
}

TEST(SumToWords, SpellsTheAmountsOfTheInvoiceAndTheContract)
{
    // Amounts under one ruble drop the ruble words entirely. Fractions of a kopeck are rounded:
    // 0.125 gives 12 and 0.375 gives 38.
    const std::pair<double, const char*> cases[] = {
        {1234.56, "одна тысяча двести тридцать четыре рубля 56 копеек"},
        {21, "двадцать один рубль 00 копеек"},
        {1001, "одна тысяча один рубль 00 копеек"},
        {1000, "одна тысяча рублей 00 копеек"},
        {2000000, "два миллиона рублей 00 копеек"},
        {1000000000, "один миллиард рублей 00 копеек"},
        {11, "одиннадцать рублей 00 копеек"},
        {1500.75, "одна тысяча пятьсот рублей 75 копеек"},
        {0.5, "50 копеек"},
        {0, "00 копеек"},
        {0.125, "12 копеек"},
        {0.375, "38 копеек"},
        {0.015, "01 копейка"},
        {-1234.50, "-50 копеек"},
        {999999999999.99, "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот "
                          "девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"},
        {512014003.02, "пятьсот двенадцать миллионов четырнадцать тысяч три рубля 02 копейки"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(rubles(amount), expected) << amount;
}

TEST(SumToWords, OwnCurrencyWordsGendersAndCapital)
{
    // Own words replace rubles and kopecks. With these arguments the fraction is spelled out and
    // the first letter is a capital.
    EXPECT_EQ(utf8(SumToWords("у.е."_cp, "цент"_cp, false, 2.21, true, true)), "Две у.е. двадцать один цент");
    EXPECT_EQ(utf8(SumToWords("", "", true, 1.01, false, true)), "Один рубль 01 копейка");
    // NaN and an amount too large to spell both give empty text, so the raw result is compared
    // without conversion.
    EXPECT_EQ(SumToWords("", "", true, std::numeric_limits<double>::quiet_NaN(), false, false), "");
    EXPECT_EQ(SumToWords("", "", true, 1e300, false, false), "");
}

TEST(SumToWords, PartsFollowTheirTables)
{
    const std::string s = "x", e1 = "1", e2 = "2", e5 = "5";
    // 101 takes e1 and 22 takes e2, while 111 and 12, in the teens, take e5. Every negative case
    // here takes e5.
    const std::pair<int, const char*> plural[] = {{111, "x5"}, {12, "x5"}, {101, "x1"}, {22, "x2"}, {0, "x5"},
                                                  {1, "x1"}, {-1, "x5"}, {-111, "x5"}};
    for (const auto& [n, expected] : plural) EXPECT_EQ(RusPlural(n, s, e1, e2, e5), expected) << n;
    const std::pair<int, const char*> hundreds[] = {{0, ""}, {10, "десять"}, {101, "сто один"}, {112, "сто двенадцать"},
                                                    {222, "двести двадцать два"}, {990, "девятьсот девяносто"},
                                                    {1000, ""}};
    for (const auto& [n, expected] : hundreds) EXPECT_EQ(utf8(HundredsToWords(n, true)), expected) << n;
    EXPECT_EQ(utf8(HundredsToWords(1, false)), "одна");
    EXPECT_EQ(utf8(HundredsToWords(2, false)), "две");
    EXPECT_EQ(utf8(ThousandsToWords(1)), "одна тысяча");
    EXPECT_EQ(utf8(ThousandsToWords(2)), "две тысячи");
    EXPECT_EQ(utf8(ThousandsToWords(5)), "пять тысяч");
    EXPECT_EQ(utf8(MillionsToWords(21)), "двадцать один миллион");
    EXPECT_EQ(utf8(MilliardsToWords(3)), "три миллиарда");
    EXPECT_EQ(ThousandsToWords(0), "");
    EXPECT_EQ(MillionsToWords(-2), "");
    const std::pair<int, const char*> kopecks[] = {{0, "00 копеек"}, {1, "01 копейка"}, {3, "03 копейки"},
                                                   {5, "05 копеек"}, {56, "56 копеек"}};
    for (const auto& [n, expected] : kopecks) EXPECT_EQ(utf8(KopecksToText(n)), expected) << n;
}

} // namespace
