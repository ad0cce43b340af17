#pragma once
// Text routines of the formula compiler. Positions count from 1.

#include <string>
#include <string_view>

// The characters a name may start with: "A"-"Z", "_" and "А"-"Я".
inline bool IsNameStart(unsigned char C)
{
    return (C >= 'A' && C <= 'Z') || C == '_' || (C >= 192 && C <= 223);
}
// Name characters: ".", digits, "A"-"Z", "_" and the upper-case Cyrillic
// letters of code page 1251 (not "Ё").
inline bool IsIdentChar(unsigned char C)
{
    return IsNameStart(C) || C == '.' || (C >= '0' && C <= '9');
}

// Turns the "-" of each number's exponent sign into "@", so that it is not
// read as an operator: the "E-" outside apostrophes are taken in order, and
// the first one that is not such a sign ends the protection (in SIZE-1E-5
// the "E-" of SIZE- stops it, and 1E-5 is then 1E minus 5). Positions stay.
void ProtectExponents(std::string& S);

// The operator at position P (1..11), or -1. "<=" and ">=" advance P by one.
int OperatorAt(std::string_view S, int& P);
