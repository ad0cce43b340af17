#pragma once
// Splitting of comma text, the form of the selection text and the sizes text.

#include <string>
#include <string_view>
#include <vector>

// Items of a comma text: characters with codes 1..32 and commas outside
// double quotes separate items; an item in double quotes may hold blanks and
// commas ("" inside stands for one double quote); a comma that ends the text
// adds a last, empty item.
std::vector<std::string> SplitCommaText(std::string_view Text);
