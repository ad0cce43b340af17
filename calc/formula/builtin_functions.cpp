/*
 * Computes the built-in functions of the formula language. Functions from numbers to a number are
 * plain-double kernels (the k functions); they report domain errors through an error code and
 * raise TFunctionFault on a floating-point fault. The other functions (the fn functions) work on
 * whole argument values. The Computations list pairs each function name with one of the two, and
 * computationsByIndex turns that list, once, into a table indexed by the function number that
 * FindFunction gives. ComputeFunction looks up the number and runs the kernel or the value
 * computation, turning a fault or a NaN kernel result into 254; NumberKernel hands out the kernel
 * for the calculator's numeric fast path.
 */
#include "calc/formula/builtin_functions.h"

#include "calc/formula/calculator.h"
#include "calc/formula/function_table.h"
#include "text/date_utils.h"
#include "text/number_text.h"
#include "text/text_utils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int ErrLogArgument = 4;
constexpr int ErrLogBase = 5;
constexpr int ErrLogBaseOne = 6;
constexpr int ErrSqrtNegative = 7;
constexpr int ErrTgPole = 8;
constexpr int ErrCtgPole = 9;
constexpr int ErrArcRange = 10;
constexpr int ErrAcshRange = 11;
constexpr int ErrAtghRange = 12;
constexpr int ErrFault = 254;
constexpr int ErrNotImplemented = 255;

// The most arguments of a function from numbers to a number.
constexpr int MaxKernelArgs = 2;
// TOSTR never writes more decimals than a text can hold.
constexpr int64_t MaxDecimals = 255;
// An integer below TwoTo63 in magnitude fits int64_t, and one in [-TwoTo31, TwoTo31) fits int32_t;
// the range checks below compare against these bounds.
constexpr double TwoTo63 = 9223372036854775808.0;
constexpr double TwoTo31 = 2147483648.0;

// A computation that met a floating-point fault (a NaN, an overflow, a value out
// of an integer's range): the function fails with ErrFault.
struct TFunctionFault {};

// A NaN, or an infinity made from a finite argument, is a fault.
double checked(long double r, double arg)
{
    // Narrowing the long double result to double can itself overflow: exp(1000) is infinite from a
    // finite argument and so a fault, while an infinite result from an infinite argument is kept.
    auto d = static_cast<double>(r);
    if (std::isnan(d) || (std::isinf(d) && std::isfinite(arg))) throw TFunctionFault{};
    return d;
}

// round(x), ties to even, through a signed 64-bit integer.
int64_t roundToInt64(double x)
{
    // The negated less-than also refuses a NaN, and the bound is exclusive, so -2^63 itself is
    // refused too.
    double r = std::rint(x);
    if (!(std::fabs(r) < TwoTo63)) throw TFunctionFault{};
    return static_cast<int64_t>(r);
}

int64_t truncToInt64(double x)
{
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2, under the same range rule as
    // roundToInt64.
    double r = std::trunc(x);
    if (!(std::fabs(r) < TwoTo63)) throw TFunctionFault{};
    return static_cast<int64_t>(r);
}

int32_t toInt32(int64_t v)
{
    // A value outside int32_t's range is a fault rather than a wrapped number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw TFunctionFault{};
    return static_cast<int32_t>(v);
}

// Sine and cosine as the processor gives them: 0 beyond its argument range.
double calcSin(double a)
{
    // From 2^63 in magnitude upward the result is 0, not the library's value, so TG and CTG also
    // see a zero there.
    return std::fabs(a) >= TwoTo63 ? 0.0 : std::sin(a);
}

double calcCos(double a)
{
    return std::fabs(a) >= TwoTo63 ? 0.0 : std::cos(a);
}

std::string decimalText(int64_t v)
{
    // 24 bytes hold any int64_t with its sign, so to_chars always has room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::size_t productSplit(std::string_view s)
{
    // An apostrophe can close a quote that a double quote opened, because both flip the same flag.
    // In Milk "2%" 1kg the 2 is quoted, so the split falls at the 1.
    bool quoted = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c == '"' || c == '\'') quoted = !quoted;
        else if (!quoted && c >= '0' && c <= '9') return k;
    }
    // npos means no unquoted digit: the whole text is the name and the weight is empty.
    return std::string_view::npos;
}

