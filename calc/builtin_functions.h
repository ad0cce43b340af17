#pragma once
// The computations of the built-in functions of the formula language.

#include "calc/calc_value.h"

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

// Whether function Index maps numbers to a number without side effects.
bool HasNumberKernel(int Index);
// Such a function over plain numbers (as many as it takes); false on any
// failure, whose code ComputeFunction gives.
bool ComputeNumberFunction(int Index, const double* Args, double& Result);
