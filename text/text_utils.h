#pragma once
// Stateless text and date routines of the calculation module.
// Texts are CP1251 byte strings; bytes are compared as unsigned char.
// Positions are counted from 1; 0 means "not found". No routine throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/date_utils.h"
#include "text/string_literal.h"

// Blanks, case and small conversions
std::string TrimBlanks(std::string_view S);
void TrimLeftBlanks(std::string& S);
std::string DeleteBlanks(std::string_view S);
// Trimmed of every character with a code from 0 to 32 at both ends.
std::string TrimControls(std::string_view S);
// The same two trims as views into S, for comparing without a copy.
std::string_view TrimmedBlanks(std::string_view S);
std::string_view TrimmedControls(std::string_view S);
unsigned char UpperCharLocale(unsigned char C);   // the code page's ANSI upper case
std::string UpperStr(std::string_view S);
// UpperStr(A) == UpperStr(B), without making either.
bool SameUpper(std::string_view A, std::string_view B);
// Upper == UpperStr(S), without making it.
bool IsUpperOf(std::string_view Upper, std::string_view S);
void UpperCaseVar(std::string& S);
unsigned char UpCaseRus(unsigned char C);
void UpperCaseOutsideQuotes(std::string& S);
std::string CommaToDot(std::string_view S);
int32_t StrToIntTrim(std::string_view S);
long double StrToFloatDot(std::string_view S);

// Searching
int PosOutsideQuotesAndBrackets(std::string_view Sub, std::string_view S);
int PosOutsideQuotes(std::string_view Sub, std::string_view S);
int PosFrom(std::string_view Sub, std::string_view S, int Offset);
int MatchingBracket(std::string_view S, bool& Unbalanced);

// Splitting
void SplitHead(std::string& S, bool& NotFound, char Delim, std::string& Head);
std::vector<std::string> SplitTopLevel(std::string_view S, char Delim);
std::vector<std::string> SplitTopLevelNonEmpty(std::string_view S, char Delim);
