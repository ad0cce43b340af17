/*
 * Rounds a sum up to a whole unit: 2.15 gives trunc(3.05) = 3, while 2.05 gives trunc(2.95) = 2.
 */
#include "shell/round_up_sum.h"

#include <cmath>

long double RoundUpSum(long double X)
{
    return std::trunc(X + 0.9L);
}
