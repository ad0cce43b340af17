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
