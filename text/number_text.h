#pragma once
// Numbers to and from text without the C locale: the number syntax of the
// formula language and the fixed-point text of its conversions.

#include <string>
#include <string_view>

// Reads S when the whole of it is a number of the formula language: an
// optional sign; digits with an optional decimal point among or after them
// (digits may be missing on either side, so "." reads as 0); optionally "E",
// an optional sign and at least one digit. No blanks, INF, NAN or hex.
bool ReadCalcNumber(std::string_view S, double& Value);

// Fixed-point text of V with Decimals (>= 0) decimals: "-" for negative
// values, "." as the point, no grouping. V is first cut to its 18 leading
// significant digits and then to Decimals decimals, both rounding half away
// from zero. A result of zero has no sign. Infinities and NaN give "INF",
// "-INF" and "NAN".
std::string FormatFixed(double V, int Decimals);
// The same for an extended-precision value.
std::string FormatFixed(long double V, int Decimals);
