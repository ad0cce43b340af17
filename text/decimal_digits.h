#pragma once
// Locale-free reading of decimal digit runs.

#include <cstdint>
#include <string_view>

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of decimal digits (any number of leading zeros); false when its
// value exceeds `limit` (which must stay below 10^18). An empty run reads as 0.
inline bool readDecimal(std::string_view digits, uint64_t limit, uint64_t& value)
{
    value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit) return false;
    }
    return true;
}
