#pragma once
// Numbers read from description files, from sizes texts and from the texts
// the calculation makes of formula values. No locale is involved.

#include <cstdint>
#include <string_view>

// The decimal number (point only, optional sign and exponent) at the start
// of S after leading blanks; 0 when none starts there.
double LeadingDecimal(std::string_view S);

// True when the whole of S is an optional "-" and digits whose value fits a
// 32-bit integer.
bool ReadWholeNumber(std::string_view S, int32_t& Value);

// True when S is a size value: optional spaces, an optional "+", then digits
// whose value fits a 32-bit integer.
bool ReadSizeValue(std::string_view S, int32_t& Value);
