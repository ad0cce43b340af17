#pragma once
// The program's pictures, drawn in code: the 32 x 32 toolbar pictures, the
// 65 x 81 picture of the about box and the program's icon.

#include <QIcon>
#include <QPixmap>

enum class Picture {
    Orders,
    Clients,
    Products,
    Types,
    Materials,
    Settings,
    Exit,
    // the buttons of the registers' toolbars
    New,
    Edit,
    Delete,
    Pick,
    // the orders register's filter and document buttons
    Filter,
    Contract,
    Offer,
    Invoice,
    Calculation,
    TechCard,
    Prior,   // the previous row
    Next,    // the next row
};

QIcon pictureIcon(Picture picture);

QPixmap programPicture();

// The icon of the program's windows: a window with a transom, drawn at each
// size the desktop asks for when it first asks.
QIcon programIcon();
