/*
 * Implements the eleven binary operators of the formula language over calculator values. OpTable
 * gives each operator index its character, alias, priority, routine and result kind.
 * OperatorResultType applies the kind rules at compile time. ApplyOperator repeats them at run
 * time on the actual kinds, adds the division and power refusals, then dispatches through OpTable.
 * The arithmetic routines use the header's number kernels for the fault test and the power, and
 * all six comparisons go through compare, which uses the tolerance for numbers and a three-way
 * order for texts, dates and times.
 */
#include "calc/formula/calc_operators.h"

#include <cmath>

namespace {

constexpr int ErrDivByZero = 1;
constexpr int ErrKindsDiffer = 13;
constexpr int ErrKindNotAllowed = 14;
constexpr int ErrKindNotHandled = 22;
constexpr int ErrFloatFault = 254;

void setNumber(double r, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    // On a fault Res.Kind is not touched and only Res.Num is zeroed, which is what ApplyOperator
    // promises for code 254.
    if (NumFault(r, A.Num, B.Num)) {
        Err = ErrFloatFault;
        Res.Num = 0;
        return;
    }
    Res.Kind = 'N';
    Res.Num = r;
}

void setTruth(bool t, TCalcValue& Res)
{
    Res.Kind = 'N';
    Res.Num = t ? 1 : 0;
}

// Byte order of the code page, a proper prefix being the smaller: <0, 0, >0.
int compareTexts(std::string_view a, std::string_view b)
{
    // Compares unsigned bytes up to the shorter length, so "ab" is less than "abc" and "b" is
    // greater than "abc".
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Comparison Op (6..11) over the four comparable kinds; dates, times and
// texts by their three-way order 0 (less), 1 (equal), 2 (greater).
void compare(int op, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    int order = 0;
    switch (A.Kind) {
    case 'N': {
        // Numbers compare by their difference against the tolerance. A NaN difference, from a NaN
        // operand or from two infinities of the same sign, gives code 254.
        double d = A.Num - B.Num;
        if (std::isnan(d)) {
            Err = ErrFloatFault;
            Res.Num = 0;
            return;
        }
        setTruth(NumCompare(op, d), Res);
        return;
    }
    case 'C': {
        int c = compareTexts(A.Str.view(), B.Str.view());
        order = c < 0 ? 0 : c == 0 ? 1 : 2;
        break;
    }
    case 'D':
        // CompareDates and CompareTimes must give the same 0/1/2 order as the texts.
        order = CompareDates(A.Date, B.Date);
        break;
    case 'T':
        order = CompareTimes(A.Time, B.Time);
        break;
    default:
        // Any other kind gives code 22 and leaves Res untouched.
        Err = ErrKindNotHandled;
        return;
    }
    bool truth = false;
    switch (op) {
    // 6 is <, 7 is >, 8 is <=, 9 is >= and 10 is # (not equal); 11, the equality, is the default.
    case 6: truth = order == 0; break;
    case 7: truth = order == 2; break;
    case 8: truth = order != 2; break;
    case 9: truth = order != 0; break;
    case 10: truth = order != 1; break;
    default: truth = order == 1; break;
    }
    setTruth(truth, Res);
}

} // namespace

// Entries must stay in operator index order (the index is the position plus one) and match
// OpIndexOfChar, and 6..11 must stay the comparisons for IsComparison. Power binds tightest, then
// * and /, then + and -, then the comparisons. '+' keeps the left kind so that text + text is a
// text; every other result is a number.
const std::array<TOpEntry, OpCount> OpTable = {{
    {'*', "", 100, OpMul, 'N'},
    {'/', "", 100, OpDiv, 'N'},
    {'+', "", 90, OpAdd, 'I'},
    {'-', "", 90, OpSub, 'N'},
    {'^', "", 110, OpPower, 'N'},
    {'<', "", 80, OpLess, 'N'},
    {'>', "", 80, OpGreater, 'N'},
    {'$', "<=", 80, OpLessEqual, 'N'},
    {'!', ">=", 80, OpGreaterEqual, 'N'},
    {'#', "", 80, OpNotEqual, 'N'},
    {'=', "", 80, OpEqual, 'N'},
}};

int OpIndexOfChar(unsigned char C)
{
    switch (C) {
    case '*': return 1;
    case '/': return 2;
    case '+': return 3;
    case '-': return 4;
    case '^': return 5;
    case '<': return 6;
    case '>': return 7;
    case '$': return 8;
    case '!': return 9;
    case '#': return 10;
    case '=': return 11;
    default: return 0;
    }
}

bool TypesCompatible(char ParamKind, char ArgKind)
{
    // '*' matches any value kind on either side; any other pair must be equal, so '-' matches only
    // '-'.
    auto isValueKind = [](char k) { return k == '*' || k == 'C' || k == 'D' || k == 'N' || k == 'T'; };
    if (ParamKind == '*' && isValueKind(ArgKind)) return true;
    if (ArgKind == '*' && isValueKind(ParamKind)) return true;
    return ParamKind == ArgKind;
}

void OperatorResultType(int Op, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (!TypesCompatible(A.Kind, B.Kind)) {
        Err = ErrKindsDiffer;
        return;
    }
    // Texts allow only + and the comparisons, and dates only the comparisons. Times and numbers
    // pass here for every operator; at run time only the comparisons handle times, and the other
    // routines give 22.
    if ((A.Kind == 'C' && Op != 3 && !IsComparison(Op)) || (A.Kind == 'D' && !IsComparison(Op))) {
        Err = ErrKindNotAllowed;
        return;
    }
    char kind = OpEntry(Op).ResultKind;
    Res.Kind = kind == 'I' ? A.Kind : kind;
}

void ApplyOperator(int Op, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    // Here the kinds must be identical; '*' matches only itself.
    if (A.Kind != B.Kind) {
        Err = ErrKindsDiffer;
        return;
    }
    if (A.Kind == 'C' && Op != 3 && !IsComparison(Op)) {
        Err = ErrKindNotAllowed;
    } else if (A.Kind == 'D' && !IsComparison(Op)) {
        Err = ErrKindNotAllowed;
    } else if (A.Kind == 'N') {
        // A divisor within the tolerance gives code 1, and PowerRefusal gives code 2 or 3.
        if (Op == 2 && std::fabs(B.Num) < CalcEpsilon) {
            Err = ErrDivByZero;
        } else if (Op == 5) {
            Err = PowerRefusal(A.Num, B.Num);
        }
    }
    // Err also carries the result of these checks, so it must be 0 on entry.
    if (Err != 0) {
        Res.Num = 0;
        return;
    }
    OpEntry(Op).Routine(A, B, Err, Res);
}

void OpMul(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (A.Kind != 'N') {
        Err = ErrKindNotHandled;
        return;
    }
    setNumber(A.Num * B.Num, A, B, Err, Res);
}

void OpDiv(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (A.Kind != 'N') {
        Err = ErrKindNotHandled;
        return;
    }
    setNumber(A.Num / B.Num, A, B, Err, Res);
}

void OpAdd(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (A.Kind == 'N') {
        setNumber(A.Num + B.Num, A, B, Err, Res);
    } else if (A.Kind == 'C') {
        // Concatenation copies the left text and appends the right.
        TShortStr s = A.Str;
        s.append(B.Str.view());
        Res.Kind = 'C';
        Res.Str = s;
    } else {
        Err = ErrKindNotHandled;
    }
}

void OpSub(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (A.Kind != 'N') {
        Err = ErrKindNotHandled;
        return;
    }
    setNumber(A.Num - B.Num, A, B, Err, Res);
}

void OpPower(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    if (A.Kind != 'N') {
        Err = ErrKindNotHandled;
        return;
    }
    setNumber(NumPower(A.Num, B.Num), A, B, Err, Res);
}

void OpLess(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    // Each comparison routine passes its own operator index to compare.
    compare(6, A, B, Err, Res);
}

void OpGreater(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    compare(7, A, B, Err, Res);
}

void OpLessEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    compare(8, A, B, Err, Res);
}

void OpGreaterEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    compare(9, A, B, Err, Res);
}

void OpNotEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    compare(10, A, B, Err, Res);
}

void OpEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res)
{
    compare(11, A, B, Err, Res);
}
