/*
 * Marks the minus of number exponents in formula text and reads operators at a 1-based position.
 * isExponentMinus accepts an "E-" only when digits reach from it to the operand's bounds on both
 * sides. OperatorAt maps a character through OpIndexOfChar and joins operators 6 and 7 with a
 * following "=" into 8 and 9.
 */
#include "calc/formula/formula_text.h"

#include "calc/formula/calc_operators.h"

#include <cstddef>

namespace {

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isOperatorChar(char c)
{
    return OpIndexOfChar(static_cast<unsigned char>(c)) != 0;
}

// True when the "E" at index e, followed by "-", is the exponent of a number:
// digits (or ".") from the operand's start to the "E", digits from the "-"
// to the operand's end.
bool isExponentMinus(std::string_view S, std::size_t e)
{
    // Needs a character before the E and a digit after the minus: in 2E- or E-5 the minus stays an
    // operator.
    if (e == 0 || e + 2 >= S.size() || !isDigit(static_cast<unsigned char>(S[e + 2]))) return false;
    auto before = static_cast<unsigned char>(S[e - 1]);
    if (!isDigit(before) && before != '.') return false;
    // Reaching the start of the text also ends the walk, as for 1E-5 at the very start of a
    // formula.
    for (std::size_t k = e; k > 0; --k) {
        char c = S[k - 1];
        if (c == '(' || c == '[' || c == ',' || isOperatorChar(c)) break;
        if (!isDigit(static_cast<unsigned char>(c)) && c != '.') return false;
    }
    for (std::size_t k = e + 2; k < S.size(); ++k) {
        char c = S[k];
        if (c == ')' || c == ']' || c == ',' || isOperatorChar(c)) break;
        if (!isDigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

} // namespace

void ProtectExponents(std::string& S)
{
    bool quoted = false;
    for (std::size_t k = 0; k + 1 < S.size(); ++k) {
        if (S[k] == '\'') quoted = !quoted;
        if (quoted || S[k] != 'E' || S[k + 1] != '-') continue;
        if (!isExponentMinus(S, k)) return;
        S[k + 1] = '@';
    }
}

int OperatorAt(std::string_view S, int& P)
{
    auto i = static_cast<std::size_t>(P - 1);
    int op = OpIndexOfChar(static_cast<unsigned char>(S[i]));
    if (op == 0) return -1;
    if ((op == 6 || op == 7) && i + 1 < S.size() && S[i + 1] == '=') {
        ++P;
        return op == 6 ? 8 : 9;
    }
    return op;
}
