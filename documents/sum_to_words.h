#pragma once
// A sum of money in Russian words, as the contract and the invoice print it
// after the figures ("одна тысяча двести тридцать четыре рубля 56 копеек").
// Texts are CP1251. No routine throws.

#include <cstdint>
#include <string>
#include <string_view>

// Stem followed by the ending that agrees with N (for 1, for 2 to 4, for 5 and more).
std::string RusPlural(int32_t N, std::string_view Stem, std::string_view End1, std::string_view End2,
                      std::string_view End5);
// N from 0 to 999 in words; 0 gives the empty text.
std::string HundredsToWords(int32_t N, bool Masculine);
// N in words with the group word; empty for N <= 0.
std::string MilliardsToWords(int32_t N);
std::string MillionsToWords(int32_t N);
std::string ThousandsToWords(int32_t N);
// N in decimal with at least two digits and the kopeck word.
std::string KopecksToText(int32_t N);

// The amount in words: the ruble part (CurName, or the agreeing form of
// "рубль") and the kopeck part (in digits with the kopeck word, or in words
// followed by KopName). The amount is rounded to kopecks, a tie going to the
// even neighbour. An amount whose kopecks do not fit a 64-bit integer (or
// that is not a number) gives the empty text.
std::string SumToWords(std::string_view CurName, std::string_view KopName, bool UnitsMasculine, double Amount,
                       bool KopMasculine, bool Capitalize);
