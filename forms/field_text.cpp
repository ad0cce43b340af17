#include "forms/field_text.h"

#include "text/russian_format.h"

namespace db {
namespace {

// Exact decimal digits with a comma; trailing zeros of the fraction dropped.
std::string decimalText(const Decimal& d)
{
    const bool negative = d.value < 0;
    // the magnitude as unsigned, so that the smallest 64-bit value has one too
    const auto magnitude = negative ? 0 - static_cast<unsigned long long>(d.value)
                                    : static_cast<unsigned long long>(d.value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() <= static_cast<std::size_t>(d.scale))
        digits.insert(0, static_cast<std::size_t>(d.scale) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d.scale));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = (negative && (whole != "0" || !fraction.empty())) ? "-" : "";
    out += whole;
    if (!fraction.empty())
        out += "," + fraction;
    return out;
}

} // namespace

std::string defaultText(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Integer: return rusfmt::formatInt(value.asInt64());
    case Value::Kind::Decimal: return decimalText(value.asDecimal());
    case Value::Kind::Double: return rusfmt::formatFloat(value.asDouble());
    case Value::Kind::Date: return rusfmt::formatDate(value.asDate());
    case Value::Kind::Text: return value.asText();
    }
    return {};
}

} // namespace db
