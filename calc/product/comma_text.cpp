/*
 * SplitCommaText scans the text once, reading a quoted or unquoted item and then skipping blanks
 * and at most one comma before the next item.
 */
#include "calc/product/comma_text.h"

namespace {

bool isSeparatorBlank(unsigned char C) { return C >= 1 && C <= 32; }

} // namespace

std::vector<std::string> SplitCommaText(std::string_view Text)
{
    std::vector<std::string> Items;
    const std::size_t N = Text.size();
    std::size_t P = 0;
    auto skipBlanks = [&] {
        while (P < N && isSeparatorBlank(static_cast<unsigned char>(Text[P]))) ++P;
    };
    skipBlanks();
    while (P < N) {
        std::string Item;
        if (Text[P] == '"') {
            ++P;
            while (P < N) {
                if (Text[P] == '"') {
                    // A doubled quote inside quotes adds one quote, and an unclosed quote takes
                    // the rest of the text.
                    if (P + 1 < N && Text[P + 1] == '"') {
                        Item += '"';
                        P += 2;
                        continue;
                    }
                    ++P;
                    break;
                }
                Item += Text[P++];
            }
        } else {
            // An unquoted item ends at a comma or a blank, so "a b" gives two items and "a,,b"
            // gives a, an empty item, and b.
            while (P < N && Text[P] != ',' && !isSeparatorBlank(static_cast<unsigned char>(Text[P])))
                Item += Text[P++];
        }
        Items.push_back(std::move(Item));
        skipBlanks();
        if (P < N && Text[P] == ',') {
            if (P + 1 == N) Items.emplace_back();
            ++P;
            skipBlanks();
        }
    }
    return Items;
}
