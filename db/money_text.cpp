#include "db/money_text.h"

#include <limits>
#include <stdexcept>

namespace money {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr long kExponentLimit = 100000;   // far beyond any amount; keeps the arithmetic small
constexpr int kMaxDigits = 19;            // more whole digits never fit 64 bits

// A digit string (at most kMaxDigits digits) as a number.
__int128 digitsValue(std::string_view digits)
{
    __int128 v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

// -1, 0, 1: the dropped digits against one half of their unit.
int compareWithHalf(std::string_view dropped)
{
    if (dropped.empty() || dropped.front() < '5')
        return -1;
    if (dropped.front() > '5')
        return 1;
    return dropped.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
}

} // namespace

std::optional<ExactNumber> readExact(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t i = 0;
    ExactNumber number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number.negative = text[i++] == '-';
    long fractionDigits = 0;
    int mantissaDigits = 0;
    auto takeDigits = [&](bool fraction) {
        while (i < text.size() && isDigit(text[i])) {
            if (!number.digits.empty() || text[i] != '0')
                number.digits.push_back(text[i]);
            ++mantissaDigits;
            if (fraction)
                ++fractionDigits;
            ++i;
        }
    };
    takeDigits(false);
    if (i < text.size() && text[i] == ',') {
        ++i;
        takeDigits(true);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + (text[i] - '0');
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    if (number.digits.empty())
        return ExactNumber();
    // the digits counted as a fraction that were leading zeros still scale
    number.exponent = exponent - fractionDigits;
    return number;
}

std::optional<std::int64_t> toUnits(const ExactNumber& number, int decimals, Ties ties)
{
    const std::string_view digits = number.digits;
    if (digits.empty())
        return 0;
    const long shift = number.exponent + decimals;   // value = digits × 10^shift units
    __int128 units = 0;
    if (shift >= 0) {
        if (static_cast<long>(digits.size()) + shift > kMaxDigits)
            return std::nullopt;
        units = digitsValue(digits) * decimal::pow10(static_cast<int>(shift));
    } else {
        const auto drop = static_cast<std::size_t>(-shift);
        if (drop <= digits.size()) {
            const std::string_view kept = digits.substr(0, digits.size() - drop);
            if (kept.size() > static_cast<std::size_t>(kMaxDigits))
                return std::nullopt;
            units = digitsValue(kept);
            // beyond the digits the first dropped digit is a zero: below one half
            const int half = compareWithHalf(digits.substr(kept.size()));
            if (half > 0 || (half == 0 && (ties == Ties::AwayFromZero || units % 2 != 0)))
                ++units;
        }
    }
    if (number.negative)
        units = -units;
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(units);
}

std::optional<Currency> parse(std::string_view text)
{
    const std::optional<ExactNumber> number = readExact(text);
    if (!number)
        return std::nullopt;
    const std::optional<std::int64_t> units = toUnits(*number, 4, Ties::ToEven);
    if (!units)
        return std::nullopt;
    return Currency::fromUnits(*units);
}

std::optional<std::int64_t> parseCents(std::string_view text)
{
    const std::optional<ExactNumber> number = readExact(text);
    if (!number)
        return std::nullopt;
    const std::optional<std::int64_t> cents = toUnits(*number, 2, Ties::AwayFromZero);
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;   // Currency holds it
    if (!cents || *cents > limit || *cents < -limit)
        return std::nullopt;
    return cents;
}

Currency fromText(std::string_view text)
{
    if (const auto amount = parse(text))
        return *amount;
    throw std::runtime_error("'" + std::string(text) + "' is not a valid floating point value");
}

std::string formatCents(std::int64_t cents)
{
    // the magnitude as unsigned, so that the smallest 64-bit value has one too
    const auto magnitude = cents < 0 ? 0 - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    const std::string whole = std::to_string(magnitude / 100);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    std::string out = cents < 0 ? "-" : "";
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            out.push_back('\xA0');
        out.push_back(whole[k]);
    }
    out.push_back(',');
    out.push_back(static_cast<char>('0' + fraction / 10));
    out.push_back(static_cast<char>('0' + fraction % 10));
    return out;
}

std::string format(Currency amount)
{
    return formatCents(amount.toCents());
}

} // namespace money
