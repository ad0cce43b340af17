#include "desc_fixture.h"

#include <cmath>

using RaschetTest = DescFilesTest;

TEST_F(RaschetTest, SizesTextErrors)
{
    auto R = make("", "[ОКНО]\nРАЗМЕРЫ=W H\n");
    for (const char* Sizes : {"W=12.5", "W=-1", "W=", "W=1,H=x", "W=99999999999", "\"W= 5 \""}) {
        auto Result = calculate(*R, Sizes);
        EXPECT_EQ(Result->Code, 3) << Sizes;
        EXPECT_EQ(R->ErrorCode, 3) << Sizes;
        EXPECT_EQ(utf8(R->ErrorText), "Неверный размер") << Sizes;
    }
    for (const char* Sizes : {"", "W=+5,\"H= 7\"", "\"W= 5\" H=0"}) {
        EXPECT_EQ(calculate(*R, Sizes)->Code, 0) << Sizes;
        EXPECT_EQ(R->ErrorCode, 0);
        EXPECT_EQ(R->ErrorText, "");
    }
}

TEST_F(RaschetTest, VariablesInOrder)
{
    auto R = make(R"([VARS]
W=1
T='t'
P=1
F=1
[PRICE]
F=1,5
T=fixed text
NOSUCH=3
[VARIANTS]
ИД=G
ВЫБОР=CAPT='a',VARS=[P=P*2]
)", R"([VARS]
W2=7
[ДЕТАЛЬ]
)");
    ASSERT_EQ(calculate(*R, "W=900,W2=5,WCOUNT=3")->Code, 0);
    EXPECT_EQ(R->GlobVars.FindVar("W")->Value.Num, 1);      // [VARS] after the sizes
    EXPECT_EQ(R->GlobVars.FindVar("W2")->Value.Num, 7);     // the product's variables last
    EXPECT_EQ(R->GlobVars.FindVar("F")->Value.Num, 1.5);    // [PRICE] reads a decimal comma
    EXPECT_EQ(R->GlobVars.FindVar("P")->Value.Num, 2);
    EXPECT_EQ(utf8(R->GlobVars.FindVar("T")->Value.Str.str()), "fixed text");
    EXPECT_EQ(R->GlobVars.FindVar("WCOUNT")->Value.Num, 1);
    EXPECT_EQ(R->GlobVars.FindVar("NOSUCH"), nullptr);
    EXPECT_EQ(R->Vars.FindByName("P")->Num, 2);              // the start value was rewritten
    ASSERT_EQ(calculate(*R, "")->Code, 0);
    EXPECT_EQ(R->GlobVars.FindVar("P")->Value.Num, 4);      // so a second run starts from it
}

const char* const PriceFile = R"([VARS]
_STEKLO='4-16-4'
K=1
[ID]
ART-A=ALIAS
[DESCRIPTION]
[ART-A]
ДЕТАЛЬ='prof'
КОЛИЧ=2.5
ДЕТАЛЬ=seal
КОЛИЧ=_SIZE1/1000,1
ДЕТАЛЬ=NEG
КОЛИЧ=0-1
SET=K K+_DIM
[ART-B]
ДЕТАЛЬ=seal
КОЛИЧ=_SIZE1/1000,3
ДЕТАЛЬ=HALF
КОЛИЧ=2.25,1
ДЕТАЛЬ='x'+'-1'
КОЛИЧ=K
[ЕЩЁ]
ДЕТАЛЬ='prof'
КОЛИЧ=DCOUNT*2.5
)";

