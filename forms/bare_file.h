#pragma once
// File names that come from data (a product's description file and drawings,
// an own firm's contract template) are bare names inside one folder of the
// program. A name with a path separator or ".." is refused; a bare name is
// looked up exactly first, then without regard to letter case, since the
// firm's data were made on a case-insensitive file system.

#include <QString>

#include <string_view>

namespace barefile {

// True for a non-empty CP1251 name without "/", "\", ".." or a NUL byte.
bool isBare(std::string_view name);

// Full path of the regular file `name` (CP1251) in `folder`, or of a link to
// one; empty when the name is not bare or no such file exists (a FIFO, a
// device or a folder of that name counts as none).
QString find(const QString& folder, std::string_view name);

} // namespace barefile
