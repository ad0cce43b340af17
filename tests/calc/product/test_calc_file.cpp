/*
 * Loads calculation files written as text into the temporary folder and checks what the loader
 * builds: variables, prices, IDs, variant groups with their choices and selections, and price
 * sections with their details. Later tests run a calculation to see a selected choice's
 * assignments rewrite variables, and check loads of missing and empty files.
 */
#include "desc_fixture.h"

using CalcFileTest = DescFilesTest;

TEST_F(CalcFileTest, VarsCommentsAndHeaders)
{
    auto R = make(R"([VARS]
T='a;b' ; a comment
N=1.5
S = 'x'
C=1,5
D=1
D=2
[UNKNOWN]
U=7
EMPTY=
=5
[PRICE]
C=2,5
[ID]
 art1 = al-1 ; alias
NOVALUE=
)", "");
    ASSERT_EQ(R->ErrorCode, 0);
    struct Case { const char* Name; char Kind; double Num; const char* Str; };
    const Case Cases[] = {
        {"T", 'C', 0, "a;b"},   // ";" inside apostrophes is no comment
        {"N", 'N', 1.5, ""},
        {"S", 'N', 0, ""},      // a blank before the literal: no text
        {"C", 'N', 1, ""},      // no decimal comma here
        {"D", 'N', 2, ""},      // declared twice: one variable, the later value
        {"U", 'N', 7, ""},      // an unknown header keeps [VARS] in force
    };
    // Six variables: EMPTY= and the nameless =5 line declare none, and D's second line adds none.
    ASSERT_EQ(R->Vars.Count(), std::size(Cases));
    for (const Case& C : Cases) {
        const TVAR* V = R->Vars.FindByName(C.Name);
        ASSERT_NE(V, nullptr) << C.Name;
        EXPECT_EQ(V->Kind, C.Kind) << C.Name;
        EXPECT_EQ(V->Num, C.Num) << C.Name;
        EXPECT_EQ(V->Str, C.Str) << C.Name;
    }
    ASSERT_EQ(R->Prices.Count(), 1u);
    // Price values stay raw text, so the comma survives here, unlike in [VARS].
    EXPECT_EQ(R->Prices.GetItem(0)->Value, "2,5");
    ASSERT_EQ(R->IDs.Count(), 1u);
    // ID names and values come out trimmed, upper-cased and without the comment; NOVALUE, with no
    // value, is not kept.
    EXPECT_EQ(R->IDs.GetItem(0)->Name, "ART1");
    EXPECT_EQ(R->IDs.GetItem(0)->Value, "AL-1");
}

