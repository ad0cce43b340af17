#include "calc/product/result_rows.h"

#include "text/text_utils.h"

TWinDet* TWinDetList::FindByArt(const std::string& Art, bool CanCreate)
{
    const std::string Key = UpperStr(TrimControls(Art));
    for (const auto& Row : *this) {
        if (UpperStr(TrimControls(Row->Art)) == Key) return Row.get();
    }
    if (!CanCreate) return nullptr;
    TWinDet* Row = Add();
    Row->Art = Key;
    return Row;
}
