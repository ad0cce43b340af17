#include "db/money_text.h"

#include "text/exact_decimal.h"
#include "text/russian_format.h"

#include <limits>

namespace money {

std::optional<Currency> parse(std::string_view text)
{
    const std::optional<decimal::ExactNumber> number = decimal::readExact(text);
    if (!number)
        return std::nullopt;
    const std::optional<std::int64_t> units = decimal::toUnits(*number, 4, decimal::Ties::ToEven);
    if (!units)
        return std::nullopt;
    return Currency::fromUnits(*units);
}

std::optional<std::int64_t> parseCents(std::string_view text)
{
    const std::optional<decimal::ExactNumber> number = decimal::readExact(text);
    if (!number)
        return std::nullopt;
    const std::optional<std::int64_t> cents = decimal::toUnits(*number, 2, decimal::Ties::AwayFromZero);
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;   // Currency holds it
    if (!cents || *cents > limit || *cents < -limit)
        return std::nullopt;
    return cents;
}

Currency fromText(std::string_view text)
{
    if (const auto amount = parse(text))
        return *amount;
    throw rusfmt::floatConversionError(text);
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
