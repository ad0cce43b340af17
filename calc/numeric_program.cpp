/*
 * Compiles a formula's operand tree into a flat postfix list of steps and runs it on a fixed array
 * of doubles. addList and addOperand emit each operand before its operator, fold pairs of
 * constants, and merge a right operand that is a lone number or variable into its operator step. A
 * depth counter simulates the stack height while building, and its peak must stay within MaxDepth
 * so Run's array cannot overflow. Run stops at the first failing step and leaves Result unchanged.
 */
#include "calc/numeric_program.h"

#include "calc/builtin_functions.h"
#include "calc/calc_operators.h"
#include "calc/glob_vars.h"
#include "calc/operand.h"

namespace {

constexpr int MaxNumericArgs = 2;

} // namespace

std::unique_ptr<TNumericProgram> TNumericProgram::Build(const TOperand* Formula)
{
    auto program = std::make_unique<TNumericProgram>();
    std::size_t depth = 0;
    // Any node that addList cannot compile makes Build return null rather than a partial program.
    if (!program->addList(Formula, depth)) return nullptr;
    return program;
}

TNumericProgram::TCode TNumericProgram::operatorCode(int op, TSource source)
{
    // Operator indexes 1 to 5 pick Mul to Pow; every other index is a comparison, and Run reads
    // that index back from the step's Op.
    TCode base = TCode::Cmp;
    switch (op) {
    case 1: base = TCode::Mul; break;
    case 2: base = TCode::Div; break;
    case 3: base = TCode::Add; break;
    case 4: base = TCode::Sub; break;
    case 5: base = TCode::Pow; break;
    default: break;
    }
    // Each operator's three codes are consecutive in Stack, Number, Variable order, so adding the
    // source picks one: op 2 with TSource::Variable gives Div + 2 = DivVariable.
    return static_cast<TCode>(static_cast<int>(base) + static_cast<int>(source));
}

bool TNumericProgram::addList(const TOperand* list, std::size_t& depth)
{
    std::size_t listStart = steps_.size();
    if (!addOperand(list, depth)) return false;
    for (const TOperand* n = list; n->Next != nullptr; n = n->Next) {
        std::size_t rightStart = steps_.size();
        if (!addOperand(n->Next, depth)) return false;
        // The operator consumes the right operand's slot, leaving one value for the chain so far.
        --depth;
        TStep& right = steps_.back();
        bool singleRight = steps_.size() == rightStart + 1;
        // Only a list whose steps so far are a single Number can fold: for 2*3+4 the first step
        // becomes 6 after the first operator and 10 after the second. If NumberOperation fails,
        // the steps stay and the operator is emitted below.
        if (singleRight && right.Code == TCode::Number && rightStart == listStart + 1
            && steps_[listStart].Code == TCode::Number) {
            // Both operands are constants: fold them when the operation succeeds.
            double r = 0;
            if (NumberOperation(n->Op, steps_[listStart].Num, right.Num, r)) {
                steps_[listStart].Num = r;
                steps_.pop_back();
                continue;
            }
        }
        // A lone right number or variable becomes the operator step itself and keeps its Num or
        // Var: x+1 gives Variable x, then AddNumber 1.
        if (singleRight && right.Code == TCode::Number) {
            right.Code = operatorCode(n->Op, TSource::Number);
            right.Op = n->Op;
        } else if (singleRight && right.Code == TCode::Variable) {
            right.Code = operatorCode(n->Op, TSource::Variable);
            right.Op = n->Op;
        } else {
            steps_.push_back({operatorCode(n->Op, TSource::Stack), n->Op, 0, 0, nullptr});
        }
    }
    return true;
}

bool TNumericProgram::addOperand(const TOperand* node, std::size_t& depth)
{
    if (node->isGroup()) return addList(node->Sub, depth);
    switch (node->Kind) {
    case OkNumber:
        steps_.push_back({TCode::Number, 0, 0, node->Num, nullptr});
        break;
    case OkVariable:
        steps_.push_back({TCode::Variable, 0, 0, 0, node->Ref.Var});
        break;
    case OkFunction: {
        int argc = 0;
        for (const TOperand* arg = node->Sub; arg != nullptr; arg = arg->Next) {
            if (!addList(arg->Sub, depth)) return false;
            ++argc;
        }
        if (argc > MaxNumericArgs || !HasNumberKernel(node->Ref.Func)) return false;
        steps_.push_back({TCode::Function, static_cast<uint8_t>(argc), node->Ref.Func, 0, nullptr});
        // The call pops its arguments and the increment below adds its result: f(a,b) at depth 1
        // goes to 3, back to 1, then to 2.
        depth -= static_cast<std::size_t>(argc);
        break;
    }
    default:
        return false;
    }
    ++depth;
    if (depth > maxDepth_) maxDepth_ = depth;
    return maxDepth_ <= MaxDepth;
}

bool TNumericProgram::Run(double& Result) const
{
    double stack[MaxDepth];
    std::size_t top = 0;
    double x = 0;
    bool ok = true;
    // Reads a variable's number and reports whether it holds one, so a variable holding text ends
    // the run.
    auto number = [](const TVariable* v, double& out) {
        out = v->Value.Num;
        return v->Value.Kind == 'N';
    };
    for (const TStep& step : steps_) {
        // The left operand of an operator is the top of the stack; the right
        // one comes from the stack, the step's number or the step's variable.
        switch (step.Code) {
        case TCode::Number: stack[top++] = step.Num; break;
        case TCode::Variable: ok = number(step.Var, stack[top++]); break;
        case TCode::Function:
            // The arguments start at the new top, and the result overwrites the first of them:
            // with two arguments in slots 3 and 4, top goes from 5 to 3, the result lands in slot
            // 3, and top becomes 4.
            top -= step.Op;
            ok = ComputeNumberFunction(step.Func, &stack[top], stack[top]);
            ++top;
            break;
        case TCode::Mul: --top; ok = NumMul(stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::MulNumber: ok = NumMul(stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::MulVariable: ok = number(step.Var, x) && NumMul(stack[top - 1], x, stack[top - 1]); break;
        case TCode::Div: --top; ok = NumDiv(stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::DivNumber: ok = NumDiv(stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::DivVariable: ok = number(step.Var, x) && NumDiv(stack[top - 1], x, stack[top - 1]); break;
        case TCode::Add: --top; ok = NumAdd(stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::AddNumber: ok = NumAdd(stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::AddVariable: ok = number(step.Var, x) && NumAdd(stack[top - 1], x, stack[top - 1]); break;
        case TCode::Sub: --top; ok = NumSub(stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::SubNumber: ok = NumSub(stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::SubVariable: ok = number(step.Var, x) && NumSub(stack[top - 1], x, stack[top - 1]); break;
        case TCode::Pow: --top; ok = NumPow(stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::PowNumber: ok = NumPow(stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::PowVariable: ok = number(step.Var, x) && NumPow(stack[top - 1], x, stack[top - 1]); break;
        case TCode::Cmp: --top; ok = NumComparison(step.Op, stack[top - 1], stack[top], stack[top - 1]); break;
        case TCode::CmpNumber: ok = NumComparison(step.Op, stack[top - 1], step.Num, stack[top - 1]); break;
        case TCode::CmpVariable:
            ok = number(step.Var, x) && NumComparison(step.Op, stack[top - 1], x, stack[top - 1]);
            break;
        }
        if (!ok) return false;
    }
    // A complete program leaves its single value in the bottom slot.
    Result = stack[0];
    return true;
}
