/*
 * Name and ID lookups and the working parts of the description lists. Most lookups compare
 * blank-trimmed names case-insensitively and return the first match, while choice IDs are trimmed
 * of control codes instead. A TVarVal binds one option's assignment to a declared variable:
 * Compile must succeed before Execute, which needs both a Formula and a bound Target->Var.
 * TReplace keeps ItemIndex and Current pointing at the same choice.
 */
#include "calc/product/calc_desc.h"

#include "calc/formula/calculator.h"
#include "text/cp1251_text.h"
#include "calc/product/selection.h"
#include "text/text_utils.h"

namespace {

// decltype(Items.GetItem(0)) gives the list's item pointer type, so one template serves each list.
template <class List>
auto findByName(const List& Items, const std::string& Name) -> decltype(Items.GetItem(0))
{
    const std::string_view Key = TrimmedBlanks(Name);
    for (const auto& Item : Items) {
        if (SameUpper(TrimmedBlanks(Item->Name), Key)) return Item.get();
    }
    return nullptr;
}

} // namespace

TSet* TSettings::FindByName(const std::string& Name) const { return findByName(*this, Name); }

TVAR* TVars::FindByName(const std::string& Name) const { return findByName(*this, Name); }

TPriceSect* TPriceSectList::FindByName(const std::string& Name) const { return findByName(*this, Name); }

TPriceDet* TPriceDets::FindByName(const std::string& Name) const
{
    const std::string_view Key = TrimmedBlanks(Name);
    for (const auto& Item : *this) {
        if (IsUpperOf(Item->Name, Key)) return Item.get();
    }
    return nullptr;
}

TVarVal::~TVarVal() { Calculator->FreeFormula(Formula); }

void TVarVal::Compile()
{
    static const std::string NoTarget = cp1251Text("Не определена переменная приемник");
    static const std::string KindsDiffer = cp1251Text("Разные типы приемника и выражения");
    // Frees the previous formula first, so each compile replaces it.
    Calculator->FreeFormula(Formula);
    int Err = 0, ErrPos = 0;
    TCalcValue Kind;
    Calculator->Compile(Expr, Err, ErrPos, ErrorText, Formula, Kind);
    Error = Err != 0;
    if (Error) return;
    if (!Target || !Target->Var) {
        Error = true;
        ErrorText = NoTarget;
    } else if (Target->Var->Value.Kind != Kind.Kind) {
        Error = true;
        ErrorText = KindsDiffer;
    }
}

bool TVarVal::Execute()
{
    if (!Target || !Target->Var || !Formula) return false;
    int Err = 0;
    TCalcValue Res;
    Calculator->Evaluate(Formula, Err, Res);
    // The value is stored even when Evaluate reports an error; only 'C' and 'N' results update the
    // target's start value.
    Target->Var->Value = Res;
    if (Res.Kind == 'C') Target->Str = Res.Str.str();
    else if (Res.Kind == 'N') Target->Num = Res.Num;
    return Err == 0;
}

TVarVal* TVarValList::AddFor(const TVars& Vars, const std::string& Name)
{
    TVAR* Target = Vars.FindByName(Name);
    if (!Target) return nullptr;
    TVarVal* Assignment = Add(Calculator);
    Assignment->Target = Target;
    return Assignment;
}

void TVarValList::CompileAll()
{
    for (const auto& Assignment : *this) Assignment->Compile();
}

void TVarValList::ExecuteAll()
{
    // Each assignment runs regardless of earlier failures, and the results are dropped.
    for (const auto& Assignment : *this) Assignment->Execute();
}

TReplaceChoice* TChoiceList::FindByID(const std::string& ID) const
{
    const std::string_view Key = TrimmedControls(ID);
    for (const auto& Choice : *this) {
        if (SameUpper(TrimmedControls(Choice->ID), Key)) return Choice.get();
    }
    return nullptr;
}

void TReplace::SetItemIndex(int I)
{
    const int Count = static_cast<int>(Choices.Count());
    // Clamps into range: with three choices, -2 gives 0 and 7 gives 2; with no choices, ItemIndex
    // becomes -1 and Current null.
    if (I < 0) I = 0;
    if (I >= Count) I = Count - 1;
    ItemIndex = I;
    Current = I < 0 ? nullptr : Choices.GetItem(static_cast<std::size_t>(I));
}

void TReplace::SelectByID(const std::string& ID)
{
    if (Choices.Count() == 0) return;
    TReplaceChoice* Found = Choices.FindByID(ID);
    if (!Found) {
        // An unknown ID falls back to the first choice.
        SetItemIndex(0);
        return;
    }
    Current = Found;
    // Finds Found's position so ItemIndex agrees with Current.
    for (std::size_t I = 0; I < Choices.Count(); ++I) {
        if (Choices.GetItem(I) == Found) ItemIndex = static_cast<int32_t>(I);
    }
}

TReplace* TReplaceList::FindByID(const std::string& ID) const
{
    const std::string_view Key = TrimmedBlanks(ID);
    for (const auto& Group : *this) {
        if (SameUpper(TrimmedBlanks(Group->ID), Key)) return Group.get();
    }
    return nullptr;
}

void TReplaceList::BuildSelections(TSelectionList& List) const
{
    List.Clear();
    for (const auto& Group : *this) {
        TSelection* Selection = List.Add();
        // IDs and values are trimmed of control codes and upper-cased.
        Selection->ID = UpperStr(TrimControls(Group->ID));
        Selection->Caption = Group->Caption;
        for (const auto& Choice : Group->Choices) {
            TOneSelection* Option = Selection->Add();
            Option->Value = UpperStr(TrimControls(Choice->ID));
            Option->Caption = Choice->Caption;
        }
    }
}
