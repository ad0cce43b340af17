#pragma once
// The safety net for a database file that another process has open without
// coordinating with this one: a process of another lock set-up (an older copy
// of the program, isql-fb or gfix started by hand with another FIREBIRD_LOCK),
// or a copy of the program still working with lock files of ours that were
// removed meanwhile (the folder ".okna-firebird" deleted under it). Working
// on the file beside such a process loses committed work and damages pages.
//
// A Firebird process in SuperClassic mode holds a shared flock on the database
// file for as long as it has it open, and keeps the files of its lock folder
// open from the engine's start on. The system's list of flocks (/proc/locks)
// names every process that holds one, by process id and inode;
// /proc/<pid>/fd then tells whether the process has this very file open (its
// device and inode) and which lock files it has open. It coordinates with us
// when one of them is the very file (device and inode) of our lock folder that
// this process has open or that the folder holds now; one of the same name
// that was removed or replaced does not count. Processes of other users cannot
// be looked into there and are not counted: a database is one local user's.
//
// A look costs a read of /proc/locks (0.013 ms with a few locks on the
// machine, release build), and where other processes hold the file, a look
// at their open files and at the lock folder (0.11 ms beside one other copy).

#include "db/firebird_env.h"

#include <string>
#include <vector>

#include <sys/types.h>

namespace fbenv {

// A process that holds the database file open without coordinating with this one.
struct Holder {
    pid_t pid = 0;
    // It works with files of our lock folder that are no longer there (the
    // folder was removed or replaced under it); otherwise with none of ours.
    bool removedSetUp = false;

    bool operator==(const Holder&) const = default;
};

// The processes other than this one that hold the database file open through
// Firebird without coordinating with this one through `lockFolder`. Empty when
// the file does not exist.
std::vector<Holder> foreignHolders(const std::string& databasePath, const std::string& lockFolder);

// The processes as messages name them: «isql-fb» (процесс 1234), ...
std::string describe(const std::vector<Holder>& holders);

// Throws db::Error with a Russian message naming the processes when there
// are foreign holders of the file.
void refuseForeignHolders(const std::string& databasePath, const std::string& lockFolder);

// What every process of the program does before it opens or makes a database
// file: prepares the engine's set-up for the file (fbenv::prepare) and
// refuses a file that a process not coordinating with this one holds open;
// throws db::Error. The set-up prepared.
SetUp prepareChecked(const std::string& databasePath);

} // namespace fbenv
