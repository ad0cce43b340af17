/*
 * Finds result rows by article, ignoring letter case and the control codes around it, and adds one
 * when asked.
 */
#include "calc/product/result_rows.h"

#include "text/text_utils.h"

TWinDet* TWinDetList::FindByArt(const std::string& Art, bool CanCreate)
{
    const std::string_view Key = TrimmedControls(Art);
    for (const auto& Row : *this) {
        if (SameUpper(TrimmedControls(Row->Art), Key)) return Row.get();
    }
    if (!CanCreate) return nullptr;
    TWinDet* Row = Add();
    Row->Art = UpperStr(Key);
    return Row;
}
