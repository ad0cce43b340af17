#include "shell/window_place.h"

#include "shell/ini_file.h"
#include "shell/settings_names.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

struct Span {
    int start;
    int length;
};

Span fitSpan(Span place, int minimum, Span view)
{
    if (place.length > view.length) {
        place.length = std::max(view.length, minimum);
    }
    place.start = std::min(place.start, view.start + view.length - place.length);
    place.start = std::max(place.start, view.start);
    return place;
}

// The frame a window manager draws around a window of its own, as wide as the
// style draws the frames of the windows inside (the real one is known only
// once the window is shown).
QMargins frameOf(const QWidget& window)
{
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QMargins(border, title + border, border, border);
}

} // namespace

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

QRect fitIntoView(const QRect& place, const QSize& minimum, const QRect& view)
{
    const Span x = fitSpan({place.x(), place.width()}, minimum.width(), {view.x(), view.width()});
    const Span y = fitSpan({place.y(), place.height()}, minimum.height(), {view.y(), view.height()});
    return QRect(x.start, y.start, x.length, y.length);
}

void placeWindow(QWidget& window, const WindowPlace& place)
{
    QRect rect(place.left, place.top, place.width, place.height);
    if (window.isWindow()) {
        const QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // the frame's corner is stored, the inner area's size
            const QMargins frame = frameOf(window);
            const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
            const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
            const QRect framed = fitIntoView(QRect(rect.topLeft(), rect.size() + extra), minimum + extra,
                                             screen->availableGeometry());
            rect = QRect(framed.topLeft(), framed.size() - extra);
        }
    }
    window.resize(rect.size());
    window.move(rect.topLeft());
}
