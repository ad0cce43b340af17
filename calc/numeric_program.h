#pragma once
// A flat stack program for compiled formulas made only of numbers, variables,
// operators and functions from numbers to a number. The calculator runs it in
// place of the tree walk; whenever a run meets anything else (a variable that
// holds no number, any failure) the calculator walks the tree, which gives
// the codes and values of every failure.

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
    // One code per operator and source of its right operand: the stack, the
    // step's number or the step's variable; the left operand is the top of
    // the stack. The comparisons share codes and keep their index in Op.
    enum class TCode : uint8_t {
        Number, Variable, Function,
        Mul, MulNumber, MulVariable,
        Div, DivNumber, DivVariable,
        Add, AddNumber, AddVariable,
        Sub, SubNumber, SubVariable,
        Pow, PowNumber, PowVariable,
        Cmp, CmpNumber, CmpVariable,
    };
    enum class TSource { Stack, Number, Variable };
    static TCode operatorCode(int op, TSource source);
    struct TStep {
        TCode Code;
        uint8_t Op;        // operator index, or the argument count of a function
        int Func;          // function number
        double Num;
        const TVariable* Var;
    };
    static constexpr std::size_t MaxDepth = 64;

    bool addList(const TOperand* list, std::size_t& depth);
    bool addOperand(const TOperand* node, std::size_t& depth);

    std::vector<TStep> steps_;
    std::size_t maxDepth_ = 0;
};
