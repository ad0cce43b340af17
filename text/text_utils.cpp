/*
 * Trims blanks and control characters, upper-cases CP1251 text through a 256-entry table built at
 * compile time, reads numbers leniently, and searches and splits text while looking past quoted
 * runs and bracketed groups. The searching and splitting routines share NestingState: each
 * character is fed to apply before it is tested, so a match counts only where the scan is outside
 * quotes and both depths are back at zero. Positions returned are 1-based with 0 for not found,
 * and the number readers return 0 instead of failing.
 */
#include "text/text_utils.h"

#include "text/decimal_digits.h"

#include <array>
#include <charconv>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Quote and bracket state of a left-to-right scan: an apostrophe toggles the
// quoted state; outside quotes the brackets move their depths, which may go
// negative on unbalanced text.
struct NestingState {
    // When false, only quotes are tracked and brackets never move the depths, as PosOutsideQuotes
    // needs.
    bool countBrackets = true;
    bool quoted = false;
    int parens = 0;
    int brackets = 0;

    void apply(char c)
    {
        if (c == '\'') {
            quoted = !quoted;
            return;
        }
        if (quoted || !countBrackets) return;
        switch (c) {
        case '(': ++parens; break;
        case ')': --parens; break;
        case '[': ++brackets; break;
        case ']': --brackets; break;
        default: break;
        }
    }
    bool topLevel() const { return !quoted && parens == 0 && brackets == 0; }
};

// ANSI upper case of code page 1251.
constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) t[b] = static_cast<unsigned char>(b - 32);
    for (int b = 0xE0; b <= 0xFF; ++b) t[b] = static_cast<unsigned char>(b - 32);   // а-я
    const unsigned char pairs[][2] = {
        {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
        {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xBC, 0xA3}, {0xB4, 0xA5},
        {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD},
    };
    // Each pair sets the upper case of its first byte to its second byte, for letters outside the
    // contiguous ranges set above.
    for (const auto& p : pairs) t[p[0]] = p[1];
    return t;
}

// Built at compile time, so upper-casing never depends on the environment's locale.
constexpr std::array<unsigned char, 256> upperTable = makeUpperTable();

int posAtTopLevel(std::string_view Sub, std::string_view S, bool countBrackets)
{
    // An empty S finds nothing even for an empty Sub, while an empty Sub in a non-empty S is found
    // at position 1.
    if (S.empty()) return 0;
    if (Sub.empty()) return 1;
    // Quick rejection that skips the nesting scan when Sub's first character never occurs.
    if (S.find(Sub[0]) == std::string_view::npos) return 0;
    NestingState st;
    st.countBrackets = countBrackets;
    for (std::size_t i = 0; i < S.size(); ++i) {
        st.apply(S[i]);
        // Because apply runs first, an opening bracket is never found at top level, while a
        // closing one is found where it closes the outer group. Example: "," in "f(a,b),c" skips
        // the inner comma at depth 1 and returns 7.
        if (S[i] == Sub[0] && st.topLevel() && S.substr(i).starts_with(Sub)) return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace

std::string_view TrimmedBlanks(std::string_view S)
{
    std::size_t b = 0, e = S.size();
    while (b < e && isBlank(S[b])) ++b;
    while (e > b && isBlank(S[e - 1])) --e;
    return S.substr(b, e - b);
}

std::string TrimBlanks(std::string_view S) { return std::string(TrimmedBlanks(S)); }

void TrimLeftBlanks(std::string& S)
{
    std::size_t b = 0;
    while (b < S.size() && isBlank(S[b])) ++b;
    S.erase(0, b);
}

std::string DeleteBlanks(std::string_view S)
{
    std::string r;
    r.reserve(S.size());
    for (char c : S)
        if (!isBlank(c)) r += c;
    return r;
}

std::string_view TrimmedControls(std::string_view S)
{
    // The space (32) counts too, so this trims blanks as well as control codes.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t b = 0, e = S.size();
    while (b < e && isControl(S[b])) ++b;
    while (e > b && isControl(S[e - 1])) --e;
    return S.substr(b, e - b);
}

std::string TrimControls(std::string_view S) { return std::string(TrimmedControls(S)); }

unsigned char UpperCharLocale(unsigned char C) { return upperTable[C]; }

std::string UpperStr(std::string_view S)
{
    std::string r(S);
    for (char& c : r) c = static_cast<char>(UpperCharLocale(static_cast<unsigned char>(c)));
    return r;
}

bool SameUpper(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t k = 0; k < A.size(); ++k) {
        if (upperTable[static_cast<unsigned char>(A[k])] != upperTable[static_cast<unsigned char>(B[k])]) return false;
    }
    return true;
}

bool IsUpperOf(std::string_view Upper, std::string_view S)
{
    if (Upper.size() != S.size()) return false;
    for (std::size_t k = 0; k < S.size(); ++k) {
        if (static_cast<unsigned char>(Upper[k]) != upperTable[static_cast<unsigned char>(S[k])]) return false;
    }
    return true;
}

void UpperCaseVar(std::string& S) { S = UpperStr(S); }

unsigned char UpCaseRus(unsigned char C)
{
    // Narrower than upperTable: apart from the Latin letters and the top 32 bytes, only one byte
    // is mapped and all others stay unchanged.
    if ((C >= 'a' && C <= 'z') || C >= 0xE0) return static_cast<unsigned char>(C - 32);
    if (C == 0xB8) return 0xA8;   // ё
    return C;
}

void UpperCaseOutsideQuotes(std::string& S)
{
    bool quoted = false;
    for (char& c : S) {
        // A doubled apostrophe inside quotes toggles twice, so the text after it stays quoted.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted)
            c = static_cast<char>(UpCaseRus(static_cast<unsigned char>(c)));
    }
}

std::string CommaToDot(std::string_view S)
{
    std::string r(S);
    // Only the first comma becomes a point; "1,2,3" gives "1.2,3".
    if (auto p = r.find(','); p != std::string::npos) r[p] = '.';
    return r;
}

int32_t StrToIntTrim(std::string_view S)
{
    const std::string t = TrimBlanks(S);
    std::string_view v = t;
    bool negative = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < v.size() && isDecimalDigit(v[n])) ++n;
    // No digits after the optional sign, as in "" or "-x", reads as 0.
    if (n == 0) return 0;
    // A text that is not wholly a number gives its leading digits without their sign.
    if (n < v.size()) negative = false;
    // The bound is one larger for a negative number, so -2147483648 fits while +2147483648 does
    // not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    uint64_t value = 0;
    // Out of range reads as 0. Example: " -12x" keeps only "12", drops the sign as noted above,
    // and returns 12.
    if (!readDecimal(v.substr(0, n), limit, value)) return 0;
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
}

