// The arithmetic of the position and order sums: C at ties, the two rounding
// paths, the credit, and what goes into two-decimal columns.

#include "orders/money_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Currency units(std::int64_t u)
{
    return Currency::fromUnits(u);
}

TEST(MoneyRules, CTakesTiesToTheEvenTenThousandth)
{
    const struct { long double ticks; std::int64_t units; } cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}, {2.5001L, 3}, {0.5L, 0}, {1.5L, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTicks(c.ticks).units(), c.units) << static_cast<double>(c.ticks);
    }
    EXPECT_THROW(RoundTicks(1e30L), std::range_error);
}

TEST(MoneyRules, TheWorkedCasesGiveTheSameSumsByBothPaths)
{
    // n = 2, SM = 100.00, POS = 250.50, K1 = K2 = 1: 200.00 and 2 x 350.50 = 701.00
    for (const TPositionSums& s : {OkPositionSums(2, units(1000000), units(2505000), 1, 1),
                                   RecalcPositionSums(2, units(1000000), units(2505000), 1, 1)}) {
        EXPECT_EQ(s.Sm.toCents(), 20000);
        EXPECT_EQ(s.Pos.toCents(), 70100);
    }
    // n = 1, SM = 10.00, POS = 0, K1 = 1.5, K2 = 1.2: 10 x 1.5 x 1.2 = 18.00 both
    for (const TPositionSums& s : {OkPositionSums(1, units(100000), Currency(), 1.5, 1.2),
                                   RecalcPositionSums(1, units(100000), Currency(), 1.5, 1.2)}) {
        EXPECT_EQ(s.Sm.toCents(), 1800);
        EXPECT_EQ(s.Pos.toCents(), 1800);
    }
}

TEST(MoneyRules, OkRoundsOnceTheRecalculationAfterEachFactor)
{
    // SM = 100.0018, n = 2, K1 = 1.15, K2 = 1.2 (doubles a little below both):
    // 2 x 1 000 018 = 2 000 036 ten-thousandths; x 1.15 = 2 300 041.4 (just below)
    // OK: x 1.2 = 2 760 049.68 -> 2 760 050 = 276.0050 -> 276.01 (half away from zero)
    // "Пересчитать": C(2 300 041.4) = 2 300 041; x 1.2 = 2 760 049.2 -> 2 760 049 = 276.0049 -> 276.00
    const TPositionSums ok = OkPositionSums(2, units(1000018), Currency(), 1.15, 1.2);
    const TPositionSums again = RecalcPositionSums(2, units(1000018), Currency(), 1.15, 1.2);
    EXPECT_EQ(ok.Sm.units(), 2760050);
    EXPECT_EQ(again.Sm.units(), 2760049);
    EXPECT_EQ(ok.Sm.toCents(), 27601);
    EXPECT_EQ(again.Sm.toCents(), 27600);
    // the position sum holds the same materials here (POS = 0)
    EXPECT_EQ(ok.Pos, ok.Sm);
    EXPECT_EQ(again.Pos, again.Sm);
}

TEST(MoneyRules, TheCreditIsAPercentOfTheSum)
{
    // 1000.00 with 10.00 per cent: P = 10.0000, 1000 + 100 = 1100.00
    EXPECT_EQ(WithCredit(units(10000000), units(100000)).units(), 11000000);
    // 2383.72 with 12.50: P = 23.8372, P x 12.5 = 297.9650, S = 2681.6850 -> 2681.69 in the column
    const Currency s = WithCredit(units(23837200), units(125000));
    EXPECT_EQ(s.units(), 26816850);
    EXPECT_EQ(s.toCents(), 268169);
    // P is taken to a ten-thousandth, ties to even: 0.0250 / 100 = 0.00025 -> 0.0002
    EXPECT_EQ(WithCredit(units(250), units(1000000)).units(), 250 + 200);
}

TEST(MoneyRules, TwoDecimalColumnsGetHundredthsHalfAwayFromZero)
{
    const struct { double value; std::int64_t cents; } quantities[] = {
        {5.8, 580}, {1.125, 113}, {1.115, 112}, {-0.005, -1}, {0.004999, 0}, {1e-20, 0}, {310, 31000}, {2.675, 268},
    };
    for (const auto& q : quantities) {
        EXPECT_EQ(CentsHalfAway(q.value), q.cents) << q.value;
    }
    EXPECT_THROW(CentsHalfAway(1e30), std::range_error);

    EXPECT_EQ(AreaCents(3, 1.25), 375);   // quantity 3 of 1.25 square metres
    EXPECT_EQ(AreaCents(3, 0.1), 30);     // 3 x 0.1 is 0.30000000000000004 as doubles
    EXPECT_EQ(AreaCents(0, 2.1), 0);
}

TEST(MoneyRules, AQuantityTypedInTheEntryUnitIsTakenToTheStockUnit)
{
    // every typed decimal counts, and the exact product is reduced once
    const struct { const char* typed; double factor; bool hasFactor; std::int64_t cents; } cases[] = {
        {"2,5", 1000, true, 250000},   // 2.5 tubes of 1000 ml
        {"0,333", 3, true, 100},       // 0.999 -> 1.00
        {"1", 0.5, true, 50},
        {"0,33333", 750, true, 25000}, // 249.9975 (not 0.3333 x 750 = 249.975 -> 249.98)
        {"0,66667", 750, true, 50000}, // 500.0025
        {"0,12345", 310, true, 3827},  // 38.2695
        {"0,05", 0.7, true, 4},        // 0.035 exactly, though the double 0.7 is a little less
        {"0,001", 4.995, true, 0},     // 0.004995: no ten-thousandth 0.0050 on the way
        {"0,0010011", 4.995, true, 1}, // 0.0050004945
        {"1,5", 0.1, true, 15},
        {"-0,005", 1, true, -1},       // half away from zero
        {"0,5", 1e-300, true, 0},
        {"1E-99999", 1, true, 0},
        {"1E-10", 1.2345678901234568e20, true, 1234567890123},   // a factor of 21 digits, 17 significant
        {"", 3, true, 0},              // no number
        {"1,2,3", 3, true, 0},
        {"2,5", 0, false, 0},          // no factor
        {"99999999999999999999", 0, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StockQuantityCents(c.typed, c.factor, c.hasFactor), c.cents) << c.typed << " x " << c.factor;
    }
    for (const char* tooLarge : {"99999999999999999999", "1E99999", "0,1E18"})
        EXPECT_THROW(StockQuantityCents(tooLarge, 1, true), std::range_error) << tooLarge;
    EXPECT_THROW(StockQuantityCents("1", 1e300, true), std::range_error);
}

} // namespace
