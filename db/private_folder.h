#pragma once
// A folder of the user's own that no one else can change. The engine's
// set-up beside a database (db/firebird_env.h) and the single-instance
// guard's lock files live in one: whoever may add, remove or swap files there
// can break the locks that keep two copies of the program from harming each
// other's work.

#include <string>

namespace db {

// Makes `path` a folder (mode 0700) when nothing is there; otherwise checks
// that it is a real folder (not a symbolic link, not a file), that the user
// running the process owns it, and that neither its group nor others may
// write to it. Its parent folder must exist. Throws std::runtime_error with a
// Russian sentence (code page 1251) that names the folder and what is wrong.
void ensurePrivateFolder(const std::string& path);

} // namespace db
