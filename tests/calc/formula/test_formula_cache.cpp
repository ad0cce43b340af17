#include "calc/formula/formula_cache.h"
#include "formula_fixture.h"
#include "support/rus.h"

// A kept compile is given out only while it is the compile the calculator
// would give now; otherwise the text is compiled again.
TEST_F(FormulaTest, KeptCompilesStandOnlyWhileTheirVariablesDo)
{
    TVariable* A = vars.SetVar("A", TCalcValue::number(3));
    TFormulaCache cache(calc);
    const TOperand* first = cache.Compile("A*2").Formula;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Compile("A*2").Formula, first);
    EXPECT_EQ(calc.Formulas().size(), 1u);

    A->Value = TCalcValue::text("x");   // a holder's direct write changes the kind
    const TKeptCompile& text = cache.Compile("A*2");
    EXPECT_EQ(text.Err, 141);
    EXPECT_EQ(text.Formula, nullptr);
    EXPECT_EQ(cache.Compile("A+'y'").Kind, 'C');

    const TKeptCompile& missing = cache.Compile("ZZ+1");
    EXPECT_EQ(missing.Err, 135);
    EXPECT_EQ(missing.ErrText, "Несуществующая переменная ZZ"_cp);
    vars.SetVar("ZZ", TCalcValue::number(1));   // a new variable may give the name a meaning
    EXPECT_EQ(cache.Compile("ZZ+1").Err, 0);

    vars.Clear();   // the kept trees point at nothing now
    vars.SetVar("A", TCalcValue::number(5));
    const TKeptCompile& again = cache.Compile("A*2");
    ASSERT_EQ(again.Err, 0);
    int err = 0;
    TCalcValue v;
    calc.Evaluate(again.Formula, err, v);
    EXPECT_EQ(v.Num, 10);
    EXPECT_EQ(calc.Formulas().size(), 1u);   // the stale ones were freed
    cache.Clear();
    EXPECT_TRUE(calc.Formulas().empty());
}
