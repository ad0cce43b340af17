#pragma once
// Pieces of the formula compiler that work on one node; the compiler itself
// is TCalculator::Compile (calculator.h).

#include "calc/formula/operand.h"

// Turns every "@" of the node's text back into "-", except in a string operand.
void RestoreMinus(TOperand& Node);
