#pragma once
// The eleven binary operators of the formula language: their table, the
// compile-time kind rule and the run-time application with its error codes.

#include "calc/formula/calc_value.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

using TOpRoutine = void (*)(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);

struct TOpEntry {
    char Ch;              // the operator's character
    const char* Alias;    // two-character spelling, or ""
    uint8_t Priority;     // a higher priority binds tighter
    TOpRoutine Routine;
    char ResultKind;      // 'I': the kind of the left operand
};

// Operators are identified by their index 1..11; OpTable[0] is operator 1.
constexpr int OpCount = 11;
extern const std::array<TOpEntry, OpCount> OpTable;

inline const TOpEntry& OpEntry(int Op) { return OpTable[static_cast<std::size_t>(Op - 1)]; }
inline bool IsComparison(int Op) { return Op >= 6 && Op <= 11; }
// The index of the operator written with character C, or 0.
int OpIndexOfChar(unsigned char C);

bool TypesCompatible(char ParamKind, char ArgKind);

// Compile time: checks an operation on the compile-time kinds of its operands
// (codes 13 and 14) and gives the result kind in Res.Kind.
void OperatorResultType(int Op, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);

// Run time: checks and performs an operation. On codes 13 and 22 Res is left
// as the caller passed it; on codes 1, 2, 3, 14 and 254 Res.Num is 0.
void ApplyOperator(int Op, const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);

// The number kernels of the operators, shared by ApplyOperator and the
// numeric fast path of the calculator.

// The refusals of the power operator before it computes: 2 for a base below
// the tolerance to a negative power, 3 for a negative base to a fractional
// power; 0 otherwise. A NaN exponent is no fraction: that power is a fault.
inline int PowerRefusal(double A, double B)
{
    if (std::fabs(A) < CalcEpsilon && B < 0) return 2;
    if (A < 0 && B != std::rint(B) && !std::isnan(B)) return 3;
    return 0;
}

// A^B as the power operator computes it: e^(B x ln|A|), negated for a
// negative base and an odd exponent; 0 for a base below the tolerance. NaN
// where that has no value: a negative base (also one below the tolerance) to
// a NaN or infinite power, which is neither odd nor even; a NaN operand; an
// infinite base to the power 0; 1 to an infinite power.
inline double NumPower(double A, double B)
{
    if (A < 0 && !std::isfinite(B)) return std::numeric_limits<double>::quiet_NaN();
    double a = std::fabs(A);
    if (a < CalcEpsilon) return 0.0;
    if (std::isnan(a) || std::isnan(B) || (std::isinf(a) && B == 0) || (a == 1 && std::isinf(B)))
        return std::numeric_limits<double>::quiet_NaN();
    double r = std::pow(a, B);
    return A < 0 && std::fmod(std::rint(B), 2.0) != 0 ? -r : r;
}

// The truth of comparison Op (6..11) for the difference D = A - B of two
// numbers: < is D < -e, > is D > e, <= is D < e, >= is D > -e, # is |D| > e,
// = is |D| < e (e the tolerance). D lies in one of five regions (below -e,
// at -e, between, at e, above e), and each comparison is true in a fixed set
// of them.
inline bool NumCompare(int Op, double D)
{
    static constexpr uint8_t truths[6] = {0b00001, 0b10000, 0b00111, 0b11100, 0b10001, 0b00100};
    const int region = (D >= -CalcEpsilon) + (D > -CalcEpsilon) + (D >= CalcEpsilon) + (D > CalcEpsilon);
    return ((truths[Op - 6] >> region) & 1) != 0;
}

// A floating-point fault of an operator: a NaN, or an infinity made from
// finite operands.
inline bool NumFault(double R, double A, double B)
{
    return std::isnan(R) || (std::isinf(R) && std::isfinite(A) && std::isfinite(B));
}

// One operator on two numbers: R and true, or false exactly when
// ApplyOperator fails on the same operands.
inline bool NumChecked(double R, double A, double B)
{
    return std::isfinite(R) || !NumFault(R, A, B);
}

inline bool NumMul(double A, double B, double& R)
{
    R = A * B;
    return NumChecked(R, A, B);
}

inline bool NumDiv(double A, double B, double& R)
{
    if (std::fabs(B) < CalcEpsilon) return false;
    R = A / B;
    return NumChecked(R, A, B);
}

inline bool NumAdd(double A, double B, double& R)
{
    R = A + B;
    return NumChecked(R, A, B);
}

inline bool NumSub(double A, double B, double& R)
{
    R = A - B;
    return NumChecked(R, A, B);
}

inline bool NumPow(double A, double B, double& R)
{
    if (PowerRefusal(A, B) != 0) return false;
    R = NumPower(A, B);
    return NumChecked(R, A, B);
}

inline bool NumComparison(int Op, double A, double B, double& R)
{
    double d = A - B;
    if (std::isnan(d)) return false;
    R = NumCompare(Op, d) ? 1 : 0;
    return true;
}

inline bool NumberOperation(int Op, double A, double B, double& R)
{
    switch (Op) {
    case 1: return NumMul(A, B, R);
    case 2: return NumDiv(A, B, R);
    case 3: return NumAdd(A, B, R);
    case 4: return NumSub(A, B, R);
    case 5: return NumPow(A, B, R);
    default: return NumComparison(Op, A, B, R);
    }
}

void OpMul(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpDiv(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpAdd(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpSub(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpPower(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpLess(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpGreater(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpLessEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpGreaterEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpNotEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
void OpEqual(const TCalcValue& A, const TCalcValue& B, int& Err, TCalcValue& Res);
