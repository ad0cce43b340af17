#pragma once
// The arithmetic of the position and order sums, and of the numbers the
// position dialog stores into two-decimal columns.
//
// Amounts are Currency values (ten-thousandths in 64 bits). C(x) takes a
// number to the nearest ten-thousandth, ties to the even one. A product of an
// amount and floating-point factors is formed in 80-bit extended precision
// from the amount's count of ten-thousandths, and C is applied to that count
// directly (nearbyintl): scaling to units and back would multiply by 10 000
// twice and could move a tie.
//
// - The position dialog's OK rounds once: summa_sm = C(n × SM × K1 × K2),
//   summa_pos = C(n × (POS + SM) × K1 × K2), the factors taken left to right.
// - "Пересчитать" rounds after each factor: C(C(C(SM × QTY) × K1) × K2), and
//   the same for POS + SM.
// - The credit on an order sum S: P = C(S / 100), then S + C(P × Credit),
//   the product of two amounts.
//
// What a two-decimal column receives is reduced to hundredths half away from
// zero, as Firebird rounds a value it stores with fewer decimals, in integers
// before it is bound (Currency::toCents for amounts).
//
// Every result out of range throws std::range_error with a Russian message
// (CP1251).

#include "db/currency.h"

#include <cstdint>
#include <string_view>

// C of a count of ten-thousandths.
Currency RoundTicks(long double ticks);

struct TPositionSums {
    Currency Sm;    // summa_sm: the additional materials
    Currency Pos;   // summa_pos: the whole position
};

// OK's sums of a position of quantity n whose additional materials cost SM
// and basic ones POS, with the order's coefficients.
TPositionSums OkPositionSums(std::int64_t n, Currency SM, Currency POS, double K1, double K2);

// The recalculation's sums of a position of quantity qty.
TPositionSums RecalcPositionSums(std::int64_t qty, Currency SM, Currency POS, double K1, double K2);

// The order sum S with the credit of Credit per cent.
Currency WithCredit(Currency S, Currency Credit);

// The hundredths of a double that stands for a decimal number (a material
// quantity the calculation rounded to its decimals): its shortest decimal
// form, which gives the double back, reduced half away from zero.
std::int64_t CentsHalfAway(double value);

// The area of a position in hundredths of a square metre: quantity × the
// product's area (a double that stands for a two-decimal number), exact,
// reduced half away from zero.
std::int64_t AreaCents(std::int64_t quantity, double area);

// The quantity in the stock unit, in hundredths, of a quantity typed in the
// entry unit (a decimal comma) times the material's factor: 0 when the text
// is no number or the factor is missing (hasFactor false). The typed text is
// read exactly, with every decimal typed, and the factor as its shortest
// decimal form (a double that stands for the number the user gave); their
// exact product is reduced half away from zero at once ("0,33333" x 750 =
// 249,9975 gives 250,00). A product too large for a quantity is refused
// (std::range_error).
std::int64_t StockQuantityCents(std::string_view typed, double factor, bool hasFactor);
