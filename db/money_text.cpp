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

std::optional<Currency> parse(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;   // the mantissa's digits without leading zeros
    long fractionDigits = 0;
    int mantissaDigits = 0;
    auto takeDigits = [&](bool fraction) {
        while (i < text.size() && isDigit(text[i])) {
            if (!digits.empty() || text[i] != '0')
                digits.push_back(text[i]);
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
    if (digits.empty())
        return Currency();

    // value = digits × 10^shift ten-thousandths
    const long shift = exponent - fractionDigits + 4;
    __int128 units = 0;
    if (shift >= 0) {
        if (static_cast<long>(digits.size()) + shift > kMaxDigits)
            return std::nullopt;
        units = digitsValue(digits) * decimal::pow10(static_cast<int>(shift));
    } else {
        const auto drop = static_cast<std::size_t>(-shift);
        std::string_view kept, dropped;
        std::string padded;
        if (drop >= digits.size()) {
            padded = std::string(drop - digits.size(), '0') + digits;
            dropped = padded;
        } else {
            kept = std::string_view(digits).substr(0, digits.size() - drop);
            dropped = std::string_view(digits).substr(kept.size());
        }
        if (kept.size() > static_cast<std::size_t>(kMaxDigits))
            return std::nullopt;
        units = digitsValue(kept);
        const int half = compareWithHalf(dropped);
        if (half > 0 || (half == 0 && units % 2 != 0))
            ++units;
    }
    if (negative)
        units = -units;
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Currency::fromUnits(static_cast<std::int64_t>(units));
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