long double StrToFloatDot(std::string_view S)
{
    const std::string t = CommaToDot(TrimBlanks(S));
    // Length of the longest leading number: sign, digits with an optional
    // point, then an exponent only when digits follow its letter.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < t.size() && isDecimalDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDecimalDigit(t[i])) ++i, ++digits;
    }
    // A lone sign or point reads as 0.
    if (digits == 0) return 0;
    std::size_t end = i;
    // A letter e without digits after it ends the number before itself: "1e" reads as 1.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && isDecimalDigit(t[j])) {
            while (j < t.size() && isDecimalDigit(t[j])) ++j;
            end = j;
        }
    }
    long double value = 0;
    // Parsing starts after the sign, because from_chars rejects a leading '+'; the sign is applied
    // afterwards from t[0]. Example: "-1,5e3" becomes "-1.5e3", 1.5e3 is read, and -1500 is
    // returned.
    const char* first = t.data() + mantissaStart;
    const auto [ptr, ec] = std::from_chars(first, t.data() + end, value);
    // A range error also reads as 0.
    if (ec != std::errc() || ptr != t.data() + end) return 0;
    return t[0] == '-' ? -value : value;
}

int PosOutsideQuotesAndBrackets(std::string_view Sub, std::string_view S)
{
    return posAtTopLevel(Sub, S, true);
}

int PosOutsideQuotes(std::string_view Sub, std::string_view S)
{
    return posAtTopLevel(Sub, S, false);
}

int PosFrom(std::string_view Sub, std::string_view S, int Offset)
{
    // Offset is 1-based and must point inside S; the search starts at that character.
    if (Sub.empty() || S.empty() || Offset < 1 || static_cast<std::size_t>(Offset) > S.size()) return 0;
    const auto p = S.find(Sub, static_cast<std::size_t>(Offset) - 1);
    return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

int MatchingBracket(std::string_view S, bool& Unbalanced)
{
    NestingState st;
    // S[0] is taken as the opening parenthesis and is not scanned; i is the 1-based position of
    // the next character.
    st.parens = 1;
    std::size_t i = 2;
    while (i <= S.size() && (st.parens > 0 || st.brackets > 0)) {
        st.apply(S[i - 1]);
        // i stops on the character that brings the depth to zero, so the result is its position.
        // Example: "(a(b))c" returns 6.
        if (st.parens != 0) ++i;
    }
    // When the parenthesis never closes, the loop runs off the end and i ends one past the last
    // character.
    Unbalanced = st.parens != 0;
    return static_cast<int>(i);
}

void SplitHead(std::string& S, bool& NotFound, char Delim, std::string& Head)
{
    // Brackets and quotes are both respected, so a Delim inside them never splits.
    const int p = PosOutsideQuotesAndBrackets(std::string_view(&Delim, 1), S);
    NotFound = p == 0;
    if (NotFound) {
        Head = S;
        return;
    }
    // The head is copied before S is reassigned, because it is taken from the old S.
    std::string head = TrimBlanks(std::string_view(S).substr(0, static_cast<std::size_t>(p) - 1));
    S = TrimBlanks(std::string_view(S).substr(static_cast<std::size_t>(p)));
    Head = std::move(head);
}

std::vector<std::string> SplitTopLevel(std::string_view S, char Delim)
{
    std::vector<std::string> items;
    const std::string t = TrimBlanks(S);
    // A text that is empty after trimming gives no items, while any other text gives one more item
    // than it has top-level delimiters, empty ones included: "a,,b" gives "a", "", "b".
    if (t.empty()) return items;
    NestingState st;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        st.apply(t[i]);
        if (t[i] == Delim && st.topLevel()) {
            items.push_back(TrimBlanks(std::string_view(t).substr(start, i - start)));
            start = i + 1;
        }
    }
    // The text after the last delimiter is always pushed, so a trailing delimiter yields a final
    // empty item.
    items.push_back(TrimBlanks(std::string_view(t).substr(start)));
    return items;
}

std::vector<std::string> SplitTopLevelNonEmpty(std::string_view S, char Delim)
{
    std::vector<std::string> items = SplitTopLevel(S, Delim);
    // Drops the empty items, so "a,,b," gives only "a" and "b".
    std::erase_if(items, [](const std::string& s) { return s.empty(); });
    return items;
}
