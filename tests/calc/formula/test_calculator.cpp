/*
 * Checks the variable store and the calculator together. TGlobVars keeps each variable under a
 * trimmed, upper-cased name, in insertion order and at a fixed address. TCalculator compiles text
 * into formulas that point at those records, keeps every compiled formula in a registry until it
 * is freed, and evaluates formulas against whatever values the records hold at that moment. The
 * tests also cover error codes and result kinds on failure, and check that the flat numeric
 * program agrees with the tree walk.
 */
#include "formula_fixture.h"

#include <cmath>

TEST(GlobVars, SetVarNormalisesNamesAndKeepsRecords)
{
    TGlobVars vars;
    // Leading and trailing blanks are dropped and letters upper-cased, so "Size1" below reaches
    // this same record and overwrites its value instead of adding a second one.
    TVariable* first = vars.SetVar("  size1 ", TCalcValue::number(1));
    vars.SetVar("OTHER", TCalcValue::number(2));
    TVariable* again = vars.SetVar("Size1", TCalcValue::number(3));
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->Name, "SIZE1");
    EXPECT_EQ(vars.FindVar("SIZE1"), first);
    EXPECT_EQ(vars.FindVar("size1")->Value.Num, 3);
    // First() and Next follow insertion order, and setting SIZE1 again keeps its place at the
    // head.
    EXPECT_EQ(vars.First(), first);
    EXPECT_EQ(first->Next->Name, "OTHER");
    EXPECT_EQ(vars.FindVar("NONE"), nullptr);

    // Records never move while more are added.
    for (int k = 0; k < 1000; ++k) vars.SetVar("V" + std::to_string(k), TCalcValue::number(k));
    // The pointer taken before a thousand inserts still matches, so a held TVariable* stays valid
    // while the store grows; only Clear ends that.
    EXPECT_EQ(vars.FindVar("SIZE1"), first);
    vars.Clear();
    EXPECT_EQ(vars.First(), nullptr);
    EXPECT_EQ(vars.FindVar("SIZE1"), nullptr);
}

TEST_F(FormulaTest, NewValuesAreSeenWithoutCompilingAgain)
{
    // Keeping the record pointer lets the test write A's value directly, without SetVar.
    TVariable* a = vars.SetVar("A", TCalcValue::number(3));
    TCompiled c = compile("A*2");
    ASSERT_EQ(c.Err, 0);
    int err = 0;
    TCalcValue v;
    calc.Evaluate(c.Formula, err, v);
    EXPECT_EQ(v.Num, 6);
    // The compiled formula refers to the record, not to a copy of its value, so 5 stored under the
    // lower-case name gives 5*2 = 10 at the next Evaluate.
    vars.SetVar("a", TCalcValue::number(5));
    calc.Evaluate(c.Formula, err, v);
    EXPECT_EQ(v.Num, 10);
    a->Value = TCalcValue::number(7);
    calc.Evaluate(c.Formula, err, v);
    EXPECT_EQ(v.Num, 14);
    // A change of kind after compiling is caught only at evaluation, where A*2 with a text A fails
    // with 13.
    vars.SetVar("A", TCalcValue::text("x"));
    calc.Evaluate(c.Formula, err, v);
    EXPECT_EQ(err, 13);
}

TEST_F(FormulaTest, MissingVariableIsNotRepairedLater)
{
    // Compiling against a store without A fails with 135 and returns no formula; defining A
    // afterwards neither creates the formula nor registers it.
    TCompiled c = compile("A*2");
    EXPECT_EQ(c.Err, 135);
    vars.SetVar("A", TCalcValue::number(1));
    EXPECT_EQ(c.Formula, nullptr);
    EXPECT_TRUE(calc.Formulas().empty());
}

