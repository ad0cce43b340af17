#pragma once
// The currency type of the program's amounts: a signed 64-bit count of
// ten-thousandths (four decimals, fixed point).

#include <compare>
#include <cstdint>

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { return Currency(tenThousandths); }

    // A floating-point value taken to the nearest ten-thousandth, ties to the
    // even one. Throws std::range_error when it is not finite or out of range.
    static Currency fromLongDouble(long double value);

    // An exact decimal value × 10^-scale (scale ≥ 0): exact up to four
    // decimals, further decimals rounded to the nearest, ties to the even one.
    // Throws std::range_error on overflow.
    static Currency fromDecimal(std::int64_t value, int scale);

    // The product of two amounts: the product of their ten-thousandths divided
    // by 10000, to the nearest ten-thousandth, ties to the even one.
    static Currency multiply(Currency a, Currency b);

    constexpr std::int64_t units() const { return units_; }
    // The amount in hundredths for a two-decimal column: the third and
    // fourth decimals rounded half away from zero, as Firebird rounds a value
    // it stores with fewer decimals (12.345 gives 1235, -0.005 gives -1).
    std::int64_t toCents() const;
    long double toLongDouble() const { return static_cast<long double>(units_) / 10000.0L; }

    // Overflow throws std::range_error.
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    Currency& operator+=(Currency other) { return *this = *this + other; }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

namespace decimal {

// value ÷ 10^shift to the nearest whole number, ties to the even one.
// shift from 0 to 36.
__int128 roundShift(__int128 value, int shift);

// 10^n for n from 0 to 36.
__int128 pow10(int n);

// The value as 64 bits; throws std::range_error when it does not fit.
std::int64_t narrow(__int128 value);

// value × 10^-from expressed with `to` decimals (to ≥ 0, from ≥ 0): exact
// when to ≥ from, otherwise rounded to the nearest, ties to the even one.
// Throws std::range_error when the result does not fit 64 bits. This is the
// currency rule: amounts computed in the program (Currency::fromDecimal,
// Value::asCents of a value with more decimals).
std::int64_t rescale(std::int64_t value, int from, int to);

// As rescale, but ties go away from zero, as Firebird rounds a value that
// it stores with fewer decimals: for values written to two-decimal columns.
std::int64_t rescaleHalfAway(std::int64_t value, int from, int to);

} // namespace decimal