using TArgs = const TCalcValue* const*;
using TComputation = void (*)(TArgs a, TCalculator& calc, int& err, TCalcValue& res);

void setNum(TCalcValue& res, double v)
{
    res.Kind = 'N';
    res.Num = v;
}

void setText(TCalcValue& res, std::string_view s)
{
    res.Kind = 'C';
    res.Str = s;
}

double num(TArgs a, int k)
{
    return a[k]->Num;
}

// Functions from numbers to a number work on plain doubles, so that the
// calculator's numeric fast path can call them too.

double kExp(const double* a, int&)
{
    // Computed in long double so that checked sees an overflow when the result is narrowed.
    return checked(std::exp(static_cast<long double>(a[0])), a[0]);
}

double kLn(const double* a, int& err)
{
    // Zero and negatives give code 4; a NaN passes this test, and its NaN logarithm becomes 254 in
    // ComputeFunction.
    if (a[0] <= 0) {
        err = ErrLogArgument;
        return 0;
    }
    return std::log(a[0]);
}

double kLg(const double* a, int& err)
{
    if (a[0] <= 0) {
        err = ErrLogArgument;
        return 0;
    }
    return std::log10(a[0]);
}

double kLog(const double* a, int& err)
{
    // The argument is checked before the base, so LOG(-1, 1) gives 4, not 6. Base 1 is refused
    // because its logarithm, 0, would be the divisor.
    if (a[0] <= 0) err = ErrLogArgument;
    else if (a[1] <= 0) err = ErrLogBase;
    else if (a[1] == 1) err = ErrLogBaseOne;
    else return checked(std::log(static_cast<long double>(a[0])) / std::log(static_cast<long double>(a[1])), a[0]);
    return 0;
}

double kSqrt(const double* a, int& err)
{
    // Only negatives are refused; -0.0 compares equal to 0 and passes.
    if (a[0] < 0) {
        err = ErrSqrtNegative;
        return 0;
    }
    return std::sqrt(a[0]);
}

// A comparison with NaN is a fault, as in the comparison operators.
void compared(double a, double b = 0)
{
    // b defaults to 0, so a one-argument caller such as SIGN checks only a.
    if (std::isnan(a) || std::isnan(b)) throw TFunctionFault{};
}

double kMax(const double* a, int&)
{
    compared(a[0], a[1]);
    return a[0] > a[1] ? a[0] : a[1];
}

double kMin(const double* a, int&)
{
    compared(a[0], a[1]);
    return a[0] < a[1] ? a[0] : a[1];
}

double kSin(const double* a, int&)
{
    return calcSin(a[0]);
}

double kCos(const double* a, int&)
{
    return calcCos(a[0]);
}

double kTg(const double* a, int& err)
{
    // Code 8 only when the cosine is exactly 0, which calcCos also gives for arguments of
    // magnitude 2^63 or more.
    double c = calcCos(a[0]);
    if (c == 0) {
        err = ErrTgPole;
        return 0;
    }
    return calcSin(a[0]) / c;
}

double kCtg(const double* a, int& err)
{
    // Code 9 when the sine is exactly 0: for CTG(0), and for huge arguments through calcSin.
    double s = calcSin(a[0]);
    if (s == 0) {
        err = ErrCtgPole;
        return 0;
    }
    return calcCos(a[0]) / s;
}

double kSign(const double* a, int&)
{
    compared(a[0]);
    // Positives are tested first, so a positive value smaller than CalcEpsilon gives 1, while its
    // negative lies within the tolerance and gives 0.
    return a[0] > 0 ? 1.0 : std::fabs(a[0]) < CalcEpsilon ? 0.0 : -1.0;
}

double kAtg(const double* a, int&)
{
    return std::atan(a[0]);
}

