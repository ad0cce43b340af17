#pragma once
// Line routines shared by the readers of the two description files.

#include "calc/formula/calc_value.h"

#include <string>
#include <vector>

// Reads a file as CP1251 text lines; a line ends at LF, CR LF or a lone CR.
// False when the file cannot be opened or read.
bool ReadTextLines(const std::string& FileName, std::vector<std::string>& Lines);

// Cuts a line's comment (from the first ";" outside apostrophes and
// brackets) and its surrounding blanks.
std::string StripComment(const std::string& Line);

// At the first "=": Name blank-trimmed and upper-cased, Value unchanged.
// Without "=": Name empty and Value the whole line.
void SplitNameValue(const std::string& Line, std::string& Name, std::string& Value);

// True for a "[...]" line; Inner is then its blank-trimmed inside.
bool IsSectionHeader(const std::string& Line, std::string& Inner);

// At the first top-level "=": Name (trimmed, upper-case) and Expr (trimmed);
// true when Name is not empty. No top-level "=": false, outputs untouched.
bool SplitAssignment(const std::string& S, std::string& Name, std::string& Expr);

// Value of the first item "KEY=value" of List (key in any letter case).
void GetKeyValue(const std::string& Key, const std::vector<std::string>& List, std::string& Value);

// Up to three parts of S between top-level commas.
void SplitExpr3(const std::string& S, std::string& A, std::string& B, std::string& C);

// Takes the first space-separated word of S (double quotes kept, spaces
// inside them not separating); S keeps the rest from that space on.
void ExtractWord(std::string& S, std::string& Word);

// By V's kind: a text takes the first 255 characters of Text, a number the
// value StrToFloatDot reads from it (decimal comma or point); other kinds
// stay unchanged.
void SetValueFromText(TCalcValue& V, const std::string& Text);
