/*
 * Line-level helpers of the description reader: reading a file into lines, cutting comments, and
 * splitting names, values, headers, key lists and words. Names come out trimmed and upper-cased,
 * the form the reader's keywords use.
 */
#include "calc/product/desc_lines.h"

#include "text/text_utils.h"

#include <cstdio>
#include <memory>

// Appends to Lines without clearing it, and returns false when the file cannot be opened or read.
bool ReadTextLines(const std::string& FileName, std::vector<std::string>& Lines)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> In(std::fopen(FileName.c_str(), "rb"), &std::fclose);
    if (!In) return false;
    std::string Data;
    char Buffer[16384];
    std::size_t Got = 0;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, In.get())) > 0) Data.append(Buffer, Got);
    if (std::ferror(In.get())) return false;
    std::size_t Start = 0;
    for (std::size_t I = 0; I < Data.size(); ++I) {
        const char C = Data[I];
        if (C != '\r' && C != '\n') continue;
        Lines.emplace_back(Data, Start, I - Start);
        // CR, LF and CRLF each end one line, so a, CR, LF, LF, b gives a, an empty line, and b;
        // text after the last break is kept.
        if (C == '\r' && I + 1 < Data.size() && Data[I + 1] == '\n') ++I;
        Start = I + 1;
    }
    if (Start < Data.size()) Lines.emplace_back(Data, Start);
    return true;
}

std::string StripComment(const std::string& Line)
{
    const int P = PosOutsideQuotesAndBrackets(";", Line);
    // P counts from 1 with 0 for none, so the substring keeps the text before ';', and a line
    // starting with ';' becomes empty.
    return TrimBlanks(P > 0 ? std::string_view(Line).substr(0, P - 1) : std::string_view(Line));
}

void SplitNameValue(const std::string& Line, std::string& Name, std::string& Value)
{
    // The first '=' splits the line even inside quotes, unlike SplitAssignment.
    const auto Eq = Line.find('=');
    if (Eq == std::string::npos) {
        Name.clear();
        Value = Line;
        return;
    }
    Name = UpperStr(TrimBlanks(std::string_view(Line).substr(0, Eq)));
    Value = Line.substr(Eq + 1);
}

bool IsSectionHeader(const std::string& Line, std::string& Inner)
{
    const std::string T = TrimBlanks(Line);
    if (T.empty() || T.front() != '[' || T.back() != ']') return false;
    Inner = TrimBlanks(std::string_view(T).substr(1, T.size() - 2));
    return true;
}

bool SplitAssignment(const std::string& S, std::string& Name, std::string& Expr)
{
    const int P = PosOutsideQuotesAndBrackets("=", S);
    if (P == 0) return false;
    Name = UpperStr(TrimBlanks(std::string_view(S).substr(0, P - 1)));
    Expr = TrimBlanks(std::string_view(S).substr(P));
    return !Name.empty();
}

void GetKeyValue(const std::string& Key, const std::vector<std::string>& List, std::string& Value)
{
    Value.clear();
    const std::string_view K = TrimmedBlanks(Key);
    for (const std::string& Item : List) {
        const std::string_view T = TrimmedBlanks(Item);
        // The key must be followed directly by '=': key ID matches " id='a' " and gives 'a', but
        // does not match "ID = x". The first match wins, and no match leaves Value empty.
        if (T.size() > K.size() && T[K.size()] == '=' && SameUpper(T.substr(0, K.size()), K)) {
            Value = TrimBlanks(T.substr(K.size() + 1));
            return;
        }
    }
}

void SplitExpr3(const std::string& S, std::string& A, std::string& B, std::string& C)
{
    // Parts beyond those found stay empty.
    B.clear();
    C.clear();
    std::string Rest = S;
    bool NotFound = false;
    SplitHead(Rest, NotFound, ',', A);
    if (NotFound) return;
    SplitHead(Rest, NotFound, ',', B);
    if (NotFound) return;
    SplitHead(Rest, NotFound, ',', C);
}

void ExtractWord(std::string& S, std::string& Word)
{
    // Removes the leading spaces and the word from S: S = X "a b" c gives X, then "a b", then c.
    std::size_t P = 0;
    while (P < S.size() && S[P] == ' ') ++P;
    const std::size_t Start = P;
    bool InQuotes = false;
    while (P < S.size() && (InQuotes || S[P] != ' ')) {
        if (S[P] == '"') InQuotes = !InQuotes;
        ++P;
    }
    Word = S.substr(Start, P - Start);
    S.erase(0, P);
}

void SetValueFromText(TCalcValue& V, const std::string& Text)
{
    // Values of any other kind are left unchanged.
    if (V.Kind == 'C') V.Str = Text;
    else if (V.Kind == 'N') V.Num = static_cast<double>(StrToFloatDot(Text));
}
