/*
 * Compiles a formula text into a tree of arena nodes. The text is first upper-cased outside quotes
 * and its exponents protected. Parse then splits it at operators into a flat list, parsing bracket
 * contents and function arguments recursively, and groupByPriority nests that list by operator
 * priority. CheckTypes walks the result to turn tokens into strings, numbers, variables or
 * functions and to fold the operators' result kinds. On success the root is marked registered and
 * appended to formulas_, and a numeric program may be attached. A failed tree is given back to the
 * arena entirely.
 */
#include "calc/formula/formula_compiler.h"

#include "calc/formula/calc_operators.h"
#include "calc/formula/calculator.h"
#include "calc/formula/compile_errors.h"
#include "calc/formula/formula_text.h"
#include "calc/formula/function_table.h"
#include "text/number_text.h"
#include "text/string_literal.h"
#include "text/text_utils.h"

namespace {

// Parse codes; the type check's codes get 128 added by the compile.
constexpr int ErrOpenBracket = 1;
// Parse codes are reported as they are, without the offset added to the type-check codes.
constexpr int ErrCloseBracket = 2;
constexpr int ErrForbiddenChar = 3;
constexpr int ErrStringMisplaced = 4;
constexpr int ErrStringUnclosed = 5;
constexpr int ErrCloseSquare = 7;
constexpr int ErrOperatorMissing = 8;
constexpr int ErrIndexedCall = 9;
constexpr int ErrAutoParam = 11;
constexpr int ErrNesting = 12;
// This code is already in the range of the shifted codes, so it is reported as 135 without any
// offset being added.
constexpr int ErrIndexedOperand = 135;
// Type check codes.
constexpr int ErrArgCount = 4;
constexpr int ErrNoFunction = 5;
constexpr int ErrNoVariable = 7;
constexpr int ErrFunctionName = 9;
constexpr int ErrVariableName = 10;
constexpr int ErrBadString = 15;
constexpr int ErrArgKind = 16;
constexpr int CheckCodeOffset = 128;

// A text of blanks only counts as empty, so that "A + (B)" holds a group.
bool isBlankOnly(std::string_view s)
{
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

bool isWellFormedName(const std::string& name)
{
    // Names have already had their outer blanks trimmed, so any blank still inside, as in "MY
    // VAR", makes the name malformed.
    return !name.empty() && IsNameStart(static_cast<unsigned char>(name[0])) && name.find(' ') == std::string::npos;
}

void finishNode(TOperand& node)
{
    // The tail is erased before the head, so the start offset, measured in the untrimmed text, is
    // still valid when it is used.
    RestoreMinus(node);
    const std::string_view trimmed = TrimmedBlanks(node.Text);
    if (trimmed.size() == node.Text.size()) return;
    const auto start = static_cast<std::size_t>(trimmed.data() - node.Text.data());
    node.Text.erase(start + trimmed.size());
    node.Text.erase(0, start);
}

} // namespace

void RestoreMinus(TOperand& Node)
{
    // Nodes marked as string literals keep their '@' characters. In every other node, each '@'
    // becomes '-' again.
    if (Node.Flag == 'C') return;
    for (char& c : Node.Text) {
        if (c == '@') c = '-';
    }
}

void TCalculator::Compile(std::string_view Expr, int& Err, int& ErrPos, std::string& ErrText, TOperand*& Formula,
                          TCalcValue& ResVal)
{
    std::string errName;
    // The outputs are reset first, so any failure leaves Formula null and the kind '!'.
    ResVal = TCalcValue::ofKind('!');
    Err = 0;
    ErrPos = 0;
    Formula = nullptr;
    compiledVariables_.clear();

    // text_ is reused for every compile, so its buffer grows only for longer texts.
    std::string& s = text_;
    s.assign(Expr);
    UpperCaseOutsideQuotes(s);
    ProtectExponents(s);

    TOperand* tree = Parse(s, 0, Err, ErrPos);
    if (Err == 0) {
        TCalcValue value;
        CheckTypes(tree, Err, errName, value);
        if (Err != 0) {
            Err += CheckCodeOffset;
            // The tree was never registered. Freeing it only gives its nodes back to the arena.
            freeList(tree);
        } else {
            // Marking the root registered is what lets freeList find it and take it out of
            // formulas_.
            tree->Registered = true;
            // Only a formula of numbers can have a numeric program; a lone
            // number or variable is answered as fast by the tree.
            if (value.Kind == 'N' && (tree->Next != nullptr || tree->Sub != nullptr))
                tree->Program = TNumericProgram::Build(tree);
            formulas_.push_back(tree);
            Formula = tree;
            ResVal = value;
        }
    }
    // errName is set only by the type check, so parse messages get an empty name.
    ErrText = CompileErrorText(Err, errName);
}

TOperand* TCalculator::Parse(std::string_view S, int Depth, int& Err, int& ErrPos)
{
    Err = 0;
    ErrPos = 0;
    // Every node made below hangs from first. On failure, freeing first gives all of them back,
    // including the bracket and argument lists already parsed.
    TOperand* first = nodes_.make();
    TOperand* cur = first;
    bool inString = false;
    // Positions are 1-based. A nested failure is shifted by its place in S. For example, with '('
    // at i=2 and a failure at inner index 1 (innerPos 2), the call is fail(code, 4), which gives
    // ErrPos 5, the character's 1-based place in S.
    auto fail = [&](int code, std::size_t i) {
        Err = code;
        ErrPos = static_cast<int>(i) + 1;
    };

    std::size_t i = 0;
    while (i < S.size() && Err == 0) {
        auto c = static_cast<unsigned char>(S[i]);
        if (inString && c != '\'') {
            // Inside a string everything up to the next apostrophe is text.
            std::size_t end = S.find('\'', i);
            if (end == std::string_view::npos) end = S.size();
            // The closing apostrophe itself is left for the token branch below, which switches
            // inString off.
            cur->Text.append(S.substr(i, end - i));
            i = end;
            continue;
        }
        if (!inString && c == '(') {
            bool unbalanced = false;
            // close is the 1-based place of the matching ')' in S.substr(i). For "(AB)", close is
            // 4 and closeAt is i+3.
            int close = MatchingBracket(S.substr(i), unbalanced);
            if (unbalanced) {
                fail(ErrOpenBracket, i);
                break;
            }
            if (Depth >= MaxNesting) {
                fail(ErrNesting, i);
                break;
            }
            std::size_t closeAt = i + static_cast<std::size_t>(close) - 1;
            std::string_view inner = S.substr(i + 1, closeAt - i - 1);
            int innerErr = 0;
            int innerPos = 0;
            // A bracket after a blank node opens a group. The node's text is dropped, and the
            // inner list becomes its Sub.
            if (cur->Kind == OkToken && !cur->isGroup() && isBlankOnly(cur->Text)) {
                cur->Text.clear();
                cur->Sub = Parse(inner, Depth + 1, innerErr, innerPos);
                if (innerErr != 0) fail(innerErr, i + static_cast<std::size_t>(innerPos));
            } else if (cur->Kind == OkToken && !cur->isGroup()) {
                cur->Kind = OkFunction;
                finishNode(*cur);
                TOperand* lastArg = nullptr;
                std::size_t pieceStart = 0;
                int parens = 0;
                int brackets = 0;
                bool quoted = false;
                // The loop runs one step past the end to emit the last piece. "F()" therefore gets
                // one empty argument, which later resolves to the number 0.
                for (std::size_t k = 0; k <= inner.size() && Err == 0; ++k) {
                    if (k < inner.size()) {
                        char ch = inner[k];
                        if (ch == '\'') quoted = !quoted;
                        if (!quoted) {
                            if (ch == '(') ++parens;
                            else if (ch == ')') --parens;
                            else if (ch == '[') ++brackets;
                            else if (ch == ']') --brackets;
                        }
                        if (quoted || ch != ',' || parens != 0 || brackets != 0) continue;
                    }
                    std::string_view piece = inner.substr(pieceStart, k - pieceStart);
                    TOperand* arg = nodes_.make();
                    arg->Text = std::string(piece);
                    (lastArg != nullptr ? lastArg->Next : cur->Sub) = arg;
                    lastArg = arg;
                    arg->Sub = Parse(piece, Depth + 1, innerErr, innerPos);
                    if (innerErr != 0) fail(innerErr, i + pieceStart + static_cast<std::size_t>(innerPos));
                    pieceStart = k + 1;
                }
            } else {
                // A bracket after a group or an already typed node, as in "(A)(B)", lacks an
                // operator between them.
                fail(ErrOperatorMissing, i);
            }
            i = closeAt + 1;
            continue;
        }
        // %NAME% may only start a node. Its name begins with a name start and runs over name
        // characters and blanks up to the closing '%'.
        if (!inString && c == '%') {
            if (!isBlankOnly(cur->Text) || cur->isGroup()) {
                fail(ErrAutoParam, i);
                break;
            }
            std::size_t j = i + 1;
            if (j >= S.size() || !IsNameStart(static_cast<unsigned char>(S[j]))) {
                fail(ErrAutoParam, i);
                break;
            }
            while (j < S.size() && (IsIdentChar(static_cast<unsigned char>(S[j])) || S[j] == ' ')) ++j;
            if (j >= S.size() || S[j] != '%') {
                fail(ErrAutoParam, i);
                break;
            }
            cur->Kind = OkAutoParam;
            cur->Text = TrimBlanks(S.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (!inString && c == '[') {
            // A plain token gets the indexed-operand code. A node that already has a kind, such as
            // a function, gets ErrIndexedCall.
            fail(cur->Kind != OkToken ? ErrIndexedCall : ErrIndexedOperand, i);
            break;
        }
        if (!inString && c == ')') {
            // Matched '(' brackets are skipped whole, so any ')' that reaches here has no opening
            // partner.
            fail(ErrCloseBracket, i);
            break;
        }
        if (!inString && c == ']') {
            fail(ErrCloseSquare, i);
            break;
        }
        // A '@' is taken as part of the token rather than as an operator. finishNode turns it back
        // into '-' outside strings.
        if (IsIdentChar(c) || c == ' ' || c == '\'' || c == '@') {
            if (c == '\'') {
                // An apostrophe may open a string only at the start of a node or right after
                // another apostrophe. 'IT''S' therefore stays one node.
                if (!inString && !cur->Text.empty() && cur->Text.back() != '\'') {
                    fail(ErrStringMisplaced, i);
                    break;
                }
                inString = !inString;
                cur->Flag = 'C';
            }
            // A '.' makes a token that starts with a name start into a dotted name. A token such
            // as 1.5 stays a token.
            if (c == '.' && !inString) {
                if (cur->Kind != OkToken) {
                    fail(ErrOperatorMissing, i);
                    break;
                }
                if (!cur->Text.empty() && IsNameStart(static_cast<unsigned char>(cur->Text[0]))) {
                    cur->Kind = OkDottedName;
                }
            }
            // Further characters after a function, an auto parameter or a group, blanks aside,
            // need an operator in between.
            if (cur->Kind == OkFunction || cur->Kind == OkAutoParam || (cur->isGroup() && c != ' ')) {
                fail(ErrOperatorMissing, i);
                break;
            }
            cur->Text += static_cast<char>(c);
            ++i;
            continue;
        }
        int p = static_cast<int>(i) + 1;
        // OperatorAt takes the 1-based position and moves it on. The value it leaves is used as
        // the next 0-based index.
        int op = OperatorAt(S, p);
        if (op < 0) {
            fail(ErrForbiddenChar, i);
            break;
        }
        cur->Op = static_cast<uint8_t>(op);
        finishNode(*cur);
        cur->Next = nodes_.make();
        cur = cur->Next;
        i = static_cast<std::size_t>(p);
    }
    // For an unclosed string, ErrPos is one past the text's end, S.size() + 1.
    if (Err == 0 && inString) fail(ErrStringUnclosed, S.size());
    if (Err != 0) {
        freeList(first);
        return nullptr;
    }
    // The last node never meets an operator, so it is finished here.
    finishNode(*cur);
    // An operator that ends the whole formula binds loosest of all.
    return groupByPriority(first, Depth == 0 && !S.empty() && OpIndexOfChar(static_cast<unsigned char>(S.back())) != 0);
}

TOperand* TCalculator::groupByPriority(TOperand* First, bool LastLoosest)
{
    // One or two operands already form a single operation, which is what a list may hold.
    if (First->Next == nullptr || First->Next->Next == nullptr) return First;
    pendingOperands_.clear();
    pendingOperators_.clear();
    // Groups the two last operands with the last operator between them.
    auto group = [this] {
        // The lambda replaces the left operand on the stack with a new group whose Sub is the list
        // [left, right], joined by the popped operator.
        TOperand* right = pendingOperands_.back();
        pendingOperands_.pop_back();
        TOperand* left = pendingOperands_.back();
        left->Op = pendingOperators_.back().first;
        pendingOperators_.pop_back();
        left->Next = right;
        right->Next = nullptr;
        right->Op = 0;
        TOperand* node = nodes_.make();
        node->Sub = left;
        pendingOperands_.back() = node;
    };
    for (TOperand* n = First; n != nullptr;) {
        TOperand* next = n->Next;
        pendingOperands_.push_back(n);
        if (next == nullptr) break;
        const uint8_t op = n->Op;
        // A LastLoosest final operator gets priority 0, so everything before it is grouped first.
        const uint8_t priority = LastLoosest && next->Next == nullptr ? 0 : OpEntry(op).Priority;
        while (!pendingOperators_.empty() && pendingOperators_.back().second >= priority) group();
        pendingOperators_.emplace_back(op, priority);
        n = next;
    }
    while (!pendingOperators_.empty()) group();
    // The outermost operation is the list itself, not a group.
    TOperand* outer = pendingOperands_.back();
    TOperand* list = outer->Sub;
    outer->Sub = nullptr;
    nodes_.release(outer);
    return list;
}

void TCalculator::CheckTypes(TOperand* List, int& Err, std::string& ErrName, TCalcValue& Value)
{
    // Down the chain of left operands that are groups, then back up.
    const std::size_t base = spine_.size();
    TOperand* list = List;
    while (list->isGroup()) {
        spine_.push_back(list);
        list = list->Sub;
    }
    Err = 0;
    ResolveOperand(list, Err, ErrName, list->Value);
    checkRest(list, Err, ErrName, Value);
    while (spine_.size() > base) {
        TOperand* groupNode = spine_.back();
        spine_.pop_back();
        // A group takes the folded kind only when the check succeeded. After a failure, checkRest
        // returns at once.
        if (Err == 0) groupNode->Value = Value;
        checkRest(groupNode, Err, ErrName, Value);
    }
}

// The rest of a list whose first node has its value: its other nodes, then
// the fold of their kinds.
void TCalculator::checkRest(TOperand* List, int& Err, std::string& ErrName, TCalcValue& Value)
{
    for (TOperand* n = List->Next; n != nullptr && Err == 0; n = n->Next) {
        if (n->isGroup()) {
            CheckTypes(n->Sub, Err, ErrName, n->Value);
        } else {
            ResolveOperand(n, Err, ErrName, n->Value);
        }
    }
    if (Err != 0) return;
    TCalcValue acc = List->Value;
    for (TOperand* n = List; n->Next != nullptr && Err == 0; n = n->Next) {
        // res starts as a copy of acc. Whatever OperatorResultType leaves unwritten keeps the left
        // operand's payload.
        TCalcValue res = acc;
        OperatorResultType(n->Op, acc, n->Next->Value, Err, res);
        acc = res;
    }
    Value = acc;
}

void TCalculator::ResolveOperand(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value)
{
    switch (Node->Kind) {
    case OkToken:
        // The literal is decoded and cut to 255 bytes through TShortStr, so the node's text and
        // its value agree.
        if (Node->Flag == 'C') {
            bool bad = false;
            std::string decoded;
            ParseStringLiteral(Node->Text, bad, decoded);
            if (bad) {
                Err = ErrBadString;
                return;
            }
            Node->Kind = OkString;
            Node->Text = TShortStr(decoded).str();
            Value = TCalcValue::text(Node->Text);
            return;
        }
        if (double num = 0; ReadCalcNumber(Node->Text, num)) {
            Node->Kind = OkNumber;
            Node->Num = num;
            Value = TCalcValue::number(num);
            return;
        }
        // A token that is neither a string nor a number is taken as a variable name.
        ResolveVariable(Node, Err, ErrName, Value);
        return;
    case OkDottedName:
    case OkAutoParam:
        if (!isWellFormedName(Node->Text)) {
            Err = ErrVariableName;
            ErrName = Node->Text;
            return;
        }
        // Bound to nothing: any kind fits at compile time, evaluation fails.
        Value = TCalcValue::ofKind('*');
        return;
    case OkFunction:
        if (!isWellFormedName(Node->Text)) {
            Err = ErrFunctionName;
            ErrName = Node->Text;
            return;
        }
        ResolveFunction(Node, Err, ErrName, Value);
        return;
    default:
        return;
    }
}

void TCalculator::ResolveVariable(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value)
{
    // An operand with no text, such as an empty argument or the operand before a leading operator,
    // becomes the number 0.
    if (Node->Text.empty()) {
        Node->Kind = OkNumber;
        Node->Num = 0;
        Value = TCalcValue::number(0);
        return;
    }
    if (!isWellFormedName(Node->Text)) {
        Err = ErrVariableName;
        ErrName = Node->Text;
        return;
    }
    TVariable* var = globVars_.FindVar(Node->Text);
    if (var == nullptr) {
        Err = ErrNoVariable;
        ErrName = Node->Text;
        return;
    }
    // The list is recorded for CompiledVariables, which the cache uses to judge whether a kept
    // compile still holds.
    compiledVariables_.push_back(var);
    Node->Kind = OkVariable;
    Node->Ref.Var = var;
    Value = var->Value;
}

void TCalculator::ResolveFunction(TOperand* Node, int& Err, std::string& ErrName, TCalcValue& Value)
{
    // Set first so that any failure names the function, unless an argument's own check sets a name
    // of its own.
    ErrName = Node->Text;
    int index = FindFunction(Node->Text);
    if (index < 0) {
        Err = ErrNoFunction;
        return;
    }
    Node->Ref.Func = index;
    const TFuncDef& def = FuncDef(index);
    int count = 0;
    for (TOperand* arg = Node->Sub; arg != nullptr; arg = arg->Next) ++count;
    // A ParamCount of -1 accepts any number of arguments.
    if (def.ParamCount != -1 && count != def.ParamCount) {
        Err = ErrArgCount;
    } else {
        int k = 0;
        for (TOperand* arg = Node->Sub; arg != nullptr && Err == 0; arg = arg->Next, ++k) {
            CheckTypes(arg->Sub, Err, ErrName, arg->Value);
            if (Err == 0 && def.ParamCount != -1 && !TypesCompatible(def.ParamKinds[k], arg->Value.Kind)) {
                Err = ErrArgKind;
            }
        }
        // Too many arguments is the answer even after a failed argument.
        if (count > MaxFuncArgs) Err = ErrArgCount;
    }
    // The declared result kind is set even on failure. Compile ignores Value once Err is set.
    Value = TCalcValue::ofKind(def.ResultKind);
}
