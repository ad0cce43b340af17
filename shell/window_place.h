#pragma once
// A window's size and position in its settings section: the integers "left",
// "Top", "Width" and "Height" (defaults 0, 0, 500, 300), read and written in
// that order.
//
// A window of its own on the desktop (the main window) keeps the top-left
// corner of its frame, as the window manager draws it, and the size of its
// inner area; a window inside the main window keeps its geometry there, frame
// included. What is stored is what is restored, so a window comes back where
// it was whatever frame the window manager gives it, unless part of it would
// be out of view: then it is moved, and only where moving is not enough
// shrunk, so that the whole window can be reached (fitIntoView).

#include <QRect>
#include <QSize>

#include <string>

class QWidget;
class TIniFile;

struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

WindowPlace readWindowPlace(const TIniFile& ini, const std::string& section);
void writeWindowPlace(TIniFile& ini, const std::string& section, const WindowPlace& place);

// The place of `window` as it is stored, and the placing of it (never smaller
// than the window's minimum size). A window of its own is placed before it is
// first shown: until the window manager has framed it, Qt takes a position
// given to a shown window for its inner area, and a move to where Qt thinks
// the window already is for no move at all. It is kept within the free area
// of its screen (the desktop's panels left out), its frame reckoned as wide as
// the style draws the frames of the windows inside.
WindowPlace windowPlace(const QWidget& window);
void placeWindow(QWidget& window, const WindowPlace& place);

// `place` moved into `view` on each axis where part of it lies outside, and
// where it is larger than `view` shrunk to the view's size, but never below
// `minimum` (the window then starts at the view's edge and reaches beyond
// the other).
QRect fitIntoView(const QRect& place, const QSize& minimum, const QRect& view);
