/*
 * Checks the formula compiler on source text: operator priorities and grouping, string constants,
 * syntax errors with code, 1-based position and message, and type errors whose message ends with
 * the offending name. It also covers result kinds, the argument limit, the nesting bound, and the
 * exponent protection that keeps the minus in 1E-5 from reading as subtraction. The fixture adds
 * four numeric variables on top of FormulaTest, whose number, text and compile helpers report a
 * value or a compile result.
 */
#include "calc/formula/compile_errors.h"
#include "calc/formula/formula_text.h"
#include "formula_fixture.h"
#include "support/rus.h"

#include <cmath>

namespace {

class FormulaCompiler : public FormulaTest {
protected:
    // All expected numbers below are computed from these values, e.g. A + B = 3 + 5 = 8 and A<=B =
    // 1.
    void SetUp() override
    {
        vars.SetVar("A", TCalcValue::number(3));
        vars.SetVar("B", TCalcValue::number(5));
        vars.SetVar("X", TCalcValue::number(2));
        vars.SetVar("SIZE", TCalcValue::number(100));
    }
};

} // namespace

// Left associativity shows in 2^3^2 = (2^3)^2 = 64 and in 10-4-3 = 3. An empty text, blanks only,
// () and a lone dot all give 0, a trailing operator keeps the left side (2+ gives 2), and 2*-3
// gives -3 where 2*(-3) gives -6.
TEST_F(FormulaCompiler, PrioritiesAndLeftAssociativity)
{
    struct Case {
        const char* expr;
        double expected;
    } cases[] = {
        {"2+3*4", 14},   {"2^3^2", 64},  {"10-4-3", 3},       {"-5", -5},         {"2*-3", -3},
        {"2*(-3)", -6},  {"A<>B", 0},    {"A$B", 1},          {"A<=B", 1},        {"A!B", 0},
        {"A>=B", 0},     {"A#B", 1},     {"sin(x)+1", std::sin(2.0) + 1},         {"A + B", 8},
        {"(A) + B", 8},  {"A + (B)", 8}, {"1.5E-3*1000", 1.5}, {"1.5e-3*1000", 1.5}, {"X*1E-5", 2e-5},
        {"()", 0},       {"", 0},        {"   ", 0},           {"2+", 2},          {".", 0},
        {"5.+.5", 5.5},  {"1+2*3-4/2^2", 6}, {"(1+2)*3", 9},   {"3>2=1", 1},       {"2 ^ 0.5 * 2", 2 * std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        // The tolerance covers the sin case; the other cases are exact.
        EXPECT_NEAR(number(c.expr), c.expected, 1e-12) << c.expr;
    }
}

TEST_F(FormulaCompiler, StringConstants)
{
    EXPECT_EQ(text("'Abc'+'d'"), "Abcd");
    EXPECT_EQ(text("'it''s'"), "it's");
    EXPECT_EQ(text("'a@b'"), "a@b");
    EXPECT_EQ(text("'a-1E-5'"), "a-1E-5");
    EXPECT_EQ(text("'Окно'"_cp), "Окно"_cp);
    // A constant longer than 255 characters is cut to 255.
    EXPECT_EQ(text("'" + std::string(300, 'z') + "'").size(), 255u);
    // Comparing two texts gives a number, 1 for true.
    EXPECT_EQ(number("'a'<'b'"), 1);
}

// Positions are 1-based: in (A+B the unmatched bracket is at 1, in A+B) the stray one is at 4. For
// these codes the message carries no name, so 135 ends in a bare blank.
TEST_F(FormulaCompiler, SyntaxErrorsWithPositionsAndTexts)
{
    struct Case {
        const char* expr;
        int err;
        int pos;
        const char* message;
    } cases[] = {
        {"SIN(X) + 1", 8, 7, "Отсутствует символ операции"},
        {"'Abc' + 'd'", 4, 9, "Неверное использование строковой константы"},
        {"F(1, 'x')", 4, 6, "Неверное использование строковой константы"},
        {"'ab", 5, 4, "Отсутсвует закрывающий апостроф в строковой константе "},
        {"(A+B", 1, 1, "Непарная открывающаяся скобка"},
        {"A+B)", 2, 4, "Непарная закрывающаяся скобка"},
        {"A[1]", 135, 2, "Несуществующая переменная "},
        {"SIN(1)[1]", 9, 7, "Функция не может иметь индекс"},
        {"A;B", 3, 2, "Запрещенный символ"},
        {"A\tB", 3, 2, "Запрещенный символ"},
        {"X'Y'", 4, 2, "Неверное использование строковой константы"},
        {"(A)B", 8, 4, "Отсутствует символ операции"},
        {"(A)(B)", 8, 4, "Отсутствует символ операции"},
        {"F(X)Y", 8, 5, "Отсутствует символ операции"},
        {"%", 11, 1, "Запрещенный символ в имени переменной"},
        {"%1%", 11, 1, "Запрещенный символ в имени переменной"},
        {"%P", 11, 1, "Запрещенный символ в имени переменной"},
        {"ЁЛКА+1", 3, 1, "Запрещенный символ"},
        {"A]", 7, 2, "Непарная закрывающаяся квадратная скобка"},
        {"A.B.C", 8, 4, "Отсутствует символ операции"},
        {"1+(2*(3;4))", 3, 8, "Запрещенный символ"},
        {"MAX(1, 2;3)", 3, 9, "Запрещенный символ"},
    };
    for (const Case& c : cases) {
        // The formula and the expected message both pass through rus, so Cyrillic in either is
        // compared in the same form.
        TCompiled r = compile(rus(c.expr));
        EXPECT_EQ(r.Err, c.err) << c.expr;
        EXPECT_EQ(r.ErrPos, c.pos) << c.expr;
        EXPECT_EQ(r.ErrText, rus(c.message)) << c.expr;
        EXPECT_EQ(r.Formula, nullptr);
        // A failed compile gives result kind '!' and registers no formula, as the check after the
        // loop confirms.
        EXPECT_EQ(r.ResVal.Kind, '!');
    }
    EXPECT_TRUE(calc.Formulas().empty());
}

// Type errors report position 0 and append the name to the message. SIZE-1E-5 fails on the name 1E
// because the exponent minus after SIZE- is left unprotected (see ExponentMinusProtection), so 1E
// is read as a variable.
TEST_F(FormulaCompiler, TypeErrorsNameWhatFailed)
{
    struct Case {
        const char* expr;
        int err;
        const char* message;
    } cases[] = {
        {"SIN(1,2)", 132, "Неверное число параметров функции SIN"},
        {"FOO(1)", 133, "Несуществующая функция FOO"},
        {"1A", 138, "Запрещенное имя переменной 1A"},
        {"1F(2)", 137, "Запрещенное имя функции 1F"},
        {"SIN(ZZ)", 135, "Несуществующая переменная ZZ"},
        {"ZZ+1", 135, "Несуществующая переменная ZZ"},
        {"SIN('a')", 144, " Неправильный тип параметра функции "},
        {"1+'a'", 141, "  Разные типы операндов "},
        {"'a'-'b'", 142, "  Недопустимая операция с данным типом данных "},
        {"DATE(1,1,2024)+DATE(1,1,2024)", 142, "  Недопустимая операция с данным типом данных "},
        {"'a'X", 143, "  Неправильная строковая константа "},
        {"%P Q%", 138, "Запрещенное имя переменной P Q"},
        {"SIZE-1E-5", 138, "Запрещенное имя переменной 1E"},
        {"X * 1E-5", 138, "Запрещенное имя переменной 1E"},
        {"A B", 138, "Запрещенное имя переменной A B"},
        {"MESSAGE(0,'a','b')+1", 141, "  Разные типы операндов "},
        {"CELL(1, 2, 3)", 144, " Неправильный тип параметра функции "},
        {"CELL(1)", 132, "Неверное число параметров функции CELL"},
    };
    for (const Case& c : cases) {
        TCompiled r = compile(c.expr);
        EXPECT_EQ(r.Err, c.err) << c.expr;
        EXPECT_EQ(r.ErrPos, 0) << c.expr;
        EXPECT_EQ(r.ErrText, rus(c.message)) << c.expr;
        EXPECT_EQ(r.Formula, nullptr);
    }
    EXPECT_TRUE(calc.Formulas().empty());
}

// MESSAGE and TERMINATE give kind '-', and FINDFASTROW gives 'N' with no arguments or with mixed
// kinds.
TEST_F(FormulaCompiler, ResultKinds)
{
    struct Case {
        const char* expr;
        char kind;
    } cases[] = {
        {"1+A", 'N'}, {"'a'+'b'", 'C'}, {"DATE(1,2,3)", 'D'}, {"TIME(1,2,3)+TIME(1,2,3)", 'T'},
        {"MESSAGE(0,'a','b')", '-'}, {"TERMINATE(1)", '-'}, {"FINDFASTROW()", 'N'}, {"FINDFASTROW(1,'a',DATE(1,1,1))", 'N'},
    };
    for (const Case& c : cases) {
        TCompiled r = compile(c.expr);
        EXPECT_EQ(r.Err, 0) << c.expr << r.ErrText;
        EXPECT_EQ(r.ResVal.Kind, c.kind) << c.expr;
    }
}

TEST_F(FormulaCompiler, CallsTakeUpTo32Arguments)
{
    std::string args = "1";
    for (int k = 1; k < 32; ++k) args += ",1";
    // 32 arguments compile; a 33rd gives 132.
    EXPECT_EQ(compile("FINDFASTROW(" + args + ")").Err, 0);
    EXPECT_EQ(compile("FINDFASTROW(" + args + ",1)").Err, 132);
    // Too many arguments wins over a failed argument; the name is the last one the check met.
    TCompiled c = compile("FINDFASTROW(ZZ," + args + ")");
    EXPECT_EQ(c.Err, 132);
    EXPECT_EQ(c.ErrText, "Неверное число параметров функции ZZ"_cp);
    // Dropping two ones leaves ZZ plus 31 ones, 32 arguments in all, so the count passes and the
    // missing variable's 135 is reported.
    EXPECT_EQ(compile("FINDFASTROW(ZZ," + args.substr(2) + ")").Err, 135);
}

TEST_F(FormulaCompiler, EmptyArgumentIsZero)
{
    // An empty argument list or slot counts as 0: ABS() is 0 and MAX(,0-1) is MAX(0,-1) = 0.
    EXPECT_EQ(number("ABS()"), 0);
    EXPECT_EQ(number("MAX(,0-1)"), 0);
}

TEST_F(FormulaCompiler, DottedNamesAndAutoParametersCompileButHaveNoValue)
{
    for (const char* expr : {"%P%", "T.F", "%P%+1", "T.F*2", "1 + %P%"}) {
        TCompiled c = compile(expr);
        ASSERT_EQ(c.Err, 0) << expr << c.ErrText;
        int err = 0;
        TCalcValue v;
        calc.Evaluate(c.Formula, err, v);
        // Evaluation reports 65535, the same code %P% gives in the calculator's failure cases.
        EXPECT_EQ(err, 65535) << expr;
    }
}

// A dotted name is recognised only when the operand's text, blanks included,
// starts with a letter: after a blank it is an ordinary variable name.
TEST_F(FormulaCompiler, DottedNameAfterABlankIsAVariableName)
{
    // After a blank, T.F is looked up as one variable name, so it fails with 135 until T.F is
    // defined; then 1 + 4 = 5.
    TCompiled c = compile("1 + T.F");
    EXPECT_EQ(c.Err, 135);
    EXPECT_EQ(c.ErrText, "Несуществующая переменная T.F"_cp);
    vars.SetVar("T.F", TCalcValue::number(4));
    EXPECT_EQ(number("1 + T.F"), 5);
}

// The exponent minus becomes @ at the start of the text or after (, comma or +. It is left alone
// after SIZE-, after a blank, before a letter as in 1E-5X, inside quotes, and when no digit
// precedes E.
TEST(FormulaText, ExponentMinusProtection)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1.5E-3*1000", "1.5E@3*1000"}, {"(1E-5)", "(1E@5)"},       {"SIZE-1E-5", "SIZE-1E-5"},
        {"X * 1E-5", "X * 1E-5"},       {"1E-5X", "1E-5X"},         {"'1E-5'", "'1E-5'"},
        {"E-5", "E-5"},                 {"1E-5+2E-3", "1E@5+2E@3"}, {"1E-5+SIZE-1E-5", "1E@5+SIZE-1E-5"},
        {"'E-'+1E-2", "'E-'+1E@2"},     {"F(1E-2,.5E-1)", "F(1E@2,.5E@1)"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        ProtectExponents(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

// An operator that ends the whole formula binds loosest of all: everything
// before it is its left operand.
TEST_F(FormulaCompiler, AnOperatorAtTheVeryEndBindsLoosest)
{
    // An empty operand counts as 0, so 1+2* is (1+2)*0 = 0 and B-A^ is (5-3)^0 = 1. Inside
    // brackets or before a trailing blank the operator binds normally: (1+2*) and 1+2* both give
    // 1+2*0 = 1.
    struct Case {
        const char* expr;
        double expected;
    } cases[] = {
        {"1+2*", 0}, {"1+2* ", 1}, {"A^2-1<", 0}, {"2*3+", 6}, {"A<>", 0}, {"A<=", 0}, {"(1+2*)", 1}, {"B-A^", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number(c.expr), c.expected) << c.expr;
    }
}

// Brackets and calls nest at most MaxNesting deep; a deeper formula is refused,
// never walked. A long chain of operations is no nesting.
TEST_F(FormulaCompiler, NestingIsBoundedAndLongChainsAreNot)
{
    const int n = TCalculator::MaxNesting;
    EXPECT_EQ(number(std::string(n, '(') + "1" + std::string(n, ')')), 1);
    for (const std::string open : {"(", "ABS(", "MAX(1,"}) {
        std::string deep;
        // The opener is repeated n+1 times, one level past the limit. The error position is that
        // last opener's bracket, 1-based: for MAX(1, it is 6n+3+1.
        for (int k = 0; k <= n; ++k) deep += open;
        deep += "1" + std::string(n + 1, ')');
        TCompiled c = compile(deep);
        EXPECT_EQ(c.Err, 12) << open;
        EXPECT_EQ(c.ErrPos, static_cast<int>(n * open.size() + open.find('(')) + 1) << open;
        EXPECT_EQ(c.ErrText, "Слишком глубокая вложенность скобок (больше 100)"_cp);
    }
    const std::string huge(15000, '(');
    EXPECT_EQ(compile(huge + "1" + std::string(15000, ')')).Err, 12);
    // Without closing brackets, the unmatched-bracket code 1 is reported instead of 12, so pairing
    // is checked before depth; a run of closers alone gives 2.
    EXPECT_EQ(compile(huge + "1").Err, 1);
    EXPECT_EQ(compile(std::string(20000, ')')).Err, 2);

    // A 15000-term sum is a chain, not nesting, so it compiles and gives 15000.
    std::string sum = "1";
    for (int k = 1; k < 15000; ++k) sum += "+1";
    EXPECT_EQ(number(sum), 15000);
    std::string texts = "'ab'";
    for (int k = 1; k < 15000; ++k) texts += "+'ab'";
    std::string ababa;
    while (ababa.size() < 255) ababa += "ab";
    // The joined text stops growing at 255 characters.
    EXPECT_EQ(text(texts), ababa.substr(0, 255));
    // Starting the sum with A lets the test change A's kind after compiling.
    TCompiled c = compile("A" + sum.substr(1));
    ASSERT_EQ(c.Err, 0);
    vars.SetVar("A", TCalcValue::text("x"));   // the numeric program gives way to the tree walk
    TEvaluated e;
    calc.Evaluate(c.Formula, e.Err, e.Value);
    EXPECT_EQ(e.Err, 13);
    calc.FreeFormula(c.Formula);
}

// Codes without a message, such as 0 and 6, give an empty text whatever name is passed; 133 puts
// the name after its message.
TEST(CompileErrors, CodesWithoutMessageGiveEmptyText)
{
    EXPECT_EQ(CompileErrorText(0, "X"), "");
    EXPECT_EQ(CompileErrorText(6, "X"), "");
    EXPECT_EQ(CompileErrorText(133, "X"), rus("Несуществующая функция X"));
}
