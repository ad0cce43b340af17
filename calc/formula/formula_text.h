#pragma once
// Text routines of the formula compiler. Positions count from 1.

#include <string>
#include <string_view>

// Name characters: ".", digits, "A"-"Z", "_" and the upper-case Cyrillic
// letters of code page 1251 (not "Ё").
bool IsIdentChar(unsigned char C);
// The characters a name may start with: "A"-"Z", "_" and "А"-"Я".
bool IsNameStart(unsigned char C);

// The position of the "-" of the first "E-" outside apostrophes when it is the
// sign of a number's exponent, otherwise 0.
int FindExponentMinus(std::string_view S);

// The operator at position P (1..11), or -1. "<=" and ">=" advance P by one.
int OperatorAt(std::string_view S, int& P);

// True when position P lies inside apostrophes or holds one.
bool InsideQuotes(std::string_view S, int P);

// Gives every operation its own parentheses, so that a left-to-right fold of
// each list respects the operator priorities.
void Parenthesize(std::string& S);
