#pragma once
// Program start: the title, the single-instance guard, the main window and
// the dialogs that live for the whole run, then the message loop.

#include <QString>

#include <functional>
#include <string>

class TfrmMain;

// The folder holding the lock files of the single-instance guard:
// /tmp/okna-<user id>, the same for every copy of the user's, whatever its
// environment (XDG_RUNTIME_DIR, TMPDIR).
std::string defaultLockFolder();

// Starts the program on `programFolder` and runs it to its end; the exit
// code: 1 when a copy with the same title already runs or the lock folder is
// not a private folder of the user (the start is then refused with a
// message), 0 otherwise. SIGTERM,
// SIGINT and SIGHUP end the run as the exit command does after its question
// (shell/session_signals.h).
// `addSubsystems` runs once the main window exists, before it is shown: the
// subsystems above the shell make their start-up dialogs there and connect
// their commands of the main window.
int runProgram(const QString& programFolder, const std::string& lockFolder,
               const std::function<void(TfrmMain&)>& addSubsystems = {});
