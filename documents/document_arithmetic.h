#pragma once
// The arithmetic of the documents, kept in the precision each document
// computes in: the calculations round their costs with Den in extended
// precision, the invoice its prices in double, and the two disagree on some
// amounts with three decimals, so each keeps its own routine.

#include "db/db_value.h"

// The money rounding of the calculations: X × 100 in 80-bit extended
// precision, to the nearest whole number with ties to the even one, ÷ 100
// (0,125 gives 0,12 and 0,375 gives 0,38).
long double Den(long double X);

namespace docs {

// The invoice's rounding of a price to kopecks, in double: X ÷ 0.01, to the
// nearest whole number with ties to the even one, × 0.01.
double roundToKopecks(double X);

// The rate or profitability coefficient of the calculations: the order's
// stored k1 or k2 (NULL counts as 0); 0 is replaced by the setting.
double calculationCoefficient(const db::Value& stored, double setting);

// The rate or profitability coefficient of the commercial offer: the
// order's stored k1 or k2, NULL counting as 1 (no setting is consulted; a
// stored 0 stays 0).
double offerCoefficient(const db::Value& stored);

// The contract's sum: the stored order sum, taken exactly into extended
// precision, raised to whole rubles by RoundUpSum, held as a double.
double contractSum(const db::Value& summaOrder);

} // namespace docs
