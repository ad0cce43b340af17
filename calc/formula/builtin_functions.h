#pragma once
// The computations of the built-in functions of the formula language.

#include "calc/formula/calc_value.h"

#include <cstdint>
#include <string>
#include <string_view>

class TCalculator;

// The text form of TOSTR(V, N).
std::string ValueToText(const TCalcValue& V, int64_t N);

// A product text split before its first digit outside quotes (double quotes
// and apostrophes both toggle the quoted state): the name and the weight.
std::string ProductName(std::string_view S);
std::string ProductWeight(std::string_view S);

// Computes the function numbered Index over the argument values Args (as
// many as the call has). Err: 0, the function's own code, 254 for a fault
// or 255 for a function of the table that has no computation. Exceptions
// from the memory allocator pass through; the caller turns them into 254.
void ComputeFunction(int Index, const TCalcValue* const* Args, TCalculator& Calc, int& Err, TCalcValue& Res);

// The computation of a function from numbers to a number, over plain numbers
// (as many as it takes): the result, or Err set to the function's code. A
// fault raises an exception, which ComputeFunction turns into 254; so does a
// NaN result (a NaN argument passes through most of them).
using TNumberKernel = double (*)(const double* Args, int& Err);
// That computation of function Index, or null for the other functions.
TNumberKernel NumberKernel(int Index);
