#include "db/currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace decimal {

__int128 pow10(int n)
{
    __int128 p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

__int128 roundShift(__int128 value, int shift)
{
    if (shift == 0)
        return value;
    const __int128 d = pow10(shift);
    __int128 q = value / d;
    const __int128 r = value % d;   // same sign as value
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2) != 0))
        q += value < 0 ? -1 : 1;
    return q;
}

std::int64_t narrow(__int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::range_error("numeric value out of range");
    return static_cast<std::int64_t>(v);
}

namespace {

void checkScales(int from, int to)
{
    if (from < 0 || to < 0 || from > 36 || to > 36)
        throw std::range_error("unsupported decimal scale");
}

} // namespace

std::int64_t rescale(std::int64_t value, int from, int to)
{
    checkScales(from, to);
    if (to >= from)
        return narrow(static_cast<__int128>(value) * pow10(to - from));
    return narrow(roundShift(value, from - to));
}

std::int64_t rescaleHalfAway(std::int64_t value, int from, int to)
{
    checkScales(from, to);
    if (to >= from)
        return narrow(static_cast<__int128>(value) * pow10(to - from));
    const __int128 d = pow10(from - to);
    __int128 q = value / d;
    const __int128 r = value % d;   // same sign as value
    if ((r < 0 ? -r : r) * 2 >= d)
        q += value < 0 ? -1 : 1;
    return narrow(q);
}

} // namespace decimal

Currency Currency::fromLongDouble(long double value)
{
    const long double scaled = std::nearbyint(value * 10000.0L);   // round to nearest, ties to even
    // 2^63 is exact in long double; anything at or beyond it does not fit
    constexpr long double limit = 9223372036854775808.0L;
    if (!std::isfinite(scaled) || scaled >= limit || scaled < -limit)
        throw std::range_error("currency value out of range");
    return Currency(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromDecimal(std::int64_t value, int scale)
{
    return Currency(decimal::rescale(value, scale, 4));
}

std::int64_t Currency::toCents() const
{
    return decimal::rescaleHalfAway(units_, 4, 2);
}

Currency Currency::multiply(Currency a, Currency b)
{
    return Currency(decimal::narrow(decimal::roundShift(static_cast<__int128>(a.units_) * b.units_, 4)));
}

Currency operator+(Currency a, Currency b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a.units_, b.units_, &r))
        throw std::range_error("currency value out of range");
    return Currency(r);
}

Currency operator-(Currency a, Currency b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a.units_, b.units_, &r))
        throw std::range_error("currency value out of range");
    return Currency(r);
}
