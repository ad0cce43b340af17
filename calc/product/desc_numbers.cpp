/*
 * Turns text into numbers without locale or exceptions. LeadingDecimal removes blanks and the sign
 * itself and passes the rest to std::from_chars. The two whole-number readers differ only in what
 * they allow before the digits, and both use one digit check and one range check.
 */
#include "calc/product/desc_numbers.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char C) { return C >= '0' && C <= '9'; }

// Digits must be non-empty and all decimal. V is summed in 64 bits and the loop stops once V
// passes INT32_MAX + 1, so V cannot overflow and "-2147483648" is still accepted; "2147483648"
// without the sign then fails the range test.
bool digitsToInt(std::string_view Digits, bool Negative, int32_t& Value)
{
    if (Digits.empty()) return false;
    for (char C : Digits) {
        if (!isDigit(C)) return false;
    }
    int64_t V = 0;
    for (char C : Digits) {
        V = V * 10 + (C - '0');
        if (V > int64_t(INT32_MAX) + 1) return false;
    }
    if (Negative) V = -V;
    if (V > INT32_MAX || V < INT32_MIN) return false;
    Value = static_cast<int32_t>(V);
    return true;
}

} // namespace

double LeadingDecimal(std::string_view S)
{
    std::size_t P = 0;
    while (P < S.size() && (S[P] == ' ' || S[P] == '\t')) ++P;
    S.remove_prefix(P);
    bool Negative = false;
    if (!S.empty() && (S[0] == '+' || S[0] == '-')) {
        Negative = S[0] == '-';
        S.remove_prefix(1);
    }
    // from_chars takes no sign and would read "inf" or "nan", so the number must start with a
    // digit or with a point followed by a digit: "-.5" gives -0.5, "e3" gives 0.
    if (S.empty() || !(isDigit(S[0]) || (S[0] == '.' && S.size() > 1 && isDigit(S[1])))) return 0;
    double V = 0;
    const auto Result = std::from_chars(S.data(), S.data() + S.size(), V, std::chars_format::general);
    if (Result.ec != std::errc() || !std::isfinite(V)) return 0;
    return Negative ? -V : V;
}

bool ReadWholeNumber(std::string_view S, int32_t& Value)
{
    const bool Negative = !S.empty() && S[0] == '-';
    if (Negative) S.remove_prefix(1);
    return digitsToInt(S, Negative, Value);
}

bool ReadSizeValue(std::string_view S, int32_t& Value)
{
    std::size_t P = 0;
    while (P < S.size() && S[P] == ' ') ++P;
    if (P < S.size() && S[P] == '+') ++P;
    return digitsToInt(S.substr(P), false, Value);
}