TEST_F(RaschetTest, DetailsAndMaterials)
{
    auto R = make(PriceFile, R"([ОКНО]
ПЛОЩАДЬ=1300*950
[ДЕТАЛЬ]
АРТИКУЛ='ART-A'
НАИМЕНОВАНИЕ='Рама '+_ART
КОЛИЧЕСТВО=1.5
РАЗМЕР=[1234],[1000],x,[ ],[3],[4],[5]
СТЕКЛО=ДА
[ДЕТАЛЬ]
АРТИКУЛ=#hidden
НАИМЕНОВАНИЕ=_ART
КОЛИЧЕСТВО=3
ДОП_ИД='ЕЩЁ'
[ДЕТАЛЬ]
АРТИКУЛ='ART-B'
НАИМЕНОВАНИЕ=2
КОЛИЧЕСТВО=2
РАЗМЕР=[1555]
СТЕКЛО=ДА
SET=K 10.1234567
)");
    auto Result = calculate(*R, "");
    ASSERT_EQ(Result->Code, 0) << utf8(R->ErrorText);
    ASSERT_EQ(Result->Details.Count(), 2u);
    const TWinDet* Frame = Result->Details.GetItem(0);
    EXPECT_EQ(Frame->Art, "ALIAS");                     // the alias names the row...
    EXPECT_EQ(utf8(Frame->Name), "Рама ");              // ...and the name saw the previous _ART
    EXPECT_EQ(Frame->Count, 2);                         // 1.5 through its text: half away from zero
    EXPECT_EQ(Frame->SizeCount, 5);
    EXPECT_EQ(Frame->Size1 * 10000 + Frame->Size2, 12341000);
    EXPECT_EQ(Frame->Size3 * 10 + Frame->Size4, 34);
    const TWinDet* Second = Result->Details.GetItem(1);
    EXPECT_EQ(Second->Art, "ART-B");
    EXPECT_EQ(Second->Name, "");                        // a name that is no text
    EXPECT_EQ(Second->SizeCount, 1);
    // glass: 1234 x 1000 once, then 1555 x the kept _SIZE2 twice
    EXPECT_DOUBLE_EQ(Result->GlassArea, 1.234 * 2 + 1.555 * 1.0 * 2);
    EXPECT_DOUBLE_EQ(Result->Area, 1.23);
    EXPECT_EQ(Result->Glass, "4-16-4");

    // prof: 2.5 rounds to 2 (ties to even) in ART-A, hidden 3 x 2.5 = 7.5 rounds to 8
    EXPECT_EQ(Result->qty("PROF"), 10);
    // seal: decimals of the first occurrence (1): 1.2 from ART-A, 1.6 from ART-B
    EXPECT_DOUBLE_EQ(Result->qty("SEAL"), 2.8);
    EXPECT_EQ(Result->qty("NEG"), -1);                  // negative total: no row
    EXPECT_DOUBLE_EQ(Result->qty("HALF"), 2.2);         // 2.25 to one decimal: ties to even
    // 'x'+'-1' is a text formula; K = 1 + _DIM of NEG (-1) = 0, then SET of ART-B's
    // detail: 10.123457 (six decimals)
    EXPECT_DOUBLE_EQ(Result->qty("X-1"), 10);
    EXPECT_EQ(Result->Materials.Count(), 4u);
}

TEST_F(RaschetTest, SizeChecks)
{
    const char* const Product = R"([ДЕТАЛЬ]
НАИМЕНОВАНИЕ=%s
КОЛИЧЕСТВО=%s
РАЗМЕР=[W-100]
)";
    struct Case { const char* Name; const char* Count; int32_t Code; };
    const Case Cases[] = {{"'n'", "1", 3}, {"", "1", 0}, {"'n'", "0", 0}, {"nonsense", "1", 3}};
    for (const Case& C : Cases) {
        char Text[200];
        std::snprintf(Text, sizeof Text, Product, C.Name, C.Count);
        auto R = make("", Text);
        auto Result = calculate(*R, "W=100");
        EXPECT_EQ(Result->Code, C.Code) << C.Name << " " << C.Count;
        if (C.Code == 3) {
            EXPECT_EQ(utf8(R->ErrorText), "Некоторые размеры имеют отрицательную или нулевую величину!");
        }
    }
}

TEST_F(RaschetTest, FailedFormulasGiveSubstitutes)
{
    auto R = make("[VARS]\n_STEKLO=5\n", R"([ОКНО]
ПЛОЩАДЬ='a'
[ДЕТАЛЬ]
НАИМЕНОВАНИЕ='n'
КОЛИЧЕСТВО=1E20
РАЗМЕР=[1E20],[10]
)");
    auto Result = calculate(*R, "");
    ASSERT_EQ(Result->Code, 0);
    EXPECT_EQ(Result->Details.GetItem(0)->Count, 0);   // a count beyond 32 bits is a failed formula
    EXPECT_EQ(Result->Area, 0);
    EXPECT_EQ(utf8(Result->Glass), "Не указано");
}

