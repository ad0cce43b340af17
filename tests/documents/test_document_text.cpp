// The number and date forms of the documents, the strict and lenient texts
// of database values, and the documents' arithmetic.

#include "documents/document_arithmetic.h"
#include "documents/document_text.h"

#include "support/rus.h"

#include <gtest/gtest.h>

namespace {

// The cases pin formatNumber's output: a comma before the decimals, a no-break space (U+00A0)
// between groups of three digits, a minus only on a nonzero result, and rounding taken from the
// double's exact binary value, so 1.005 gives 1,00 while 999.995 carries to 1 000,00; with zero
// decimals 0.5 gives 1 and -2.5 gives -3.
TEST(DocumentText, NumbersWithTwoOrNoDecimalsRoundTheirDecimalExpansionAndGroupThousands)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0,13"},             // an exact half goes away from zero
        {1.005, 2, "1,00"},             // the double lies below 1.005
        {2.675, 2, "2,67"},
        {0.005, 2, "0,01"},             // the double lies above 0.005
        {-1234.5, 2, "-1\u00a0234,50"},
        {-0.001, 2, "0,00"},            // zero has no sign
        {1234567.891, 2, "1\u00a0234\u00a0567,89"},
        {999.995, 2, "1\u00a0000,00"},  // the double lies above 999.995: a carry into the thousands
        {0, 2, "0,00"},
        {110000, 0, "110\u00a0000"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        {123, 0, "123"},
    };
    // All cases share this one assertion, so the streamed value is what names a failing case.
    for (const auto& c : cases) EXPECT_EQ(utf8(docs::formatNumber(c.value, c.decimals)), c.text) << c.value;
}

TEST(DocumentText, GeneralFormDatesInWordsAndTheTwoConversions)
{
    // formatFloat writes a comma, no trailing zeros and no fraction for whole numbers, so 12346
    // prints in full, and it switches to exponent form with a capital E at 1e20 and 1e-6.
    EXPECT_EQ(rusfmt::formatFloat(366.67 * 3), "1100,01");
    EXPECT_EQ(rusfmt::formatFloat(0.5), "0,5");
    EXPECT_EQ(rusfmt::formatFloat(12346), "12346");
    EXPECT_EQ(rusfmt::formatFloat(1e20), "1E20");
    EXPECT_EQ(rusfmt::formatFloat(0.000001), "1E-6");
    // The date aggregate is {day, month, year}: {5, 3, 2024} becomes the month name in the
    // genitive and the year followed by "г.".
    EXPECT_EQ(utf8(DateToWords({5, 3, 2024})), "5 марта 2024 г.");

    // A default-constructed Value is the database null that every null case below uses.
    const db::Value null;
    EXPECT_EQ(db::defaultText(null), "");
    // decimal(150, 2) holds 150 units at scale 2, that is 1.50, and defaultText drops the trailing
    // zero.
    EXPECT_EQ(db::defaultText(db::Value::decimal(150, 2)), "1,5");
    EXPECT_EQ(docs::strictText(db::Value::text("x"), "f"), "x");
    EXPECT_EQ(docs::strictNumber(db::Value::decimal(1250, 2), "f"), 12.5);
    EXPECT_EQ(docs::strictInt(db::Value::integer(42), "f"), 42);
    EXPECT_EQ(docs::strictDate(db::Value::date({1, 2, 2026}), "f").Month, 2);
    // numberOrZero is the lenient reading: null and empty text both give 0 instead of throwing,
    // and a stored 5,00 gives 5.
    EXPECT_EQ(docs::numberOrZero(null, "f"), 0);
    EXPECT_EQ(docs::numberOrZero(db::Value::text(""), "f"), 0);
    EXPECT_EQ(docs::numberOrZero(db::Value::decimal(500, 2), "f"), 5);
    const db::Value sum = db::Value::decimal(1250, 2);
    // Comparing addresses shows strictValue hands back the argument itself rather than a copy.
    EXPECT_EQ(&docs::strictValue(sum, "f"), &sum);
    // Runs one conversion and returns the NullValueError text, or "no error" when nothing is
    // thrown, so a missing throw fails as a readable mismatch; other exception types leave the
    // test.
    const auto message = [](const std::function<void()>& conversion) {
        try {
            conversion();
        } catch (const docs::NullValueError& e) {
            return utf8(e.what());
        }
        return std::string("no error");
    };
    // Each strict reader throws on null with the field name it was given quoted in guillemets.
    EXPECT_EQ(message([&] { docs::strictText(null, "name_client"); }), "В базе данных не заполнено поле «name_client».");
    EXPECT_EQ(message([&] { docs::strictNumber(null, "qty"); }), "В базе данных не заполнено поле «qty».");
    EXPECT_EQ(message([&] { docs::strictInt(null, "NumDoc"); }), "В базе данных не заполнено поле «NumDoc».");
    EXPECT_EQ(message([&] { docs::strictDate(null, "date_order"); }), "В базе данных не заполнено поле «date_order».");
    EXPECT_EQ(message([&] { docs::strictValue(null, "summa_order"); }), "В базе данных не заполнено поле «summa_order».");
}

