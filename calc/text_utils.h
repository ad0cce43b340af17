#pragma once
// Stateless text and date routines of the calculation module.
// Texts are CP1251 byte strings; bytes are compared as unsigned char.
// Positions are counted from 1; 0 means "not found". No routine throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDateRec {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
};

struct TTimeRec {
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
};

// Blanks, case and small conversions
std::string TrimBlanks(std::string_view S);
void TrimLeftBlanks(std::string& S);
std::string DeleteBlanks(std::string_view S);
// Trimmed of every character with a code from 0 to 32 at both ends.
std::string TrimControls(std::string_view S);
unsigned char UpperCharLocale(unsigned char C);   // the code page's ANSI upper case
std::string UpperStr(std::string_view S);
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

// Literal form
void ParseStringLiteral(std::string_view S, bool& Bad, std::string& Value);
std::string QuoteStringLiteral(std::string_view S);

// Dates and times
int64_t DateRecToDays(const TDateRec& D);
void DaysToDateRec(TDateRec& D, int64_t Days);
void NextDay(const TDateRec& D, TDateRec& R);
std::string DateToText(const TDateRec& D);
std::string DateToWords(const TDateRec& D);
void StrToTimeRec(std::string_view S, TTimeRec& T);
std::string TimeToText(const TTimeRec& T, bool Verbose, bool WithSeconds);

// Genitive month names, index 1..12 (index 0 unused).
extern const char* const GenitiveMonthNames[13];
