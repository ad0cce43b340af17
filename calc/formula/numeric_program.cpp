/*
 * Compiles a formula tree into a flat list of stack steps and runs them on doubles. Build walks
 * the tree with addList, addRest and addOperand, emitting a step per number, variable or function
 * with a number kernel. addOperator then folds constant pairs or merges a single-step right
 * operand into the operator step. Any other node, or a stack deeper than MaxDepth, makes Build
 * return null; Run stops at the first failing step.
 */
#include "calc/formula/numeric_program.h"

#include "calc/formula/calc_operators.h"
#include "calc/formula/glob_vars.h"
#include "calc/formula/operand.h"

#include <cmath>

std::unique_ptr<TNumericProgram> TNumericProgram::Build(const TOperand* Formula)
{
    auto program = std::make_unique<TNumericProgram>();
    program->steps_.reserve(16);
    std::size_t depth = 0;
    std::vector<const TOperand*> spine;
    // depth and spine are scratch state for the whole walk; any false discards the partial
    // program, so a formula gets all its steps or none.
    if (!program->addList(Formula, depth, spine)) return nullptr;
    return program;
}

TNumericProgram::TCode TNumericProgram::operatorCode(int op, TSource source)
{
    TCode family = TCode::Cmp;
    switch (op) {
    case 1: family = TCode::Mul; break;
    case 2: family = TCode::Div; break;
    case 3: family = TCode::Add; break;
    case 4: family = TCode::Sub; break;
    case 5: family = TCode::Pow; break;
    default: break;
    }
    // Each family in TCode is followed by its other sources in TSource order, so adding the source
    // picks the variant: op 3 with TSource::Number gives Add + 1, AddNumber. Any op outside 1..5
    // selects Cmp.
    return static_cast<TCode>(static_cast<int>(family) + static_cast<int>(source));
}

// The steps of a list: down the chain of left operands that are groups (kept
// on Spine), then back up; every list of the chain computes its left operand
// with the steps from the same start.
bool TNumericProgram::addList(const TOperand* list, std::size_t& depth, std::vector<const TOperand*>& spine)
{
    const std::size_t listStart = steps_.size();
    const std::size_t base = spine.size();
    // A loop rather than recursion walks left-nested groups such as ((A+B)+C)+D; groups elsewhere
    // in a list recurse through addOperand.
    while (list->isGroup()) {
        spine.push_back(list);
        list = list->Sub;
    }
    bool ok = addOperand(list, depth, spine) && addRest(list, listStart, depth, spine);
    // Each popped group heads its enclosing list, so the rest of that list follows the group's
    // value.
    while (ok && spine.size() > base) {
        const TOperand* group = spine.back();
        spine.pop_back();
        ok = addRest(group, listStart, depth, spine);
    }
    spine.resize(base);
    return ok;
}

bool TNumericProgram::addRest(const TOperand* list, std::size_t listStart, std::size_t& depth,
                              std::vector<const TOperand*>& spine)
{
    for (const TOperand* n = list; n->Next != nullptr; n = n->Next) {
        std::size_t rightStart = steps_.size();
        if (!addOperand(n->Next, depth, spine)) return false;
        // The operator pops two values and pushes one, so depth drops by one per operator.
        --depth;
        addOperator(n->Op, listStart, rightStart);
    }
    return true;
}

