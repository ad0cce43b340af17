#include "shell/window_place.h"

#include "shell/ini_file.h"
#include "shell/settings_names.h"

#include <QWidget>

WindowPlace readWindowPlace(const TIniFile& ini, const std::string& section)
{
    using namespace ini::geometry;
    WindowPlace place;
    place.left = ini.ReadInteger(section, left, defaultLeft);
    place.top = ini.ReadInteger(section, top, defaultTop);
    place.width = ini.ReadInteger(section, width, defaultWidth);
    place.height = ini.ReadInteger(section, height, defaultHeight);
    return place;
}

void writeWindowPlace(TIniFile& ini, const std::string& section, const WindowPlace& place)
{
    using namespace ini::geometry;
    ini.WriteInteger(section, left, place.left);
    ini.WriteInteger(section, top, place.top);
    ini.WriteInteger(section, width, place.width);
    ini.WriteInteger(section, height, place.height);
}

WindowPlace windowPlace(const QWidget& window)
{
    // pos() of a window of its own is its frame's corner, size() its inner area
    return WindowPlace{window.x(), window.y(), window.width(), window.height()};
}

void placeWindow(QWidget& window, const WindowPlace& place)
{
    window.resize(place.width, place.height);
    window.move(place.left, place.top);
}
