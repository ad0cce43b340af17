/*
 * Evaluates compiled formula trees and frees them. Evaluate first tries the formula's numeric
 * program and falls back to a tree walk. The walk goes down chains of left groups on the shared
 * spine_ stack, so it does not recurse on the processor's stack, and it folds each list's operands
 * with its operator. Function calls evaluate each argument list, check the argument kinds and hand
 * pointers to ComputeFunction. Freeing walks the nodes in the same stack style. It returns every
 * node to the arena and takes registered roots out of formulas_.
 */
#include "calc/formula/calculator.h"

#include "calc/formula/builtin_functions.h"
#include "calc/formula/calc_operators.h"
#include "calc/formula/function_table.h"

#include <algorithm>
#include <iterator>

namespace {

// This is the run-time code for an argument whose kind does not fit its parameter; compiling
// reports the same case as 144.
constexpr int ErrArgKind = 16;
// An exception thrown by a built-in function is turned into this code.
constexpr int ErrFunctionFault = 254;
// This is given to nodes that carry no value at run time, such as dotted names and auto
// parameters.
constexpr int ErrNoValue = 65535;

} // namespace

TCalculator::TCalculator(TGlobVars& GlobVars, TCalcMessageBox* MessageBox)
    : globVars_(GlobVars), messageBox_(MessageBox)
{
}

TCalculator::~TCalculator()
{
    // Every formula still registered is freed here, so no pointer handed out by Compile may be
    // used after the calculator is gone.
    ClearFormulas();
}

void TCalculator::Evaluate(TOperand* Formula, int& Err, TCalcValue& Res)
{
    Err = 0;
    // When Run fails, or there is no program, the tree is walked instead. A successful run writes
    // only Kind and Num into Res.
    if (double r = 0; Formula->Program != nullptr && Formula->Program->Run(r)) {
        Res.Kind = 'N';
        Res.Num = r;
        return;
    }
    evaluateList(Formula, Err, Res);
}

void TCalculator::evaluateList(TOperand* Formula, int& Err, TCalcValue& Res)
{
    // Down the chain of left operands that are groups, then back up.
    const std::size_t base = spine_.size();
    TOperand* list = Formula;
    // For A+B+C, the list is [group(A+B), C] and the group's Sub is [A, B]. A is evaluated first,
    // then B and the '+'. The result is stored in the group, and then C and the outer '+' follow.
    while (list->isGroup()) {
        spine_.push_back(list);
        list = list->Sub;
    }
    Err = 0;
    EvalOperand(list, Err, list->Value);
    evaluateRest(list, Err, Res);
    while (spine_.size() > base) {
        TOperand* group = spine_.back();
        spine_.pop_back();
        // This is stored even after a failure. evaluateRest then skips the remaining operands and
        // passes this value up unchanged.
        group->Value = Res;
        evaluateRest(group, Err, Res);
    }
}

// The rest of a list whose first node has its value: its other nodes, then
// the operations. Lists hold at most one operation.
void TCalculator::evaluateRest(TOperand* List, int& Err, TCalcValue& Res)
{
    for (TOperand* n = List->Next; n != nullptr && Err == 0; n = n->Next) {
        if (n->isGroup()) {
            evaluateList(n->Sub, Err, n->Value);
        } else {
            EvalOperand(n, Err, n->Value);
        }
    }
    // With a single node, or after a failure, the list's value is the first node's value.
    if (Err != 0 || List->Next == nullptr) {
        Res = List->Value;
        return;
    }
    TCalcValue acc = List->Value;
    for (TOperand* n = List; n->Next != nullptr && Err == 0; n = n->Next) {
        // slot starts as a copy of the right operand. Any payload that ApplyOperator leaves
        // unwritten therefore comes from that operand.
        TCalcValue slot = n->Next->Value;
        ApplyOperator(n->Op, acc, n->Next->Value, Err, slot);
        acc = slot;
    }
    Res = acc;
}

