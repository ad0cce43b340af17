#include "calc/formula/formula_text.h"

#include "calc/formula/calc_operators.h"
#include "text/text_utils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isOperatorChar(char c)
{
    return OpIndexOfChar(static_cast<unsigned char>(c)) != 0;
}

// For each index of S: whether InsideQuotes holds there.
std::vector<char> quoteMask(const std::string& s)
{
    std::vector<char> mask(s.size());
    bool odd = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '\'') odd = !odd;
        mask[k] = odd || s[k] == '\'';
    }
    return mask;
}

// Start of the left operand of the operator at index i (0-based).
std::size_t operandStart(const std::string& s, const std::vector<char>& quoted, std::size_t i)
{
    int parens = 0;
    int brackets = 0;
    for (std::size_t k = i; k > 0; --k) {
        char c = s[k - 1];
        if (quoted[k - 1]) continue;
        if (parens == 0 && brackets == 0 && (c == '(' || c == ',' || c == '[' || isOperatorChar(c))) return k;
        if (c == ')') ++parens;
        else if (c == ']') ++brackets;
        else if (c == '(') --parens;
        else if (c == '[') --brackets;
    }
    return 0;
}

// Index just past the right operand of the operator at index i (0-based).
std::size_t operandEnd(const std::string& s, const std::vector<char>& quoted, std::size_t i)
{
    int parens = 0;
    int brackets = 0;
    std::size_t k = i + 1;
    for (; k < s.size(); ++k) {
        char c = s[k];
        if (quoted[k]) continue;
        if (parens == 0 && brackets == 0 && (c == ')' || c == ',' || c == ']' || isOperatorChar(c))) break;
        if (c == '(') ++parens;
        else if (c == '[') ++brackets;
        else if (c == ')') --parens;
        else if (c == ']') --brackets;
    }
    return k;
}

void replaceTwoCharComparisons(std::string& s)
{
    std::string out;
    out.reserve(s.size());
    bool quoted = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c == '\'') quoted = !quoted;
        if (!quoted && (c == '<' || c == '>') && k + 1 < s.size() && s[k + 1] == '=') {
            out += c == '<' ? '$' : '!';
            ++k;
            continue;
        }
        out += c;
    }
    s = std::move(out);
}

} // namespace

bool IsNameStart(unsigned char C)
{
    return (C >= 'A' && C <= 'Z') || C == '_' || (C >= 192 && C <= 223);
}

bool IsIdentChar(unsigned char C)
{
    return IsNameStart(C) || C == '.' || isDigit(C);
}

int FindExponentMinus(std::string_view S)
{
    int P = PosOutsideQuotes("E-", S);
    if (P < 2) return 0;
    auto e = static_cast<std::size_t>(P - 1);
    if (e + 2 >= S.size() || !isDigit(static_cast<unsigned char>(S[e + 2]))) return 0;
    auto before = static_cast<unsigned char>(S[e - 1]);
    if (!isDigit(before) && before != '.') return 0;
    for (std::size_t k = e; k > 0; --k) {
        char c = S[k - 1];
        if (c == '(' || c == '[' || c == ',' || isOperatorChar(c)) break;
        if (!isDigit(static_cast<unsigned char>(c)) && c != '.') return 0;
    }
    for (std::size_t k = e + 2; k < S.size(); ++k) {
        char c = S[k];
        if (c == ')' || c == ']' || c == ',' || isOperatorChar(c)) break;
        if (!isDigit(static_cast<unsigned char>(c))) return 0;
    }
    return P + 1;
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

bool InsideQuotes(std::string_view S, int P)
{
    int count = 0;
    for (int k = 0; k < P; ++k) {
        if (S[static_cast<std::size_t>(k)] == '\'') ++count;
    }
    return count % 2 == 1 || S[static_cast<std::size_t>(P - 1)] == '\'';
}

void Parenthesize(std::string& S)
{
    replaceTwoCharComparisons(S);
    std::vector<uint8_t> priorities;
    for (const TOpEntry& e : OpTable) {
        bool seen = false;
        for (uint8_t p : priorities) seen = seen || p == e.Priority;
        if (!seen) priorities.push_back(e.Priority);
    }
    std::sort(priorities.begin(), priorities.end(), std::greater<>());

    for (uint8_t level : priorities) {
        auto atLevel = [level](char c) {
            int op = OpIndexOfChar(static_cast<unsigned char>(c));
            return op != 0 && OpEntry(op).Priority == level;
        };
        std::vector<char> quoted = quoteMask(S);
        std::size_t i = 0;
        while (i + 1 < S.size()) {
            while (i < S.size() && !(atLevel(S[i]) && !quoted[i])) ++i;
            if (i + 1 >= S.size()) break;
            std::size_t start = operandStart(S, quoted, i);
            std::size_t end = operandEnd(S, quoted, i);
            bool whole = start == 0 && end == S.size();
            bool enclosed = start > 0 && end < S.size() && (S[start - 1] == '(' || S[start - 1] == ',' || S[start - 1] == '[')
                            && (S[end] == ')' || S[end] == ',' || S[end] == ']');
            if (whole || enclosed) {
                i += 1;
                continue;
            }
            S.insert(end, 1, ')');
            S.insert(start, 1, '(');
            quoted.insert(quoted.begin() + static_cast<std::ptrdiff_t>(end), 0);
            quoted.insert(quoted.begin() + static_cast<std::ptrdiff_t>(start), 0);
            i += 2;
        }
    }
}