double kAsin(const double* a, int& err)
{
    // Code 10 outside [-1, 1]; a NaN passes and ends as 254.
    if (std::fabs(a[0]) > 1) {
        err = ErrArcRange;
        return 0;
    }
    return std::asin(a[0]);
}

double kAcos(const double* a, int& err)
{
    if (std::fabs(a[0]) > 1) {
        err = ErrArcRange;
        return 0;
    }
    return std::acos(a[0]);
}

double kSinh(const double* a, int&)
{
    // Zero is answered exactly, without calling the library.
    return a[0] == 0 ? 0.0 : checked(std::sinh(static_cast<long double>(a[0])), a[0]);
}

double kCosh(const double* a, int&)
{
    return a[0] == 0 ? 1.0 : checked(std::cosh(static_cast<long double>(a[0])), a[0]);
}

double kTgh(const double* a, int&)
{
    auto x = static_cast<long double>(a[0]);
    // tanh as sinh over cosh in long double; if both overflow, the quotient of two infinities is
    // NaN and checked raises a fault.
    return a[0] == 0 ? 0.0 : checked(std::sinh(x) / std::cosh(x), a[0]);
}

double kAsnh(const double* a, int&)
{
    auto x = static_cast<long double>(a[0]);
    // asinh as ln(x + sqrt(x^2 + 1)), in long double.
    return checked(std::log(x + std::sqrt(x * x + 1)), a[0]);
}

double kAcsh(const double* a, int& err)
{
    // Code 11 below 1; a NaN passes and ends as 254.
    if (a[0] < 1) {
        err = ErrAcshRange;
        return 0;
    }
    auto x = static_cast<long double>(a[0]);
    // (x + 1) x sqrt((x - 1)/(x + 1)) equals sqrt(x^2 - 1) for x >= 1, so this is acosh without
    // squaring x; ACSH(1) gives ln 1 = 0.
    return checked(std::log(x + (x + 1) * std::sqrt((x - 1) / (x + 1))), a[0]);
}

double kAtgh(const double* a, int& err)
{
    double x = a[0];
    if (x < -1 || x > 1) {
        err = ErrAtghRange;
        return 0;
    }
    // The endpoints return a signed infinity directly, without checked, which would call an
    // infinity from a finite argument a fault.
    if (x == 1 || x == -1) return x * std::numeric_limits<double>::infinity();
    auto lx = static_cast<long double>(x);
    // Inside (-1, 1), artanh is half of ln((1 + x)/(1 - x)).
    return checked(0.5L * std::log((1 + lx) / (1 - lx)), x);
}

double kRound(const double* a, int&)
{
    // With ties to even, ROUND(2.5) is 2 and ROUND(3.5) is 4.
    return static_cast<double>(roundToInt64(a[0]));
}

double kInt(const double* a, int&)
{
    return static_cast<double>(truncToInt64(a[0]));
}

double kDiv(const double* a, int&)
{
    // A divisor within the tolerance gives 0 instead of failing; otherwise the quotient is
    // truncated: DIV(7, 2) is 3 and DIV(-7, 2) is -3.
    return std::fabs(a[1]) < CalcEpsilon ? 0.0 : static_cast<double>(truncToInt64(a[0] / a[1]));
}

double kMod(const double* a, int&)
{
    // A divisor within the tolerance returns the dividend unchanged. Otherwise the remainder takes
    // the dividend's sign: MOD(-7, 2) is -7 - (-3 x 2) = -1.
    if (std::fabs(a[1]) < CalcEpsilon) return a[0];
    return checked(a[0] - static_cast<double>(truncToInt64(a[0] / a[1])) * a[1], a[0]);
}

double kAbs(const double* a, int&)
{
    return std::fabs(a[0]);
}

// The three arguments rounded into the three 32-bit fields of a date or time.
void roundedParts(TArgs a, int32_t& first, int32_t& second, int32_t& third)
{
    // Each part is rounded to nearest and must fit int32_t; no calendar or clock range is checked
    // here.
    first = toInt32(roundToInt64(num(a, 0)));
    second = toInt32(roundToInt64(num(a, 1)));
    third = toInt32(roundToInt64(num(a, 2)));
}

