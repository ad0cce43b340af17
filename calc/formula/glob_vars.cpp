#include "calc/formula/glob_vars.h"

#include "text/text_utils.h"

namespace {

std::string normalizedName(std::string_view name)
{
    return UpperStr(TrimBlanks(name));
}

} // namespace

TVariable* TGlobVars::findNormalized(std::string_view name)
{
    for (TVariable* v = First(); v != nullptr; v = v->Next) {
        if (v->Name == name) return v;
    }
    return nullptr;
}

TVariable* TGlobVars::SetVar(std::string_view Name, const TCalcValue& Value)
{
    std::string name = normalizedName(Name);
    if (TVariable* v = findNormalized(name)) {
        v->Value = Value;
        return v;
    }
    TVariable* last = vars_.empty() ? nullptr : &vars_.back();
    TVariable& added = vars_.emplace_back(TVariable{std::move(name), Value, nullptr});
    if (last != nullptr) last->Next = &added;
    return &added;
}

TVariable* TGlobVars::FindVar(std::string_view Name)
{
    return findNormalized(normalizedName(Name));
}

void TGlobVars::Clear()
{
    vars_.clear();
}
