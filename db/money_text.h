#pragma once
// Amounts as Russian texts (code page 1251): what the user types into a
// money field and what a grid shows.
//
// The typed form is the program's number syntax: blanks around it, an
// optional sign, digits with an optional decimal comma, an optional exponent
// ("E" or "e", an optional sign, digits). It is read exactly, digit by digit,
// never through a binary double; decimals beyond the fourth round to the
// nearest ten-thousandth, ties to the even one (the currency rule). A point
// is no decimal separator: "12.5" is not an amount.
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

// As parse, but a text that is no amount raises the conversion message
// "'<text>' is not a valid floating point value" (std::runtime_error).
Currency fromText(std::string_view text);

// The shown form of an amount.
std::string format(Currency amount);
// The shown form of an amount in hundredths (a two-decimal column's value).
std::string formatCents(std::int64_t cents);

} // namespace money
