#include "documents/document_text.h"

#include "forms/field_text.h"
#include "shell/text_boundary.h"
#include "text/number_text.h"
#include "text/russian_format.h"

namespace docs {
namespace {

constexpr char kGroupSeparator = '\xA0';   // non-breaking space in code page 1251

} // namespace

std::string formatNumber(double V, int Decimals)
{
    const std::string fixed = FormatFixed(V, Decimals);   // "-1234.57", or INF / NAN
    std::size_t start = fixed.front() == '-' ? 1 : 0;
    const std::size_t point = fixed.find('.');
    const std::size_t end = point == std::string::npos ? fixed.size() : point;
    if (end <= start || fixed[start] < '0' || fixed[start] > '9') return fixed;
    std::string out = fixed.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += kGroupSeparator;
        out += fixed[i];
    }
    if (point != std::string::npos) out += ',' + fixed.substr(point + 1);
    return out;
}

std::string generalNumber(double V)
{
    return rusfmt::formatFloat(V);
}

std::string dateInWords(const TDateRec& D)
{
    return DateToWords(D);
}

NullValueError::NullValueError(std::string_view field)
    : std::runtime_error(ru("В базе данных не заполнено поле «") + std::string(field) + ru("»."))
{
}

std::string lenientText(const db::Value& V)
{
    return db::defaultText(V);
}

const db::Value& strictValue(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V;
}

std::string strictText(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return db::defaultText(V);
}

double strictNumber(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asDouble();
}

int32_t strictInt(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asInt();
}

TDateRec strictDate(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asDate();
}

double numberOrZero(const db::Value& V, std::string_view field)
{
    if (V.isNull() || (V.kind() == db::Value::Kind::Text && V.asText().empty())) return 0;
    return strictNumber(V, field);
}

} // namespace docs