TEST_F(CalcFileTest, VariantGroupsAndOptions)
{
    auto R = make(R"(
[VARS]
A=0
C='x'
[VARIANTS]
ЗАГОЛОВОК='ignored: no group yet'
ВЫБОР=CAPT='ignored'
ИД= цвет
ЗАГОЛОВОК='Цвет'#33
ИСХОДНЫЙ=SECT='РАМА',ART='A-1',NAME='Рама'
ВЫБОР=CAPT='Белый',VARS=[A=1, B=C*2, C=';']
ВЫБОР=CAPT='Дуб',id= oak ,NOCOMP=[0,3,300,x],SECT='S',ART='T',NAME='N',DET='D'
ВЫБОР=CAPT='Без скобок',VARS=A=2,NOCOMP=5
[VARS]
B=1
[VARIANTS]
ВЫБОР=CAPT='Ещё',VARS=[B=A],NOCOMP=[x, 7 ,12]
)", "");
    ASSERT_EQ(R->ErrorCode, 0);
    // The ЗАГОЛОВОК and ВЫБОР lines before the first ИД have no group yet and are dropped.
    ASSERT_EQ(R->Variants.Count(), 1u);
    const TReplace* G = R->Variants.GetItem(0);
    EXPECT_EQ(utf8(G->ID), "ЦВЕТ");
    // #33 appends the character with code 33 to the quoted caption.
    EXPECT_EQ(utf8(G->Caption), "Цвет!");
    EXPECT_EQ(utf8(G->OrigSect) + "|" + G->OrigArt + "|" + utf8(G->OrigName), "РАМА|A-1|Рама");
    EXPECT_EQ(G->ItemIndex, -1);
    ASSERT_EQ(G->Choices.Count(), 4u);   // the last ВЫБОР joins the group of the earlier section

    const TReplaceChoice* White = G->Choices.GetItem(0);
    // With no ID key, the choice's ID is its caption without apostrophes.
    EXPECT_EQ(utf8(White->ID), "Белый");
    ASSERT_EQ(White->VarVals.Count(), 2u);   // B was not declared yet
    EXPECT_EQ(White->VarVals.GetItem(0)->Target->Name, "A");
    EXPECT_EQ(White->VarVals.GetItem(0)->Expr, "1");
    // The ';' inside apostrophes within the brackets stays part of the expression.
    EXPECT_EQ(White->VarVals.GetItem(1)->Expr, "';'");

    const TReplaceChoice* Oak = G->Choices.GetItem(1);
    // The ID is trimmed but keeps its case, while the group's ИД was upper-cased.
    EXPECT_EQ(Oak->ID, "oak");
    // Of 0, 3, 300 and x, only 3 sets a bit.
    EXPECT_EQ(Oak->NoComp.count(), 1u);
    EXPECT_TRUE(Oak->NoComp.test(3));
    EXPECT_EQ(Oak->Sect + Oak->Art + Oak->Name + Oak->Det, "STND");
    const TReplaceChoice* NoBrackets = G->Choices.GetItem(2);
    EXPECT_EQ(NoBrackets->VarVals.Count(), 0u);
    EXPECT_EQ(NoBrackets->NoComp.count(), 0u);
    // B was declared by the later [VARS], so B=A is kept.
    EXPECT_EQ(G->Choices.GetItem(3)->VarVals.Count(), 1u);
    const auto& LastNoComp = G->Choices.GetItem(3)->NoComp;   // the list's last number counts
    EXPECT_EQ(LastNoComp.count(), 2u);
    EXPECT_TRUE(LastNoComp.test(7) && LastNoComp.test(12));

    ASSERT_EQ(R->Selections.Count(), 1u);
    const TSelection* S = R->Selections.GetItem(0);
    EXPECT_EQ(utf8(S->ID), "ЦВЕТ");
    EXPECT_EQ(utf8(S->Caption), "Цвет!");
    EXPECT_EQ(S->Value, "");
    ASSERT_EQ(S->Count(), 4u);
    // Item values are the upper-cased choice IDs; captions keep the original text.
    EXPECT_EQ(utf8(S->GetItem(0)->Value), "БЕЛЫЙ");
    EXPECT_EQ(utf8(S->GetItem(0)->Caption), "Белый");
    EXPECT_EQ(S->GetItem(1)->Value, "OAK");
}

