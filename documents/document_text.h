#pragma once
// The texts the document commands put into their documents: the number and
// date forms, and the two conversions of database values to text. Texts are
// CP1251 in the program's fixed Russian conventions (decimal comma, thousands
// grouped by a non-breaking space, day.month.year), whatever the locale.
//
// Forms:
// - "%.6d": OrderNumberText (orders/order_display.h), at least six digits.
// - "%2.2n" and "%0.0n": formatNumber(V, 2) and formatNumber(V, 0)
//   (rusfmt::formatNumber, text/russian_format.h): exactly that many
//   decimals, thousands grouped; the value is cut to its 18 leading
//   significant decimal digits and then rounded at the last decimal shown, a
//   5 after it going away from zero ("-1 234,57" from -1234.565).
// - general number form: rusfmt::formatFloat, the shortest text with up to 15
//   significant digits, no grouping, no trailing zeros ("1100,01", "0,5").
// - date in words: DateToWords (text/date_utils.h, "5 марта 2024 г.").
//
// Conversions of a database value:
// - lenient: db::defaultText (forms/field_text.h): NULL gives the empty text,
//   any other value its default text (numbers in the general form, dates as
//   day.month.year);
// - strict: NULL raises the document's conversion error, naming the field,
//   which ends the command; any other value as in the lenient form. Numbers
//   and dates read strictly fail the same way.

#include "db/db_value.h"
#include "forms/field_text.h"
#include "text/date_utils.h"
#include "text/russian_format.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace docs {

using rusfmt::formatNumber;

// The conversion error of a NULL where a value is needed (CP1251 message).
class NullValueError : public std::runtime_error {
public:
    explicit NullValueError(std::string_view field);
};

// V itself; NULL raises.
const db::Value& strictValue(const db::Value& V, std::string_view field);
std::string strictText(const db::Value& V, std::string_view field);
double strictNumber(const db::Value& V, std::string_view field);
int32_t strictInt(const db::Value& V, std::string_view field);
TDateRec strictDate(const db::Value& V, std::string_view field);

// The number of an "empty counts as 0" value: NULL gives 0, any other value
// is read strictly.
double numberOrZero(const db::Value& V, std::string_view field);

} // namespace docs
