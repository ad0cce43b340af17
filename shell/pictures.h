#pragma once
// The program's pictures, drawn in code: the 32 x 32 toolbar pictures and
// the 65 x 81 picture of the about box.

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
};

QIcon pictureIcon(Picture picture);

QPixmap programPicture();