void fnDate(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    TDateRec d;
    // DATE takes day, month and year in that order.
    roundedParts(a, d.Day, d.Month, d.Year);
    res.Kind = 'D';
    res.Date = d;
}

void fnYear(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    setNum(res, a[0]->Date.Year);
}

void fnDay(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    setNum(res, a[0]->Date.Day);
}

void fnMonth(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    setNum(res, a[0]->Date.Month);
}

void fnToStr(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    // The format number is rounded to an integer first; ValueToText gives its meaning for each
    // kind.
    setText(res, ValueToText(*a[0], roundToInt64(num(a, 1))));
}

void fnTime(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    TTimeRec t;
    // TIME takes hour, minute and second in that order.
    roundedParts(a, t.Hour, t.Minute, t.Second);
    res.Kind = 'T';
    res.Time = t;
}

void fnTimeToStr(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    // The same flags, false and true, that ValueToText passes for a time with N = 2 or -2.
    setText(res, TimeToText(a[0]->Time, false, true));
}

void fnStrToTime(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    TTimeRec t;
    StrToTimeRec(a[0]->Str.view(), t);
    res.Kind = 'T';
    res.Time = t;
}

void fnNextDate(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    TDateRec d;
    NextDay(a[0]->Date, d);
    res.Kind = 'D';
    res.Date = d;
}

void fnToNum(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    std::string_view s = a[0]->Str.view();
    // Leading spaces are skipped. An all-blank or unreadable text gives 0 rather than an error,
    // and v is set to 0 again on failure, whatever ReadCalcNumber left in it.
    std::size_t start = s.find_first_not_of(' ');
    double v = 0;
    if (start == std::string_view::npos || !ReadCalcNumber(s.substr(start), v)) v = 0;
    // A text that reads as an infinite number is a fault.
    if (std::isinf(v)) throw TFunctionFault{};
    setNum(res, v);
}

void fnMessage(TArgs a, TCalculator& calc, int&, TCalcValue& res)
{
    // The first argument chooses the icon: 0 none, 1 or 4 the hand, 2 the exclamation, 3 the
    // question; any other number keeps the asterisk.
    uint32_t icon = MB_ICONASTERISK;
    switch (roundToInt64(num(a, 0))) {
    case 0: icon = 0; break;
    case 1:
    case 4: icon = MB_ICONHAND; break;
    case 2: icon = MB_ICONEXCLAMATION; break;
    case 3: icon = MB_ICONQUESTION; break;
    default: break;
    }
    calc.ShowMessageBox(a[1]->Str.str(), a[2]->Str.str(), MB_OK | MB_TASKMODAL | icon);
    // MESSAGE has no value, so the result kind is '-'.
    res.Kind = '-';
}

void fnChr(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    int64_t code = roundToInt64(num(a, 0));
    // Codes outside 0..255 become byte 0, so the result is always one character long.
    if (code < 0 || code > 255) code = 0;
    setText(res, std::string(1, static_cast<char>(static_cast<unsigned char>(code))));
}

void fnOrd(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    std::string_view s = a[0]->Str.view();
    // An empty text gives 0; otherwise the first byte as an unsigned value in 0..255.
    setNum(res, s.empty() ? 0 : static_cast<unsigned char>(s[0]));
}

void fnCharAtPos(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    std::string_view s = a[0]->Str.view();
    int64_t p = roundToInt64(num(a, 1));
    // Positions are 1-based. Zero, negatives and positions past the end give an empty text;
    // CHARATPOS("abc", 2) is "b".
    if (p < 1 || static_cast<uint64_t>(p) > s.size()) {
        setText(res, {});
        return;
    }
    setText(res, s.substr(static_cast<std::size_t>(p - 1), 1));
}

void fnProdName(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    setText(res, ProductName(a[0]->Str.view()));
}

void fnProdWeight(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    setText(res, ProductWeight(a[0]->Str.view()));
}

