#pragma once
// Set-up of the embedded Firebird engine for this program.
//
// The engine runs inside the program (no server). So that two copies of the
// program can open one database file at once it must run in SuperClassic mode,
// and every process that opens the file must use the same lock folder. The
// system's configuration is left alone: the program keeps its own
// configuration folder, with its own firebird.conf and links to the system's
// plugins, intl, lib, firebird.msg and plugins.conf, and points FIREBIRD at
// it and FIREBIRD_LOCK at the lock folder inside it.
//
// The folder is "okna-firebird-<uid>" in $XDG_RUNTIME_DIR, or in /tmp when
// that is not set; it must be a folder of the user's own that no one else can
// write to.

#include <string>

namespace fbenv {

struct Folders {
    std::string config;   // FIREBIRD
    std::string lock;     // FIREBIRD_LOCK
};

// Prepares the folders and sets the two environment variables. Runs its work
// once per process and must come before the first call into Firebird; the
// database layer calls it before connecting. Throws std::runtime_error when a
// folder cannot be made ready.
const Folders& prepare();

} // namespace fbenv
