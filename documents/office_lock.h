#pragma once
// Whether another program has a document open, told by the mark an office
// program leaves beside a document it opens for editing: LibreOffice writes
// ".~lock.<file name>#" into the document's folder, one record of UTF-8
// fields separated by commas and ended by ";": the user's name (as the
// office profile has it, often empty), the login, the computer, the time
// it was opened ("DD.MM.YYYY HH:MM") and the profile's URL; a comma,
// semicolon or backslash inside a field is escaped by a backslash. The mark
// goes when the document is closed; an office program that ended abnormally
// leaves it behind.
//
// The mark is outside input. Only a regular file counts, found by one lstat
// of its name (anything else of that name is no office program's mark); it
// is read so that opening cannot wait (files::readRegularFile), and only
// when it is at most 4 KB long. Whatever it holds (nothing, arbitrary bytes,
// fields missing or cut off, more than a mark holds) the mark stands, and
// what can be read of it is shown.

#include <string>

namespace docs {

// The mark's full path beside `document` (both CP1251 full paths).
std::string officeLockPath(const std::string& document);

// When a mark stands beside `document`: the message (CP1251) that the
// document is open in another program and is to be closed there first,
// naming who has it open, on which computer and since when as far as the
// mark tells, and where the mark is, to be removed when no program has the
// document open. Otherwise the empty text.
std::string openElsewhere(const std::string& document);

} // namespace docs