void fnPriceString(TArgs a, TCalculator&, int&, TCalcValue& res)
{
    double amount = num(a, 0);
    double whole = std::trunc(amount);
    // The whole part must lie in [-2^31, 2^31) to fit int32_t; a NaN fails this test too.
    if (!(whole >= -TwoTo31 && whole < TwoTo31)) throw TFunctionFault{};
    auto w = static_cast<int32_t>(whole);
    // The cents are the rounded hundredths of the fraction: 12.05 gives a whole part of 12 and f =
    // 5, since (12.05 - 12) x 100 is just above 5.
    int32_t f = toInt32(roundToInt64((amount - w) * 100));
    std::string fs = decimalText(f);
    // With a zero whole part only the cents and the third argument are written, with no separator:
    // 0.5 gives 50 followed by the suffix.
    if (w == 0) {
        setText(res, fs + a[2]->Str.str());
        return;
    }
    // After a whole part the cents are padded to two digits: 12.05 with separator "," and an empty
    // suffix gives 12,05.
    if (fs.size() < 2) fs.insert(fs.begin(), '0');
    setText(res, decimalText(w) + a[1]->Str.str() + fs + a[2]->Str.str());
}

// Each listed function has exactly one of Fn and Kernel; ComputeFunction tries Kernel first.
struct TComputed {
    const char* Name;
    TComputation Fn;   // over argument values
    TNumberKernel Kernel;   // over numbers, for functions from numbers to a number
};

// FindFunction resolves these names to function numbers when computationsByIndex first runs, so
// their order here does not matter.
const TComputed Computations[] = {
    {"EXP", nullptr, kExp},       {"LN", nullptr, kLn},           {"LG", nullptr, kLg},
    {"LOG", nullptr, kLog},       {"SQRT", nullptr, kSqrt},       {"MAX", nullptr, kMax},
    {"MIN", nullptr, kMin},       {"SIN", nullptr, kSin},         {"COS", nullptr, kCos},
    {"TG", nullptr, kTg},         {"CTG", nullptr, kCtg},         {"SIGN", nullptr, kSign},
    {"ATG", nullptr, kAtg},       {"ASIN", nullptr, kAsin},       {"ACOS", nullptr, kAcos},
    {"SINH", nullptr, kSinh},     {"COSH", nullptr, kCosh},       {"TGH", nullptr, kTgh},
    {"ASNH", nullptr, kAsnh},     {"ACSH", nullptr, kAcsh},       {"ATGH", nullptr, kAtgh},
    {"DATE", fnDate, nullptr},    {"ROUND", nullptr, kRound},     {"INT", nullptr, kInt},
    {"DIV", nullptr, kDiv},       {"MOD", nullptr, kMod},         {"YEAR", fnYear, nullptr},
    {"DAY", fnDay, nullptr},      {"MONTH", fnMonth, nullptr},    {"TOSTR", fnToStr, nullptr},
    {"ABS", nullptr, kAbs},       {"TIME", fnTime, nullptr},      {"TIMETOSTR", fnTimeToStr, nullptr},
    {"STRTOTIME", fnStrToTime, nullptr}, {"NEXTDATE", fnNextDate, nullptr}, {"TONUM", fnToNum, nullptr},
    {"MESSAGE", fnMessage, nullptr}, {"CHR", fnChr, nullptr},     {"ORD", fnOrd, nullptr},
    {"CHARATPOS", fnCharAtPos, nullptr}, {"PRODNAME", fnProdName, nullptr}, {"PRODWEIGHT", fnProdWeight, nullptr},
    {"PRICESTRING", fnPriceString, nullptr},
};

// The computation of each function number; both null for the functions without one.
const std::array<TComputed, FuncCount + 1>& computationsByIndex()
{
    // Built once, on first use, as a function-local static, which the language initialises only
    // once even with concurrent callers. The table starts value-initialised, so an unlisted number
    // keeps both pointers null and ComputeFunction reports 255 for it. FindFunction must give an
    // index in 0..FuncCount for every listed name.
    static const std::array<TComputed, FuncCount + 1> byIndex = [] {
        std::array<TComputed, FuncCount + 1> table{};
        for (const TComputed& c : Computations) table[static_cast<std::size_t>(FindFunction(c.Name))] = c;
        return table;
    }();
    return byIndex;
}

} // namespace

