#pragma once
// Number and date texts in the Russian conventions (decimal comma,
// day.month.year), whatever the environment's locale. Texts are CP1251.

#include "text/date_utils.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rusfmt {

// The general number form: the shortest text with up to 15 significant
// digits, a decimal comma, no grouping, no trailing zeros; scientific form
// ("1,5E-7", "1E20") only below 0,00001 or beyond 15 integer digits.
std::string formatFloat(double value);

// An exact decimal value x 10^-scale (scale >= 0): all its digits, a decimal
// comma, no grouping, the trailing zeros of the fraction dropped ("1,5" from
// 150 with scale 2, "-0,0005", "100").
std::string formatDecimal(std::int64_t value, int scale);

// The grouped form of a fixed-point text in the point form (FormatFixed's,
// decimal::pointText's): the thousands of its whole part grouped by a
// non-breaking space (byte 0xA0) and a decimal comma ("-1 234,57" from
// "-1234.57"). A text whose sign is not followed by a digit (INF, NAN) stays
// as it is.
std::string groupedFixed(std::string_view pointForm);

// Exactly Decimals decimals in the grouped form: the digits of FormatFixed
// (text/number_text.h), so the value is cut to its 18 leading significant
// digits and then rounded at the last decimal shown, a 5 after it going away
// from zero ("-1 234,57" from -1234.565). Infinities and NaN give "INF",
// "-INF" and "NAN".
std::string formatNumber(double V, int Decimals);

// The nearest double of a text in the program's number syntax
// (text/exact_decimal.h: blanks around it, an optional sign, digits with an
// optional comma and an optional exponent). nullopt otherwise (a point, an
// empty text, a number beyond the range of a double).
std::optional<double> parseFloat(std::string_view text);

// Decimal integer (blanks before it, optional sign) within 32 bits.
std::optional<int32_t> parseInt(std::string_view text);

// As parseFloat and parseInt, but a text that does not convert raises the
// conversion error "'<text>' is not a valid floating point value" or
// "'<text>' is not a valid integer value" (std::runtime_error).
double floatFromText(std::string_view text);
int32_t intFromText(std::string_view text);

// The conversion error of a text that is no number (as floatFromText raises
// it; an amount's reading raises the same).
std::runtime_error floatConversionError(std::string_view text);

// Decimal form of an integer.
std::string formatInt(int64_t value);

// The short date form "dd.mm.yyyy" of a day of the calendar (1.1.1 to
// 31.12.9999); any other date gives "00.00.0000".
std::string formatDate(const TDateRec& date);

// A date as day.month.year or day.month (the current year), blanks around it;
// a year of one or two digits falls within fifty years of the current one.
// nullopt when it is no day of the calendar (1.1.1 to 31.12.9999).
std::optional<TDateRec> parseDate(std::string_view text, int32_t currentYear);

} // namespace rusfmt