void TCalculator::EvalOperand(TOperand* Node, int& Err, TCalcValue& Value)
{
    switch (Node->Kind) {
    case OkVariable:
        // The variable's value is read at evaluation time, so changes to the store after compiling
        // are seen.
        Value = Node->Ref.Var->Value;
        return;
    case OkFunction:
        CallFunction(Node, Err, Value);
        return;
    case OkNumber:
        // Only Kind and Num are written here. The other payload fields keep whatever Value held
        // before.
        Value.Kind = 'N';
        Value.Num = Node->Num;
        return;
    case OkString:
        Value.Kind = 'C';
        // The assignment keeps at most the first 255 bytes of the node's text.
        Value.Str = Node->Text;
        return;
    default:
        Err = ErrNoValue;
        Value.Kind = '!';
        return;
    }
}

void TCalculator::CallFunction(TOperand* Node, int& Err, TCalcValue& Res)
{
    Err = 0;
    const TFuncDef& def = FuncDef(Node->Ref.Func);
    // The result kind is set before the arguments run, so even a failed call reports its declared
    // kind.
    Res.Kind = def.ResultKind;
    const TCalcValue* args[MaxFuncArgs] = {};
    int count = 0;
    // Each argument node is a holder, and its Sub is the parsed expression list of that argument.
    for (TOperand* arg = Node->Sub; arg != nullptr && Err == 0; arg = arg->Next, ++count) {
        evaluateList(arg->Sub, Err, arg->Value);
        // A ParamCount of -1 leaves the argument kinds unchecked.
        if (Err == 0 && def.ParamCount != -1 && !TypesCompatible(def.ParamKinds[count], arg->Value.Kind)) {
            Err = ErrArgKind;
        }
        // Arguments beyond MaxFuncArgs are not recorded. Compiling refuses such calls with a count
        // error.
        if (count < MaxFuncArgs) args[count] = &arg->Value;
    }
    if (Err == 0) {
        try {
            ComputeFunction(Node->Ref.Func, args, *this, Err, Res);
        } catch (...) {
            Err = ErrFunctionFault;
        }
    }
    if (Err != 0) {
        // After any failure the payload is emptied and the declared kind restored, so the caller
        // gets an empty value of that kind.
        ClearValue(Res);
        Res.Kind = def.ResultKind;
    }
}

void TCalculator::freeList(TOperand* List)
{
    // spine_ serves as the work stack here. Each popped list is walked along Next, and every Sub
    // it meets is pushed for a later turn.
    const std::size_t base = spine_.size();
    if (List != nullptr) spine_.push_back(List);
    while (spine_.size() > base) {
        TOperand* n = spine_.back();
        spine_.pop_back();
        while (n != nullptr) {
            TOperand* next = n->Next;
            if (n->Sub != nullptr) spine_.push_back(n->Sub);
            if (n->Registered) {
                // Formulas are mostly freed in the reverse order of compiling.
                auto it = std::find(formulas_.rbegin(), formulas_.rend(), n);
                // std::next(it).base() is the forward iterator to the same element that the
                // reverse iterator it points at.
                if (it != formulas_.rend()) formulas_.erase(std::next(it).base());
            }
            nodes_.release(n);
            n = next;
        }
    }
}

void TCalculator::FreeFormula(TOperand*& Formula)
{
    freeList(Formula);
    Formula = nullptr;
}

void TCalculator::ClearFormulas()
{
    // From the last: each is then found at once and taken off the end.
    while (!formulas_.empty()) {
        TOperand* last = formulas_.back();
        // The back element is copied into a local first, because FreeFormula nulls its argument.
        // Unregistering that element shrinks formulas_, which is what ends the loop.
        FreeFormula(last);
    }
}

void TCalculator::ShowMessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags)
{
    // Without a message box, the request is dropped silently.
    if (messageBox_ != nullptr) messageBox_->Show(Text, Caption, Flags);
}
