#pragma once
// Amounts as Russian texts (code page 1251): what the user types into a
// money field and what a grid shows.
//
// The typed form is the program's number syntax, read exactly
// (text/exact_decimal.h). As an amount, decimals beyond the fourth round to
// the nearest ten-thousandth, ties to the even one (the currency rule); as a
// number for a two-decimal column, it goes to hundredths half away from zero
// in one step. A point is no decimal separator: "12.5" is not a number.
//
// The shown form has two decimals (rounded half away from zero), a decimal
// comma and the thousands grouped by a non-breaking space (byte 0xA0), with
// no currency sign: "1 234 567,50", "-0,05".

#include "db/currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace money {

// The amount of a typed text; nullopt when it is no number or beyond the
// range of Currency.
std::optional<Currency> parse(std::string_view text);

// The hundredths of a typed text for a two-decimal column: the exact number
// reduced half away from zero at once, with no ten-thousandth on the way
// ("1,00499" gives 100, "1,005" gives 101); nullopt when it is no number or
// beyond the range of Currency.
std::optional<std::int64_t> parseCents(std::string_view text);

// As parse, but a text that is no amount raises the conversion message
// "'<text>' is not a valid floating point value" (std::runtime_error).
Currency fromText(std::string_view text);

// The shown form of an amount.
std::string format(Currency amount);
// The shown form of an amount in hundredths (a two-decimal column's value).
std::string formatCents(std::int64_t cents);

} // namespace money
