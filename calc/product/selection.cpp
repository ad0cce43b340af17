/*
 * Choice groups are kept as comma text of "ID=value" items. GetText writes every group quoted, and
 * SetText reads such text back into the groups it finds by ID, ignoring letter case and
 * surrounding blanks.
 */
#include "calc/product/selection.h"

#include "calc/product/comma_text.h"
#include "text/text_utils.h"

#include <vector>

namespace {

// Equal trimmed (codes 0 to 32) and upper-cased.
bool sameKey(const std::string& A, std::string_view B) { return SameUpper(TrimmedControls(A), TrimmedControls(B)); }

// Name and value of a comma-text item at its first "="; no "=": empty name
// and empty value.
void splitItem(const std::string& Item, std::string& Name, std::string& Value)
{
    const auto Eq = Item.find('=');
    if (Eq == std::string::npos) {
        Name.clear();
        Value.clear();
        return;
    }
    Name = Item.substr(0, Eq);
    Value = Item.substr(Eq + 1);
}

} // namespace

// Returns 0 both for no match and for a match at the first item.
std::size_t TSelection::IndexOfValue(const std::string& V) const
{
    for (std::size_t I = 0; I < Count(); ++I) {
        if (sameKey(GetItem(I)->Value, V)) return I;
    }
    return 0;
}

TSelection* TSelectionList::FindByID(const std::string& ID) const
{
    for (const auto& Group : *this) {
        if (sameKey(Group->ID, ID)) return Group.get();
    }
    return nullptr;
}

std::string TSelectionList::GetText() const
{
    std::string Result;
    for (std::size_t I = 0; I < Count(); ++I) {
        if (I > 0) Result += ',';
        const TSelection* Group = GetItem(I);
        // Groups A with 1 and B with 2 give "A=1","B=2".
        Result += '"' + Group->ID + '=' + Group->Value + '"';
    }
    return Result;
}

// Items naming no group are skipped. When a name repeats, every match takes the value of the first
// item with that name (names compared upper-cased but untrimmed), so the earliest item wins.
void TSelectionList::SetText(const std::string& Text)
{
    const std::vector<std::string> Items = SplitCommaText(Text);
    std::vector<std::string> Names(Items.size()), Values(Items.size());
    for (std::size_t I = 0; I < Items.size(); ++I) splitItem(Items[I], Names[I], Values[I]);
    for (std::size_t I = 0; I < Items.size(); ++I) {
        TSelection* Group = FindByID(Names[I]);
        if (!Group) continue;
        const std::string Wanted = UpperStr(Names[I]);
        for (std::size_t J = 0; J <= I; ++J) {
            if (UpperStr(Names[J]) == Wanted) {
                Group->Value = Values[J];
                break;
            }
        }
    }
}