TEST_F(FormulaTest, RegistryAndFreeing)
{
    // Formulas() lists compiled formulas in compile order; freeing one nulls the caller's pointer
    // and closes the gap, so three moves to index 1.
    TCompiled one = compile("1");
    TCompiled two = compile("2+SIN(3)");
    TCompiled three = compile("(3)");
    ASSERT_EQ(calc.Formulas().size(), 3u);
    EXPECT_EQ(calc.Formulas()[0], one.Formula);
    calc.FreeFormula(two.Formula);
    EXPECT_EQ(two.Formula, nullptr);
    ASSERT_EQ(calc.Formulas().size(), 2u);
    EXPECT_EQ(calc.Formulas()[1], three.Formula);
    // Freeing an already nulled pointer leaves the registry unchanged.
    calc.FreeFormula(two.Formula);
    EXPECT_EQ(calc.Formulas().size(), 2u);
    calc.ClearFormulas();
    EXPECT_TRUE(calc.Formulas().empty());
}

TEST(Calculator, FormulasOutliveAClearedStoreUntilFreed)
{
    TGlobVars vars;
    vars.SetVar("A", TCalcValue::number(1));
    TCalculator calc(vars);
    int err = 0;
    int pos = 0;
    std::string text;
    TOperand* f = nullptr;
    TCalcValue kind;
    calc.Compile("A+A*2", err, pos, text, f, kind);
    ASSERT_EQ(err, 0);
    // After Clear the records the formula pointed at are gone, and FreeFormula must still release
    // it without reading them.
    vars.Clear();
    calc.FreeFormula(f);
    // With the store empty, A is unknown again, so this compile fails with 135.
    calc.Compile("(A)", err, pos, text, f, kind);
    EXPECT_EQ(err, 135);
    vars.SetVar("A", TCalcValue::number(1));
    calc.Compile("(A)", err, pos, text, f, kind);
    vars.Clear();
    // the destructor frees the formula without touching the cleared store
}

TEST_F(FormulaTest, FailureValues)
{
    // For kind 'N' the value returned alongside the error is checked too: 1+SQRT(0-1) yields 1 and
    // 2*(1/0) yields 2, the left operand of the failing operation.
    struct Case {
        const char* expr;
        int err;
        char kind;
        double num;
    } cases[] = {
        {"%P%", 65535, '!', 0},   {"SQRT(0-1)", 7, 'N', 0}, {"1+SQRT(0-1)", 7, 'N', 1},
        {"TERMINATE(1)", 255, '-', 0}, {"5/0", 1, 'N', 0}, {"2*(1/0)", 1, 'N', 2},
        {"CURCOL(1)", 255, 'C', 0}, {"NUMCOL(1)", 255, 'N', 0},
        {"FINDFASTROW(1, SQRT(0-1))", 7, 'N', 0},
        {"TIME(1,0,0)-TIME(1,0,0)", 22, 'T', 0},
        {"10^400+1", 254, 'N', 0},
    };
    for (const Case& c : cases) {
        TEvaluated e = eval(c.expr);
        EXPECT_EQ(e.Err, c.err) << c.expr;
        EXPECT_EQ(e.Value.Kind, c.kind) << c.expr;
        if (c.kind == 'N') {
            EXPECT_EQ(e.Value.Num, c.num) << c.expr;
        }
    }
    // A text argument to FINDFASTROW fails with 255, unlike the NaN argument above, which gives 7.
    EXPECT_EQ(eval("FINDFASTROW(1,'a')").Err, 255);
}

TEST_F(FormulaTest, ArgumentKindIsCheckedAgainAtEvaluation)
{
    vars.SetVar("V", TCalcValue::number(4));
    TCompiled c = compile("SQRT(V)");
    ASSERT_EQ(c.Err, 0);
    // V was a number at compile time; as text it makes SQRT fail at evaluation with 16 and a
    // numeric result of 0.
    vars.SetVar("V", TCalcValue::text("4"));
    int err = 0;
    TCalcValue v;
    calc.Evaluate(c.Formula, err, v);
    EXPECT_EQ(err, 16);
    EXPECT_EQ(v.Kind, 'N');
    EXPECT_EQ(v.Num, 0);
}

