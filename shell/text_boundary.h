#pragma once
// Texts at the boundary between the program (code page 1251 byte strings) and
// Qt (Unicode). A text the user typed that the code page cannot hold is
// refused, never replaced silently.

#include <QString>

#include <string>
#include <string_view>

// CP1251 form of a UTF-8 text written in the program's own sources. The
// program's literals are all representable; a literal that is not is a
// programming error and throws std::logic_error.
std::string ru(std::string_view utf8);

namespace qtext {

// Unicode form of a CP1251 text. Never fails.
QString fromCp1251(std::string_view text);

// CP1251 form of a widget's text. Throws std::runtime_error with a Russian
// message naming the first character the code page cannot hold.
std::string toCp1251(const QString& text);

// CP1251 form for messages only: characters the code page cannot hold become "?".
std::string toCp1251Lossy(const QString& text);

} // namespace qtext