// Adds operator op between the value computed by the steps from listStart and
// the one computed from rightStart, merging single-step operands into it.
void TNumericProgram::addOperator(int op, std::size_t listStart, std::size_t rightStart)
{
    // Only one-step operands can be merged: singleLeft means the left value came from the step at
    // listStart alone, singleRight that the right one did.
    bool singleLeft = rightStart == listStart + 1;
    bool singleRight = steps_.size() == rightStart + 1;
    if (!singleRight) {
        steps_.push_back({operatorCode(op, TSource::Stack), static_cast<uint8_t>(op), 0, nullptr, nullptr, nullptr});
        return;
    }
    TStep right = steps_.back();
    TStep& left = steps_[listStart];
    if (singleLeft && left.Code == TCode::Number && right.Code == TCode::Number) {
        // Both operands are constants: fold them when the operation succeeds.
        if (double r = 0; NumberOperation(op, left.Num, right.Num, r)) {
            left.Num = r;
            steps_.pop_back();
            return;
        }
    }
    // A one-step function call pushes its own result, so a stack operator follows it.
    if (right.Code != TCode::Number && right.Code != TCode::Variable) {
        steps_.push_back({operatorCode(op, TSource::Stack), static_cast<uint8_t>(op), 0, nullptr, nullptr, nullptr});
        return;
    }
    // The right operand's step becomes the operator step, keeping its Num or Var, and reads its
    // left operand from the stack top.
    TStep& merged = steps_.back();
    merged.Op = static_cast<uint8_t>(op);
    merged.Code = operatorCode(op, right.Code == TCode::Number ? TSource::Number : TSource::Variable);
    // Example, (A+B)*2: B's step becomes AddVariable; then, as the left side is the single
    // variable A, step listStart becomes AddVarVariable with Right = B and B's step is dropped.
    // Back in the group's list, 2 becomes a MulNumber step, so the run pushes A+B and then doubles
    // the top.
    if (singleLeft && left.Code == TCode::Variable) {
        left.Code = operatorCode(op, right.Code == TCode::Number ? TSource::VarNumber : TSource::VarVariable);
        left.Op = static_cast<uint8_t>(op);
        left.Num = right.Num;
        left.Right = right.Var;
        steps_.pop_back();
    }
}

bool TNumericProgram::addOperand(const TOperand* node, std::size_t& depth, std::vector<const TOperand*>& spine)
{
    if (node->isGroup()) return addList(node->Sub, depth, spine);
    switch (node->Kind) {
    case OkNumber:
        steps_.push_back({TCode::Number, 0, node->Num, nullptr, nullptr, nullptr});
        break;
    case OkVariable:
        steps_.push_back({TCode::Variable, 0, 0, node->Ref.Var, nullptr, nullptr});
        break;
    case OkFunction: {
        int argc = 0;
        // Each argument's expression is built in order, leaving argc values on the stack, the
        // first argument lowest.
        for (const TOperand* arg = node->Sub; arg != nullptr; arg = arg->Next) {
            if (!addList(arg->Sub, depth, spine)) return false;
            ++argc;
        }
        TNumberKernel kernel = NumberKernel(node->Ref.Func);
        if (kernel == nullptr) return false;
        steps_.push_back({TCode::Function, static_cast<uint8_t>(argc), 0, nullptr, nullptr, kernel});
        // The call takes its argc values and, with the ++depth below, leaves one.
        depth -= static_cast<std::size_t>(argc);
        break;
    }
    default:
        return false;
    }
    ++depth;
    // depth rises with every operand, also one later merged into an operator step, so maxDepth_ is
    // at least the height Run reaches in its array of MaxDepth doubles.
    if (depth > maxDepth_) maxDepth_ = depth;
    return maxDepth_ <= MaxDepth;
}