// Formulas of numbers, variables, operators and numeric functions run as a
// flat program; the tree walk must give the very same answers.
TEST_F(FormulaTest, NumericProgramAgreesWithTheTreeWalk)
{
    // These values push divisions and powers into their special cases: zero divisors, text
    // operands, NaN, infinity and a tiny negative base.
    vars.SetVar("W", TCalcValue::number(1200));
    vars.SetVar("H", TCalcValue::number(1450.5));
    vars.SetVar("Z", TCalcValue::number(0));
    vars.SetVar("T", TCalcValue::text("x"));
    vars.SetVar("NAN", TCalcValue::number(std::nan("")));
    vars.SetVar("INF", TCalcValue::number(INFINITY));
    vars.SetVar("NTINY", TCalcValue::number(-1e-10));
    const char* formulas[] = {
        "W*H+W*2-H/4", "(W-2*60)*(H-2*60)/1000000", "W>H", "W<=H", "W#H", "ROUND(MAX(W,H)*1.5)",
        "2^3^2", "0-2^3", "(0-2)^3", "(0-8)^(1/3)", "0^(0-1)", "W/Z", "W/(1-1)", "1E300*1E300*W",
        "SQRT(Z-1)", "1+SQRT(Z-1)", "LOG(8,2)+LN(W)", "DIV(W,7)+MOD(H,7)", "ROUND(2.5)+ROUND(3.5)",
        "INT(1E19)", "EXP(1000)", "ATGH(1)-ATGH(1)", "ATGH(1)+1", "T", "T+1", "W+T", "ABS(0-W)*SIGN(Z)",
        "((((((((((W))))))))))+1", "1/3*3=1", "MIN(W,H)-MAX(W,H)", "COSH(1000)", "TGH(1000)", "",
        "2*-3", "W<>H", "Z^(0-1)", "W*T", "T*W", "W-Z", "Z/W", "1-W", "Z=0", "(W)*(H)", "MAX(W,H)*H",
        "(2+2*(W>1200))*H", "2*(W>H)", "(W-1)*(H<W)", "W*(H-1)", "W-(1/H)", "1-(W#H)", "W^(H>1)", "ABS(W-H)-(W*H)",
        "(0-W)^NAN", "(Z-W)^INF", "NTINY^INF", "NTINY^NAN", "NTINY^(0-INF)", "Z^NAN", "(0-1E-10)^INF", "NAN^Z",
    };
    for (const char* f : formulas) {
        TCompiled fast = compile(f);
        TCompiled slow = compile(f);
        if (fast.Err != 0) {
            EXPECT_EQ(slow.Err, fast.Err);
            continue;
        }
        // Dropping Program forces this copy onto the tree walk, while fast keeps the flat program.
        slow.Formula->Program.reset();
        // The second round runs after Z has become text, so formulas that use Z must fail the same
        // way on both paths; this proves each path checks kinds at evaluation.
        for (int round = 0; round < 2; ++round) {
            TEvaluated a;
            TEvaluated b;
            calc.Evaluate(fast.Formula, a.Err, a.Value);
            calc.Evaluate(slow.Formula, b.Err, b.Value);
            EXPECT_EQ(a.Err, b.Err) << f;
            EXPECT_EQ(a.Value.Kind, b.Value.Kind) << f;
            // NaN results are not compared, since NaN never equals itself.
            if (a.Value.Kind == 'N' && !std::isnan(b.Value.Num)) {
                EXPECT_EQ(a.Value.Num, b.Value.Num) << f;
            }
            vars.SetVar("Z", TCalcValue::text("now a text"));
        }
        vars.SetVar("Z", TCalcValue::number(0));
    }
    // A purely numeric formula gets a Program; a formula with a text constant gets none.
    EXPECT_NE(compile("W*H+W*2-H/4").Formula->Program, nullptr);
    EXPECT_EQ(compile("T+'a'").Formula->Program, nullptr);
}
