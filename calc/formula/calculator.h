#pragma once
// The calculator of the formula language: compiles formula texts into trees
// bound to one variable store, keeps them in its registry and evaluates them.

#include "calc/formula/calc_value.h"
#include "calc/formula/glob_vars.h"
#include "calc/formula/message_box.h"
#include "calc/formula/node_arena.h"
#include "calc/formula/operand.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TCalculator {
public:
    // The store must outlive every evaluation; MessageBox (may be null: no box
    // is shown) answers the boxes of the function MESSAGE.
    explicit TCalculator(TGlobVars& GlobVars, TCalcMessageBox* MessageBox = nullptr);
    ~TCalculator();
    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;

    // Compiles Expr. Success: Err 0, ErrText empty, Formula registered,
    // ResVal.Kind the result kind. Failure: Err the compile code, ErrText its
    // message, ErrPos the position of a syntax error (0 for type errors),
    // Formula null, ResVal.Kind '!'.
    void Compile(std::string_view Expr, int& Err, int& ErrPos, std::string& ErrText, TOperand*& Formula,
                 TCalcValue& ResVal);

    // Evaluates a compiled formula (or any list of one); Err 0 on success,
    // otherwise a run-time code and Res the value the failure left.
    void Evaluate(TOperand* Formula, int& Err, TCalcValue& Res);
    void EvalOperand(TOperand* Node, int& Err, TCalcValue& Value);
    void CallFunction(TOperand* Node, int& Err, TCalcValue& Res);

    // Frees the formula's nodes and unregisters them; Formula becomes null.
    void FreeFormula(TOperand*& Formula);
    void ClearFormulas();
    const std::vector<TOperand*>& Formulas() const { return formulas_; }
    // The nodes the calculator has room for: what the most nodes alive at
    // one time needed, kept for the next compiles until it goes.
    std::size_t NodeRoom() const { return nodes_.capacity(); }
    // The variables the last Compile found by name, in the order it looked
    // them up: with the store's generation and their kinds, all that the
    // outcome of that compile depended on besides the text.
    const std::vector<TVariable*>& CompiledVariables() const { return compiledVariables_; }

    void ShowMessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags);

    TGlobVars& GlobVars() { return globVars_; }

    // Brackets and calls nest at most this deep in a formula; a deeper one is
    // refused with compile error 12, so that no walk of a tree runs deeper.
    static constexpr int MaxNesting = 100;

private:
    TOperand* Parse(std::string_view S, int Depth, int& Err, int& ErrPos);
    TOperand* groupByPriority(TOperand* First, bool LastLoosest);
    void CheckTypes(TOperand* List, int& Err, std::string& ErrName, TCalcValue& Value);
    void checkRest(TOperand* List, int& Err, std::string& ErrName, TCalcValue& Value);
    void ResolveOperand(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value);
    void ResolveVariable(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value);
    void ResolveFunction(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value);
    // The tree walk of Evaluate, for lists without a numeric program.
    void evaluateList(TOperand* List, int& Err, TCalcValue& Res);
    void evaluateRest(TOperand* List, int& Err, TCalcValue& Res);
    void freeList(TOperand* List);

    TGlobVars& globVars_;
    TCalcMessageBox* messageBox_;
    // Every node comes from here and goes back here: compiling again
    // allocates no nodes, whatever the formula's length.
    TNodeArena nodes_;
    std::vector<TOperand*> formulas_;   // in compiling order
    std::vector<TVariable*> compiledVariables_;
    std::string text_;   // the text being compiled, kept for its room
    // The walks follow a chain of left operands (A+B+C... is ((A+B)+C)...,
    // each operation a group in the next) on this stack instead of the
    // processor's; each walk pops what it pushed.
    std::vector<TOperand*> spine_;
    // Scratch of groupByPriority: operands and operators not yet grouped.
    std::vector<TOperand*> pendingOperands_;
    std::vector<std::pair<uint8_t, uint8_t>> pendingOperators_;   // operator, priority
};