TEST_F(CalcFileTest, PriceSections)
{
    auto R = make(R"(
[ПРОФИЛЬ]
A=1
[DESCRIPTION]
free text = ignored
[Рама]
КОЛИЧ=5
SET=X A+B
SET=Y A + B
ДЕТАЛЬ= prof-1
КОЛИЧ=L/1000,2
ЦЕНА=P,Q,R,S
ОТХОД=W,V
КОЛИЧ=f(a,b),2,3
ДЕТАЛЬ=
ЦЕНА=P
[VARS]
V=1
[СТВОРКА]
ДЕТАЛЬ=x
)", "");
    ASSERT_EQ(R->ErrorCode, 0);
    ASSERT_EQ(R->Sections.Count(), 1u);   // [СТВОРКА] comes after [VARS] again
    // A lower-case lookup still finds the section stored as РАМА.
    const TPriceSect* S = R->Sections.FindByName(rus("рама"));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(utf8(S->Name), "РАМА");
    // Each SET line takes its first word as the name and the next word as the value, so 'A + B'
    // yields only A.
    ASSERT_EQ(S->Settings.Count(), 2u);
    EXPECT_EQ(S->Settings.GetItem(0)->Value, "A+B");
    EXPECT_EQ(S->Settings.GetItem(1)->Value, "A");
    // КОЛИЧ=5 before any ДЕТАЛЬ makes no detail; each ДЕТАЛЬ starts one that the following lines
    // fill.
    ASSERT_EQ(S->Dets.Count(), 2u);
    const TPriceDet* D = S->Dets.GetItem(0);
    EXPECT_EQ(D->Name, "PROF-1");
    // The later КОЛИЧ line replaces the earlier one, and the comma inside f(a,b) does not split
    // it.
    EXPECT_EQ(D->QtyExpr, "f(a,b)");
    EXPECT_EQ(D->DecimalsExpr, "2");
    EXPECT_EQ(D->QtyPart3, "3");
    // ЦЕНА keeps three parts and drops S; ОТХОД keeps only W.
    EXPECT_EQ(D->PriceExpr + D->PricePart2 + D->PricePart3, "PQR");
    EXPECT_EQ(D->WasteExpr, "W");
    const TPriceDet* Unnamed = S->Dets.GetItem(1);
    EXPECT_EQ(utf8(Unnamed->Name), "РАМА");
    EXPECT_EQ(Unnamed->QtyExpr, "");
    // With no КОЛИЧ line the quantity stays empty, yet missing third parts read as the empty
    // literal ''.
    EXPECT_EQ(Unnamed->QtyPart3, "''");
    EXPECT_EQ(Unnamed->PricePart3, "''");
    // A came under an unknown header before any section; the unknown header
    // after [VARS] leaves [VARS] in force, so its line declares a variable
    ASSERT_EQ(R->Vars.Count(), 2u);
    EXPECT_EQ(utf8(R->Vars.GetItem(1)->Name), "ДЕТАЛЬ");
}

TEST_F(CalcFileTest, QuantityLineParts)
{
    auto R = make("[DESCRIPTION]\n[S]\nДЕТАЛЬ=D\nКОЛИЧ=L/1000,2\n", "");
    const TPriceDet* D = R->Sections.GetItem(0)->Dets.GetItem(0);
    EXPECT_EQ(D->QtyExpr, "L/1000");
    EXPECT_EQ(D->DecimalsExpr, "2");
    // Once loaded, a missing third part is '' rather than the empty string that SplitExpr3 gives.
    EXPECT_EQ(D->QtyPart3, "''");
}

TEST_F(CalcFileTest, MissingAndEmptyFiles)
{
    TRaschet Missing((Dir / "none.exp").string(), "", nullptr);
    // A missing calculation file gives code 1 and a message with its path.
    EXPECT_EQ(Missing.ErrorCode, 1);
    EXPECT_EQ(utf8(Missing.ErrorText), "Не найден файл " + (Dir / "none.exp").string());
    TWinDetList Details, Materials;
    double Area = 0, GlassArea = 0;
    std::string Glass;
    // After a failed load, Calculate returns that code again, while CalcAutoSizes returns 0.
    EXPECT_EQ(Missing.Calculate("", Details, Materials, Area, GlassArea, Glass), 1);
    EXPECT_EQ(Missing.CalcAutoSizes(""), 0);

    auto Empty = make("", "");
    EXPECT_EQ(Empty->ErrorCode, 0);
    // Loading the empty file again also succeeds and declares nothing.
    EXPECT_EQ(Empty->LoadCalcFile(), 0);
    EXPECT_EQ(Empty->Vars.Count() + Empty->Variants.Count() + Empty->Sections.Count(), 0u);
    EXPECT_EQ(Empty->Selections.Count(), 0u);

    // The product name's leading blank is trimmed, so the message shows the path without it.
    auto NoProduct = std::make_unique<TRaschet>(write("c.exp", ""), " " + (Dir / "nope.txt").string(), nullptr);
    EXPECT_EQ(NoProduct->ErrorCode, 1);
    EXPECT_EQ(utf8(NoProduct->ErrorText), "Не найден файл " + (Dir / "nope.txt").string());
}

