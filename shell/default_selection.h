#pragma once
// The default selection text, [Основные материалы] "Строка выбора": kept in
// the literal form ('...' with #codes). The read removes the enclosing pair
// of apostrophes, so the reader puts them back before decoding.

#include <string>

class TIniFile;

// The decoded default selection text; empty when missing or empty.
std::string readDefaultSelection(const TIniFile& ini);
void writeDefaultSelection(TIniFile& ini, const std::string& selection);
