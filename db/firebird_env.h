#pragma once
// The embedded Firebird engine's set-up for a database file.
//
// The engine runs inside the program (no server) in SuperClassic mode, so
// that two copies of the program can open one database file at once. Such
// processes coordinate only through the lock files in the engine's lock
// folder (FIREBIRD_LOCK): every process that opens a file must use the same
// lock folder for it, or committed work is lost and pages are damaged. The
// set-up is therefore derived from the database file and from nothing else
// (not XDG_RUNTIME_DIR, TMPDIR, FIREBIRD or FIREBIRD_LOCK): it is the folder
// ".okna-firebird" in the folder that holds the file's real location (every
// symbolic link followed), so that a link to the file reaches the same one.
// It holds the engine's configuration root (FIREBIRD): its own firebird.conf,
// links to the system's plugins, lib, firebird.msg, plugins.conf and
// intl/fbintl.conf, a copy of intl/libfbintl.so; and the lock folder "lock".
// Both are private folders of the user (db/private_folder.h).
//
// The engine reads FIREBIRD and FIREBIRD_LOCK once, when it starts in the
// process, so a process serves the databases of one folder: once it has a
// set-up, a database that needs another one is refused.

#include <string>

namespace fbenv {

struct SetUp {
    std::string root;   // FIREBIRD
    std::string lock;   // FIREBIRD_LOCK, a folder inside root

    bool operator==(const SetUp&) const = default;
};

// The set-up of the database file `databasePath`, which need not exist; its
// folder must. Throws db::Error with a Russian message when that folder
// cannot be found.
SetUp setUpOf(const std::string& databasePath);

// Makes the set-up of the database file ready and, the first time in the
// process, points FIREBIRD and FIREBIRD_LOCK at it. Must come before the
// process's first call into Firebird; the database layer calls it before
// every connection. Throws db::Error with a Russian message when a folder or
// file of the set-up cannot be made ready, and when the process already
// uses another set-up.
SetUp prepare(const std::string& databasePath);

} // namespace fbenv