TEST_F(CalcFileTest, VariantSelection)
{
    auto R = make(R"([VARS]
A=0
[VARIANTS]
ИД=G
ВЫБОР=CAPT='one',ID=P1,VARS=[A=1]
ВЫБОР=CAPT='two',ID=P2,VARS=[A=2]
ИД=EMPTY
)", "");
    // Group lookup ignores the blanks around the ID and its case.
    TReplace* G = R->Variants.FindByID(" g ");
    ASSERT_NE(G, nullptr);
    // SelectByID also trims blanks and tabs and ignores case.
    G->SelectByID(" p2\t");
    EXPECT_EQ(G->ItemIndex, 1);
    // An unknown ID selects the first choice.
    G->SelectByID("P9");
    EXPECT_EQ(G->ItemIndex, 0);
    // SetItemIndex clamps into range: 7 becomes the last index 1, -3 becomes 0, and Current
    // follows the index.
    G->SetItemIndex(7);
    EXPECT_EQ(G->ItemIndex, 1);
    EXPECT_EQ(G->Current, G->Choices.GetItem(1));
    G->SetItemIndex(-3);
    EXPECT_EQ(G->ItemIndex, 0);
    TReplace* Empty = R->Variants.FindByID("EMPTY");
    // A group without choices keeps Current null and index -1, whatever is asked.
    Empty->SelectByID("X");
    EXPECT_EQ(Empty->Current, nullptr);
    Empty->SetItemIndex(0);
    EXPECT_EQ(Empty->ItemIndex, -1);

    // A comma list of quoted ID=value pairs; here p2 matches P2.
    R->Selections.SetText("\"G=p2\"");
    auto Result = calculate(*R, "");
    ASSERT_EQ(Result->Code, 0);
    // The calculation ran the selected choice's A=2, so the global variable holds 2.
    EXPECT_EQ(R->GlobVars.FindVar("A")->Value.Num, 2);
    EXPECT_EQ(R->Vars.FindByName("A")->Num, 2);   // the assignment rewrote the start value
}

TEST_F(CalcFileTest, OptionAssignmentsAreMarkedAndRunAnyway)
{
    auto R = make(R"([VARS]
N=1
T='t'
[VARIANTS]
ИД=G
ВЫБОР=CAPT='a',VARS=[N='x', T=ZZ+1, T=T+'!']
)", "");
    // The calculation returns 0 although two assignments failed to compile.
    ASSERT_EQ(calculate(*R, "")->Code, 0);
    const TVarValList& Assignments = R->Variants.GetItem(0)->Choices.GetItem(0)->VarVals;
    ASSERT_EQ(Assignments.Count(), 3u);
    // N is a number and 'x' is text, so the kinds differ.
    EXPECT_TRUE(Assignments.GetItem(0)->Error);
    EXPECT_EQ(utf8(Assignments.GetItem(0)->ErrorText), "Разные типы приемника и выражения");
    EXPECT_TRUE(Assignments.GetItem(1)->Error);
    EXPECT_EQ(utf8(Assignments.GetItem(1)->ErrorText), "Несуществующая переменная ZZ");
    EXPECT_FALSE(Assignments.GetItem(2)->Error);
    // a kind that differs is assigned all the same, kind included
    const TVariable* N = R->GlobVars.FindVar("N");
    EXPECT_EQ(N->Value.Kind, 'C');
    EXPECT_EQ(N->Value.Str.str(), "x");
    EXPECT_EQ(R->Vars.FindByName("N")->Str, "x");
    EXPECT_EQ(R->GlobVars.FindVar("T")->Value.Str.str(), "t!");

    // Built only over the calculator, this assignment has no target, so Compile fails and Execute
    // returns false.
    TVarVal Unbound(&R->Calculator);
    Unbound.Expr = "1";
    Unbound.Compile();
    EXPECT_TRUE(Unbound.Error);
    EXPECT_EQ(utf8(Unbound.ErrorText), "Не определена переменная приемник");
    EXPECT_FALSE(Unbound.Execute());
}
