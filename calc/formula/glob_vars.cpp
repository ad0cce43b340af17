/*
 * Keeps variable records in a deque, chained by Next in creation order, and finds them by their
 * trimmed name against the stored upper-case names. SetVar overwrites a found record's value or
 * appends a new one; only creating a record and Clear change the generation.
 */
#include "calc/formula/glob_vars.h"

#include "text/text_utils.h"

namespace {

std::string normalizedName(std::string_view name)
{
    return UpperStr(TrimBlanks(name));
}

} // namespace

// The record whose name is the trimmed Name upper-cased.
TVariable* TGlobVars::find(std::string_view Name)
{
    const std::string_view trimmed = TrimmedBlanks(Name);
    // A blank name matches a record stored under the empty name, which SetVar makes for a blank
    // Name.
    if (trimmed.empty()) {
        for (TVariable* v = First(); v != nullptr; v = v->Next) {
            if (v->Name.empty()) return v;
        }
        return nullptr;
    }
    const char first = static_cast<char>(UpperCharLocale(static_cast<unsigned char>(trimmed[0])));
    for (TVariable* v = First(); v != nullptr; v = v->Next) {
        if (!v->Name.empty() && v->Name[0] == first && IsUpperOf(v->Name, trimmed)) return v;
    }
    return nullptr;
}

TVariable* TGlobVars::SetVar(std::string_view Name, const TCalcValue& Value)
{
    if (TVariable* v = find(Name)) {
        v->Value = Value;
        return v;
    }
    std::string name = normalizedName(Name);
    // Taken before emplace_back; the deque leaves this pointer valid.
    TVariable* last = vars_.empty() ? nullptr : &vars_.back();
    TVariable& added = vars_.emplace_back(TVariable{std::move(name), Value, nullptr});
    ++generation_;
    if (last != nullptr) last->Next = &added;
    return &added;
}

TVariable* TGlobVars::FindVar(std::string_view Name)
{
    return find(Name);
}

void TGlobVars::Clear()
{
    vars_.clear();
    ++generation_;
}
