#pragma once
// A flat stack program for compiled formulas made only of numbers, variables,
// operators and functions from numbers to a number. The calculator runs it in
// place of the tree walk; whenever a run meets anything else (a variable that
// holds no number, any failure) the calculator walks the tree, which gives
// the codes and values of every failure.

#include "calc/formula/builtin_functions.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TOperand;
struct TVariable;

class TNumericProgram {
public:
    // The program of a formula, or null when the formula holds anything else.
    static std::unique_ptr<TNumericProgram> Build(const TOperand* Formula);

    // The formula's number; false when the tree walk must answer.
    bool Run(double& Result) const;

private:
    // Where an operator takes its operands from. Stack: both from the stack;
    // Number, Variable: the left one from the stack, the right one from the
    // step; VarNumber, VarVariable: both from the step (Var, then Num or Right).
    enum class TSource : uint8_t { Stack, Number, Variable, VarNumber, VarVariable };
    // One code per operator family and source; the comparisons share a
    // family and keep their index in Op.
    enum class TCode : uint8_t {
        Number, Variable, Function,
        Mul, MulNumber, MulVariable, MulVarNumber, MulVarVariable,
        Div, DivNumber, DivVariable, DivVarNumber, DivVarVariable,
        Add, AddNumber, AddVariable, AddVarNumber, AddVarVariable,
        Sub, SubNumber, SubVariable, SubVarNumber, SubVarVariable,
        Pow, PowNumber, PowVariable, PowVarNumber, PowVarVariable,
        Cmp, CmpNumber, CmpVariable, CmpVarNumber, CmpVarVariable,
    };
    struct TStep {
        TCode Code;
        uint8_t Op;                   // operator index, or the argument count of a function
        double Num;
        const TVariable* Var;
        const TVariable* Right;
        TNumberKernel Kernel;
    };
    static constexpr std::size_t MaxDepth = 64;

    static TCode operatorCode(int op, TSource source);
    bool addList(const TOperand* list, std::size_t& depth, std::vector<const TOperand*>& spine);
    bool addRest(const TOperand* list, std::size_t listStart, std::size_t& depth, std::vector<const TOperand*>& spine);
    bool addOperand(const TOperand* node, std::size_t& depth, std::vector<const TOperand*>& spine);
    void addOperator(int op, std::size_t listStart, std::size_t rightStart);

    std::vector<TStep> steps_;
    std::size_t maxDepth_ = 0;
};