std::string ValueToText(const TCalcValue& V, int64_t N)
{
    switch (V.Kind) {
    case 'D':
        // Any nonzero N gives the date in words; 0 gives the plain date text.
        return N != 0 ? DateToWords(V.Date) : DateToText(V.Date);
    case 'T': {
        // The magnitude of N is taken in unsigned arithmetic, so INT64_MIN does not overflow. Its
        // bits 1 and 2 are the two TimeToText flags: N = 3 or -3 sets both, N = 2 only the second.
        uint64_t m = N < 0 ? 0 - static_cast<uint64_t>(N) : static_cast<uint64_t>(N);
        return TimeToText(V.Time, (m & 1) != 0, (m & 2) != 0);
    }
    case 'N': {
        // A number within the tolerance of zero is written as 0.
        double a = std::fabs(V.Num) < CalcEpsilon ? 0.0 : V.Num;
        // N is clamped to -255..255 decimals.
        int64_t n = N < -MaxDecimals ? -MaxDecimals : N > MaxDecimals ? MaxDecimals : N;
        if (n >= 0) return FormatFixed(a, static_cast<int>(n));
        // For a negative N, a number within the tolerance of a whole number gets no decimals and
        // any other gets -N: with N = -2, 3.0 gives 3 and 2.5 gets two decimals.
        if (std::fabs(a - std::rint(a)) < CalcEpsilon) return FormatFixed(a, 0);
        return FormatFixed(a, static_cast<int>(-n));
    }
    case 'C':
        // Texts come back trimmed by TrimBlanks; any other kind gives an empty text.
        return TrimBlanks(V.Str.view());
    default:
        return {};
    }
}

std::string ProductName(std::string_view S)
{
    std::size_t k = productSplit(S);
    // With no unquoted digit, the whole text trimmed by TrimControls is the name; otherwise the
    // part before the digit, trimmed by TrimBlanks.
    return k == std::string_view::npos ? TrimControls(S) : TrimBlanks(S.substr(0, k));
}

std::string ProductWeight(std::string_view S)
{
    std::size_t k = productSplit(S);
    // The weight starts at the digit itself and runs to the end.
    return k == std::string_view::npos ? std::string() : TrimBlanks(S.substr(k));
}

void ComputeFunction(int Index, const TCalcValue* const* Args, TCalculator& Calc, int& Err, TCalcValue& Res)
{
    // Index must lie in 0..FuncCount, because it indexes the table unchecked.
    const TComputed& c = computationsByIndex()[static_cast<std::size_t>(Index)];
    try {
        if (c.Kernel != nullptr) {
            // The arguments are copied out as plain numbers; for a kernel function
            // FuncDef(Index).ParamCount must not exceed MaxKernelArgs.
            double numbers[MaxKernelArgs];
            for (int k = 0; k < FuncDef(Index).ParamCount; ++k) numbers[k] = Args[k]->Num;
            double r = c.Kernel(numbers, Err);
            // Err serves as the kernel's success flag, so it must be 0 on entry. A NaN result that
            // raised no code, such as LN(NaN), becomes 254, and on any failure Res is left as
            // passed.
            if (Err == 0 && std::isnan(r)) Err = ErrFault;
            if (Err == 0) setNum(Res, r);
        } else if (c.Fn != nullptr) {
            c.Fn(Args, Calc, Err, Res);
        } else {
            // A function of the table with no computation here.
            Err = ErrNotImplemented;
        }
    } catch (const TFunctionFault&) {
        // Faults thrown by the kernels and by the value computations alike become 254; other
        // exceptions pass on to the caller.
        Err = ErrFault;
    }
}

TNumberKernel NumberKernel(int Index)
{
    // Null for the value computations and for functions with no computation.
    return computationsByIndex()[static_cast<std::size_t>(Index)].Kernel;
}
