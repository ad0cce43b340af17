#pragma once
// The application's title: the caption of the default error box. It is
// "Окна" until the main window sets it from the settings.

#include <string>

const std::string& applicationTitle();
void setApplicationTitle(const std::string& title);
