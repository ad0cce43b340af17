#pragma once
// Exact decimal numbers: the typed numbers of the program read digit by digit,
// never through a binary double, and the rounding of scaled 64-bit decimals.
//
// The typed form is the program's number syntax: blanks around it, an
// optional sign, digits with an optional decimal comma, an optional exponent
// ("E" or "e", an optional sign, digits). A point is no decimal separator:
// "12.5" is not a number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decimal {

// How a value halfway between two results rounds: to the even one (the
// currency rule) or away from zero (as Firebird keeps a value in a column
// with fewer decimals).
enum class Ties { ToEven, AwayFromZero };

// value ÷ 10^shift to the nearest whole number, ties as `ties` says. shift
// from 0 to 36.
__int128 roundShift(__int128 value, int shift, Ties ties = Ties::ToEven);

// 10^n for n from 0 to 36.
__int128 pow10(int n);

// The value as 64 bits; throws std::range_error when it does not fit.
std::int64_t narrow(__int128 value);

// value × 10^-from expressed with `to` decimals (from and to 0 to 36): exact
// when to ≥ from, otherwise rounded to the nearest, ties as `ties` says.
// Throws std::range_error when the result does not fit 64 bits, and for a
// scale outside 0 to 36. Ties to the even one are the currency rule: amounts
// computed in the program (Currency::fromDecimal, Value::asCents of a value
// with more decimals); ties away from zero are for values written to
// two-decimal columns.
std::int64_t rescale(std::int64_t value, int from, int to, Ties ties = Ties::ToEven);

// The parts of a text in the number syntax, as views into it.
struct NumberParts {
    bool negative = false;
    std::string_view whole;      // the digits before the comma
    std::string_view fraction;   // the digits after it (these two are not both empty)
    bool negativeExponent = false;
    std::string_view exponent;   // the digits of the exponent; empty without one
};

// The parts of a typed text; nullopt when it is no number of the syntax.
std::optional<NumberParts> splitNumber(std::string_view text);

// A typed number exactly as written: ±digits × 10^exponent, the digits
// without leading zeros (none for zero).
struct ExactNumber {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// The exact number of a typed text; nullopt when it is no number.
std::optional<ExactNumber> readExact(std::string_view text);

// The exact point form of value x 10^-scale (scale >= 0): "-" when it is
// negative, the whole digits (at least one) and, when scale > 0, a point and
// scale digits ("-0.05" from -5 with scale 2, "1234.50" from 123450).
std::string pointText(std::int64_t value, int scale);

// The number in units of 10^-decimals (decimals 0 to 18), rounded to the
// nearest unit: ties to the even one (the currency rule) or away from zero
// (as a column with fewer decimals keeps a value); nullopt beyond 64 bits.
std::optional<std::int64_t> toUnits(const ExactNumber& number, int decimals, Ties ties);

} // namespace decimal
