/*
 * Checks how a calculation fills automatic sizes from the product's [АВТОРАЗМЕР] section. A
 * scripted message box is asked wherever a question applies. The tests check what value text and
 * global variable each size ends with when it is answered, declined, empty or failing.
 */
#include "desc_fixture.h"

using AutoSizesTest = DescFilesTest;

namespace {

std::string valueTexts(const TRaschet& R)
{
    std::string S;
    // One Name=ValueText; entry per automatic size, in list order.
    for (const auto& A : R.AutoSizes) S += A->Name + "=" + A->ValueText + ";";
    return S;
}

} // namespace

TEST_F(AutoSizesTest, QuestionsAnswersAndOrder)
{
    TScriptedBox Box;
    auto R = make("[VARS]\nK=2\n", R"([ОКНО]
РАЗМЕРЫ=W W2 H2 H D
[АВТОРАЗМЕР]
W2=[W/K+0.5]
H2=[W2*2],Q=''
H=[1],Q='Считать?'
D=[],Q='Пустая?'
Z=[99]
)", &Box);
    // W2 has no Q and asks nothing, so the three answers go to H2, H and D in turn; Z, absent from
    // РАЗМЕРЫ, gets no entry.
    Box.Answers = {IDYES, IDNO, IDYES};
    EXPECT_EQ(R->CalcAutoSizes("W=1000,W2=0,H=700,H2=x"), 0);
    EXPECT_EQ(valueTexts(*R), "W2=501;H2=1002;H=700;D=0;");   // H2 saw W2; H kept; D had no size
    ASSERT_EQ(Box.Calls.size(), 3u);
    EXPECT_EQ(Box.Calls[0].Text, "Вычислить автоматически размер H2 ?");
    EXPECT_EQ(Box.Calls[0].Caption, "Внимание!");
    EXPECT_EQ(Box.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(Box.Calls[1].Text, "Считать?");
    EXPECT_EQ(Box.Calls[2].Text, "Пустая?");          // an empty formula is 0 without an error box
    EXPECT_EQ(R->GlobVars.FindVar("H2")->Value.Num, 1002);
    EXPECT_EQ(R->GlobVars.FindVar("_SIZE1"), nullptr);  // no predefined variables here
}

TEST_F(AutoSizesTest, DeclinedSizeKeepsItsValue)
{
    TScriptedBox Box;
    auto R = make("", R"([ОКНО]
РАЗМЕРЫ=A B C
[VARS]
B=12.5
[АВТОРАЗМЕР]
A=[1],Q='a?'
B=[1],Q='b?'
C=[1],Q='c?'
)", &Box);
    // All three are declined: A keeps its sizes text, B falls back to its [VARS] value, and C has
    // neither.
    Box.Answers = {IDNO, IDNO, IDNO};
    R->CalcAutoSizes("A=40");
    EXPECT_EQ(valueTexts(*R), "A=40;B=12;C=;");   // B: 12.5 ties to even; C has no variable
}

TEST_F(AutoSizesTest, FailedSizesShowTheErrorBox)
{
    TScriptedBox Box;
    auto R = make("[VARS]\nT='t'\n", R"([ОКНО]
РАЗМЕРЫ=A B C D E F
[АВТОРАЗМЕР]
A=[ZZ+1]
B=[1234.5]
C=[T]
D=[1/0]
E=[1E12]
F=[ATGH(1)]
)", &Box);
    // B has no entry in the sizes text and succeeds without a box; each of the other five fails,
    // shows one box and ends as 0, whatever the sizes text gave.
    R->CalcAutoSizes("A=5,C=3,D=4,E=1,F=2");
    EXPECT_EQ(valueTexts(*R), "A=0;B=1235;C=0;D=0;E=0;F=0;");
    ASSERT_EQ(Box.Calls.size(), 5u);
    EXPECT_EQ(Box.Calls[0].Text, "Ошибка вычисления размера A: Несуществующая переменная ZZ");
    EXPECT_EQ(Box.Calls[0].Caption, "Внимание!");
    EXPECT_EQ(Box.Calls[0].Flags, MB_OK | MB_ICONHAND | MB_TASKMODAL);
    EXPECT_EQ(Box.Calls[1].Text, "Ошибка вычисления размера C: Неверный тип выражения");
    EXPECT_EQ(Box.Calls[2].Text, "Ошибка вычисления размера D: Ошибка при вычислении");
    // Beyond 32 bits: the box shows the value's text, as for every other failure.
    EXPECT_EQ(Box.Calls[3].Text, "Ошибка вычисления размера E: 1000000000000");
    EXPECT_EQ(Box.Calls[4].Text, "Ошибка вычисления размера F: INF");   // an infinite value
    // The global variable holds 0 as well, not the oversized value.
    EXPECT_EQ(R->GlobVars.FindVar("E")->Value.Num, 0);
}
