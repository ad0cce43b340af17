/*
 * Rounds money amounts and picks coefficients for the documents; each routine stands alone and
 * works in the precision its document uses.
 */
#include "documents/document_arithmetic.h"

#include "shell/round_up_sum.h"

#include <cmath>

long double Den(long double X)
{
    return std::nearbyint(X * 100.0L) / 100.0L;
}

namespace docs {

double roundToKopecks(double X)
{
    return std::nearbyint(X / 0.01) * 0.01;
}

double calculationCoefficient(const db::Value& stored, double setting)
{
    const double value = stored.isNull() ? 0.0 : stored.asDouble();
    // A stored 0 and a NULL both give the setting, so a coefficient of 0 is never used here.
    return value == 0.0 ? setting : value;
}

double offerCoefficient(const db::Value& stored)
{
    return stored.isNull() ? 1.0 : stored.asDouble();
}

double contractSum(const db::Value& summaOrder)
{
    return static_cast<double>(RoundUpSum(summaOrder.asCurrency().toLongDouble()));
}

} // namespace docs
