/*
 * Copies automatic-size entries and finds them by name, ignoring letter case and the control codes
 * and blanks around the name.
 */
#include "calc/product/product_desc.h"

#include "text/text_utils.h"

void TAutoSize::AssignTo(TAutoSize& Dest) const
{
    Dest.Used = Used;
    Dest.Name = Name;
    Dest.Var = Var;
    Dest.Expr = Expr;
    Dest.Ask = Ask;
    Dest.Question = Question;
    Dest.Index = Index;
    Dest.Value = Value;
}

TAutoSize* TAutoSizes::FindByName(const std::string& Name) const
{
    const std::string_view Key = TrimmedControls(Name);
    for (const auto& Item : *this) {
        // The first match wins, so a later entry with the same name is never found.
        if (SameUpper(TrimmedControls(Item->Name), Key)) return Item.get();
    }
    return nullptr;
}
