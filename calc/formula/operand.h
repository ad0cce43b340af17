#pragma once
// One node of a compiled formula. A list is a chain of nodes linked by Next,
// read as operand, operator, operand, ... and folded from left to right.

#include "calc/formula/calc_value.h"
#include "calc/formula/numeric_program.h"

#include <cstdint>
#include <memory>
#include <string>

struct TVariable;

// Node kinds.
constexpr uint8_t OkToken = 0;        // not yet classified; a group when Sub is set
constexpr uint8_t OkVariable = 1;
constexpr uint8_t OkDottedName = 2;
constexpr uint8_t OkFunction = 4;
constexpr uint8_t OkAutoParam = 5;
constexpr uint8_t OkNumber = 129;
constexpr uint8_t OkString = 130;

struct TOperand {
    std::string Text;         // as written, trimmed; a call's name; a string constant's decoded text
    uint8_t Kind = OkToken;
    uint8_t Op = 0;           // operator (1..11) between this node and Next; 0 in the last node
    struct {
        TVariable* Var = nullptr;   // a variable's record in the store
        int Func = 0;               // a function's number in the function table
    } Ref;
    char Flag = 'N';          // 'C' once an apostrophe was met in the operand
    TOperand* Next = nullptr;
    TOperand* Sub = nullptr;  // a group's list; a call's argument nodes; an argument's expression
    TCalcValue Value;         // compile-time value, then the value of the last evaluation
    double Num = 0;           // a number constant's value
    bool Registered = false;  // the first node of a formula in its calculator's registry
    std::unique_ptr<TNumericProgram> Program;   // a formula's fast path, when it has one

    bool isGroup() const { return Sub != nullptr && Kind != OkFunction; }
};
