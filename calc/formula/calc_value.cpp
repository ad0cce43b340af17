/*
 * Holds the helpers shared by formula values. ClearValue empties a value's payload but keeps its
 * kind. CompareDates and CompareTimes order two records field by field, from the most significant
 * field down.
 */
#include "calc/formula/calc_value.h"

void ClearValue(TCalcValue& V)
{
    V.Str.clear();
    V.Num = 0;
    V.Date = TDateRec{};
    V.Time = TTimeRec{};
}

namespace {

int compareTriples(int32_t a1, int32_t a2, int32_t a3, int32_t b1, int32_t b2, int32_t b3)
{
    // The first field that differs decides the result. For example, 2020-05-01 against 2020-06-01
    // stops at the month, because 5 < 6, and gives 0. Three equal fields give 1.
    if (a1 != b1) return a1 < b1 ? 0 : 2;
    if (a2 != b2) return a2 < b2 ? 0 : 2;
    if (a3 != b3) return a3 < b3 ? 0 : 2;
    return 1;
}

} // namespace

int CompareDates(const TDateRec& A, const TDateRec& B)
{
    return compareTriples(A.Year, A.Month, A.Day, B.Year, B.Month, B.Day);
}

int CompareTimes(const TTimeRec& A, const TTimeRec& B)
{
    return compareTriples(A.Hour, A.Minute, A.Second, B.Hour, B.Minute, B.Second);
}
