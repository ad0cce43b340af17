#pragma once
// A window's size and position in its settings section: the integers "left",
// "Top", "Width" and "Height" (defaults 0, 0, 500, 300), read and written in
// that order.

#include <string>

class TIniFile;

struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

WindowPlace readWindowPlace(const TIniFile& ini, const std::string& section);
void writeWindowPlace(TIniFile& ini, const std::string& section, const WindowPlace& place);