// 0.125, 0.375 and 0.625 are exact in binary, so they are true ties: Den sends each to the even
// kopeck (0,12, 0,38, 0,62), 31.5 has no kopecks to round, and -0.125 mirrors 0.125.
TEST(DocumentArithmetic, DenRoundsHalvesToEvenInExtendedAndTheInvoiceInDouble)
{
    const std::pair<long double, long double> den[] = {{0.125L, 0.12L}, {0.375L, 0.38L}, {0.625L, 0.62L},
                                                       {31.5L, 31.5L},  {-0.125L, -0.12L}};
    for (const auto& [x, rounded] : den) EXPECT_EQ(Den(x), rounded) << static_cast<double>(x);
    // 1000/3 × 1.1 is 366.666…, which rounds up to 366.67; 1000/3 alone is 333.333…, which rounds
    // down to 333.33.
    EXPECT_EQ(docs::roundToKopecks(1000.0 / 3 * 1.1), 366.67);
    EXPECT_EQ(docs::roundToKopecks(1000.0 / 3), 333.33);
    // Amounts with three decimals where the two routines part: each keeps its own.
    EXPECT_EQ(docs::roundToKopecks(0.015), 0.02);
    EXPECT_EQ(Den(0.015), 0.01L);
    EXPECT_EQ(docs::roundToKopecks(0.025), 0.02);
    EXPECT_EQ(Den(0.025), 0.03L);
}

// A null or zero stored coefficient falls back to the setting passed second; any other stored
// value wins, so 135 at scale 2 gives 1.35.
TEST(DocumentArithmetic, CalculationCoefficientsFallBackToTheSettingForNullAndZero)
{
    EXPECT_EQ(docs::calculationCoefficient(db::Value(), 1.5), 1.5);
    EXPECT_EQ(docs::calculationCoefficient(db::Value::decimal(0, 2), 1.2), 1.2);
    EXPECT_EQ(docs::calculationCoefficient(db::Value::decimal(135, 2), 1.2), 1.35);
}

// Unlike calculationCoefficient, only null becomes 1 here: a stored zero stays 0.
TEST(DocumentArithmetic, OfferCoefficientsAreOneForNullAndStoredValuesElse)
{
    EXPECT_EQ(docs::offerCoefficient(db::Value()), 1.0);
    EXPECT_EQ(docs::offerCoefficient(db::Value::decimal(0, 2)), 0.0);
    EXPECT_EQ(docs::offerCoefficient(db::Value::decimal(135, 2)), 1.35);
}

// In these cases kopecks of 10 or more lift the sum to the next ruble while kopecks under 10 leave
// the whole rubles: 12345,09 gives 12345, 12345,10 and 12345,50 give 12346, 99,15 gives 100 and
// 5,05 gives 5.
TEST(DocumentArithmetic, TheContractSumRisesFromTheExactStoredAmount)
{
    const std::pair<std::int64_t, double> cases[] = {
        {1234550, 12346}, {1234509, 12345}, {1234510, 12346}, {10010, 101}, {10020, 101}, {9915, 100}, {505, 5},
    };
    for (const auto& [cents, rubles] : cases) {
        EXPECT_EQ(docs::contractSum(db::Value::decimal(cents, 2)), rubles) << cents;
    }
}

} // namespace
