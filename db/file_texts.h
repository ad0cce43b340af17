#pragma once
// File names and the system's failures as the layer's Russian messages show
// them (code page 1251 text).

#include <string>

namespace db {

// A path of the file system (UTF-8 bytes) in code page 1251, between « and »;
// a character the code page cannot hold, or a byte that is not UTF-8, is
// shown as "?".
std::string shownPath(const std::string& path);

// What the system's error number `error` means, in a few Russian words.
std::string systemReason(int error);

} // namespace db
