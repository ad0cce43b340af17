#pragma once
// The frame of the program's dialogs and message boxes, as the platform drew
// them: a title bar with the window's menu and the close button, never a
// minimize or maximize button (a window manager left to itself may give a
// dialog both). Whether a dialog can be resized is its own size's affair.

#include <Qt>

Qt::WindowFlags dialogFrame();
