#pragma once
// Texts that must stay on one line: a value of the settings file, where a
// line break would start a new line of the file, and the text of a one-line
// edit, which Qt lets a paste fill with line breaks. Every run of line-break
// characters (CR and LF) becomes one blank.

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

std::string singleLine(std::string_view text);
QString singleLine(const QString& text);

// Whatever the user types, pastes or drops into the edit stays on one line.
void keepSingleLine(QLineEdit* edit);