TEST_F(RaschetTest, RoundToInExtendedPrecision)
{
    struct Case { int Decimals; double Value; double Expected; };
    const Case Cases[] = {
        {1, 0.15, 0.1},        // 0.15 is just below 0.15: no tie in 80 bits
        {0, 2.5, 2},
        {0, 3.5, 4},
        {0, -2.5, -2},
        {2, 1.005, 1.0},
        {-3, 2.7, 3},          // decimals below 0 count as 0
        {12, 1.23456789012, 1.234567890},
        {2, 1e300, 0},         // beyond a 64-bit integer: a failed formula
        {2, INFINITY, 0},
        {2, NAN, 0},
    };
    for (const Case& C : Cases)
        EXPECT_DOUBLE_EQ(TRaschet::RoundTo(C.Decimals, C.Value), C.Expected) << C.Decimals << " " << C.Value;
}

TEST_F(RaschetTest, EvaluationRoutines)
{
    auto R = make("[VARS]\nT='abc'\n", "");
    ASSERT_EQ(calculate(*R, "")->Code, 0);
    struct Case { const char* Expr; int Decimals; double Factor; const char* Text; bool Failed; };
    const Case Cases[] = {
        {"2.5", 0, 1, "3", false},
        {"1234567", 2, 0.000001, "1.23", false},
        {"1500*750", 2, 0.000001, "1.12", false},   // the product is not rounded to a double first
        {"1/3", 6, 1, "0.333333", false},
        {"1/0", 2, 1, "Ошибка при вычислении", true},
        {"T", 0, 1, "Неверный тип выражения", true},
        {"ZZ+1", 0, 1, "Несуществующая переменная ZZ", true},
        {"1E400", 0, 1, "INF", false},          // evaluated: an infinity is a value
        {"0-ATGH(1)", 2, 0.5, "-INF", false},
    };
    // Twice: the second round evaluates the kept compiles and compiles nothing.
    std::size_t Kept = 0;
    for (int Round = 0; Round < 2; ++Round) {
        for (const Case& C : Cases) {
            std::string Text;
            bool Failed = !C.Failed;
            R->EvalToTextChecked(C.Expr, C.Decimals, C.Factor, Failed, Text);
            EXPECT_EQ(utf8(Text), C.Text) << C.Expr;
            EXPECT_EQ(Failed, C.Failed) << C.Expr;
        }
        EXPECT_EQ(R->EvalNumber("2*3", 0.5), 3);
        EXPECT_EQ(R->EvalNumber("T", 1), 0);
        EXPECT_EQ(R->EvalInteger("2.5"), 2);
        EXPECT_EQ(R->EvalInteger("0-3.5"), -4);
        EXPECT_EQ(R->EvalInteger(""), 0);
        EXPECT_EQ(R->EvalInteger("1E20"), 0);
        if (Round == 0) Kept = R->Calculator.Formulas().size();
    }
    EXPECT_EQ(R->Calculator.Formulas().size(), Kept);
}

// Hostile formulas in a product file: nesting beyond the compiler's bound is a
// failed formula (area 0, quantity 0), a long chain is an ordinary one.
TEST_F(RaschetTest, DeepAndLongFormulasOfAProductFile)
{
    std::string Chain = "1";
    for (int K = 1; K < 15000; ++K) Chain += "+1";
    const std::string Deep = std::string(20000, '(') + "W*H" + std::string(20000, ')');
    auto R = make("[DESCRIPTION]\n[S]\nДЕТАЛЬ='M'\nКОЛИЧ=" + Chain + "\nДЕТАЛЬ='D'\nКОЛИЧ=" + Deep + "\n",
                  "[ОКНО]\nРАЗМЕРЫ=W H\nПЛОЩАДЬ=" + Deep + "\n[ДЕТАЛЬ]\nАРТИКУЛ='S'\nКОЛИЧЕСТВО=" + Chain +
                      "\nРАЗМЕР=[" + Deep + "]\n");
    ASSERT_EQ(R->ErrorCode, 0);
    auto Result = calculate(*R, "W=1000,H=1000");
    ASSERT_EQ(Result->Code, 0);
    EXPECT_EQ(Result->Area, 0);
    ASSERT_EQ(Result->Details.Count(), 1u);
    EXPECT_EQ(Result->Details.GetItem(0)->Count, 15000);
    EXPECT_EQ(Result->Details.GetItem(0)->Size1, 0);   // no name: a size of 0 stops nothing
    EXPECT_EQ(Result->qty("M"), 15000);
    EXPECT_EQ(Result->qty("D"), -1);
}
