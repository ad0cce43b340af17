#pragma once
// The eleven binary operators of the formula language: their table, the
// compile-time kind rule and the run-time application with its error codes.

#include "calc/calc_value.h"

#include <array>
#include <cstdint>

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
