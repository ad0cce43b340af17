#include "text/string_literal.h"

#include "text/decimal_digits.h"

#include <utility>

namespace {

// Appends the byte a character code stands for. An empty code stands for
// nothing; false when the code is not a whole number from 0 to 255.
bool appendCode(std::string_view code, std::string& out)
{
    if (code.empty()) return true;
    for (char c : code)
        if (!isDecimalDigit(c)) return false;
    uint64_t value = 0;
    if (!readDecimal(code, 255, value)) return false;
    out += static_cast<char>(value);
    return true;
}

// First pass: checks that S is made only of quoted runs and codes. Valid codes
// met before a fault are left in Value.
bool layoutIsValid(std::string_view S, std::string& Value)
{
    bool quoted = false;
    bool inCode = false;
    std::size_t codeStart = 0;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (quoted) {
            if (c == '\'') quoted = false;
        } else if (c == '\'' || c == '#') {
            if (inCode) appendCode(S.substr(codeStart, i - codeStart), Value);
            inCode = c == '#';
            quoted = c == '\'';
            codeStart = i + 1;
        } else if (!inCode) {
            return false;
        }
    }
    return !quoted;
}

// Second pass: the decoded value; false at the first code that is not a whole
// number from 0 to 255, Value keeping what was decoded before it.
bool decodeValue(std::string_view S, std::string& Value)
{
    bool quoted = false;
    bool inCode = false;
    std::size_t codeStart = 0;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (quoted) {
            if (c != '\'') {
                Value += c;
            } else if (i + 1 < S.size() && S[i + 1] == '\'') {
                Value += '\'';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '\'' || c == '#') {
            if (inCode && !appendCode(S.substr(codeStart, i - codeStart), Value)) return false;
            inCode = c == '#';
            quoted = c == '\'';
            codeStart = i + 1;
        }
    }
    return !inCode || appendCode(S.substr(codeStart), Value);
}

} // namespace

void ParseStringLiteral(std::string_view S, bool& Bad, std::string& Value)
{
    // Decoded apart from Value, which may be the text S views.
    std::string value;
    Bad = S.size() < 2 || !layoutIsValid(S, value);
    if (!Bad) {
        value.clear();
        Bad = !decodeValue(S, value);
    }
    Value = std::move(value);
}

std::string QuoteStringLiteral(std::string_view S)
{
    std::string r;
    bool runOpen = false;
    for (char c : S) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || c == '\'') {
            if (runOpen) r += '\'';
            r += '#';
            r += std::to_string(b);
            runOpen = false;
        } else {
            if (!runOpen) r += '\'';
            r += c;
            runOpen = true;
        }
    }
    if (runOpen) r += '\'';
    return r.empty() ? "''" : r;
}