bool TNumericProgram::Run(double& Result) const
{
    double stack[MaxDepth];
    std::size_t top = 0;
    double x = 0;
    double y = 0;
    bool ok = true;
    // Writes the value in any case; false when the variable holds no number, which ends the run.
    auto number = [](const TVariable* v, double& out) {
        out = v->Value.Num;
        return v->Value.Kind == 'N';
    };
    // The top of the stack and the value under it, for the operators.
    auto left = [&]() -> double& { return stack[top - 1]; };
    auto under = [&]() -> double& { return stack[top - 2]; };
    for (const TStep& step : steps_) {
        switch (step.Code) {
        case TCode::Number: stack[top++] = step.Num; break;
        case TCode::Variable: ok = number(step.Var, stack[top++]); break;
        case TCode::Function: {
            // The kernel reads the Op arguments from the lowest up and its result replaces the
            // lowest, so the stack drops by Op - 1.
            top -= step.Op;
            int err = 0;
            // A fault raises; the tree walk then answers with 254.
            try {
                stack[top] = step.Kernel(&stack[top], err);
            } catch (...) {
                return false;
            }
            ok = err == 0 && !std::isnan(stack[top]);
            ++top;
            break;
        }
        // Stack forms combine the value under the top, the left operand, with the top and drop
        // one; Number and Variable forms change the top in place; VarNumber and VarVariable forms
        // push a new value.
        case TCode::Mul: ok = NumMul(under(), left(), under()); --top; break;
        case TCode::MulNumber: ok = NumMul(left(), step.Num, left()); break;
        case TCode::MulVariable: ok = number(step.Var, x) && NumMul(left(), x, left()); break;
        case TCode::MulVarNumber: ok = number(step.Var, x) && NumMul(x, step.Num, stack[top++]); break;
        case TCode::MulVarVariable: ok = number(step.Var, x) && number(step.Right, y) && NumMul(x, y, stack[top++]); break;
        case TCode::Div: ok = NumDiv(under(), left(), under()); --top; break;
        case TCode::DivNumber: ok = NumDiv(left(), step.Num, left()); break;
        case TCode::DivVariable: ok = number(step.Var, x) && NumDiv(left(), x, left()); break;
        case TCode::DivVarNumber: ok = number(step.Var, x) && NumDiv(x, step.Num, stack[top++]); break;
        case TCode::DivVarVariable: ok = number(step.Var, x) && number(step.Right, y) && NumDiv(x, y, stack[top++]); break;
        case TCode::Add: ok = NumAdd(under(), left(), under()); --top; break;
        case TCode::AddNumber: ok = NumAdd(left(), step.Num, left()); break;
        case TCode::AddVariable: ok = number(step.Var, x) && NumAdd(left(), x, left()); break;
        case TCode::AddVarNumber: ok = number(step.Var, x) && NumAdd(x, step.Num, stack[top++]); break;
        case TCode::AddVarVariable: ok = number(step.Var, x) && number(step.Right, y) && NumAdd(x, y, stack[top++]); break;
        case TCode::Sub: ok = NumSub(under(), left(), under()); --top; break;
        case TCode::SubNumber: ok = NumSub(left(), step.Num, left()); break;
        case TCode::SubVariable: ok = number(step.Var, x) && NumSub(left(), x, left()); break;
        case TCode::SubVarNumber: ok = number(step.Var, x) && NumSub(x, step.Num, stack[top++]); break;
        case TCode::SubVarVariable: ok = number(step.Var, x) && number(step.Right, y) && NumSub(x, y, stack[top++]); break;
        case TCode::Pow: ok = NumPow(under(), left(), under()); --top; break;
        case TCode::PowNumber: ok = NumPow(left(), step.Num, left()); break;
        case TCode::PowVariable: ok = number(step.Var, x) && NumPow(left(), x, left()); break;
        case TCode::PowVarNumber: ok = number(step.Var, x) && NumPow(x, step.Num, stack[top++]); break;
        case TCode::PowVarVariable: ok = number(step.Var, x) && number(step.Right, y) && NumPow(x, y, stack[top++]); break;
        // Comparisons get the operator index kept in Op, as one code serves them all.
        case TCode::Cmp: ok = NumComparison(step.Op, under(), left(), under()); --top; break;
        case TCode::CmpNumber: ok = NumComparison(step.Op, left(), step.Num, left()); break;
        case TCode::CmpVariable: ok = number(step.Var, x) && NumComparison(step.Op, left(), x, left()); break;
        case TCode::CmpVarNumber: ok = number(step.Var, x) && NumComparison(step.Op, x, step.Num, stack[top++]); break;
        case TCode::CmpVarVariable:
            ok = number(step.Var, x) && number(step.Right, y) && NumComparison(step.Op, x, y, stack[top++]);
            break;
        }
        if (!ok) return false;
    }
    Result = stack[0];
    return true;
}
