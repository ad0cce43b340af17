#pragma once
// Firebird's own tools (gfix, isql-fb) on a test's database file, run as the
// README tells a user to: through okna-fbenv, with the program's engine
// set-up for the file.

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;      // the wait status; -1 when the tool could not be started
    std::string output;   // standard output and error output together

    bool succeeded() const;   // ended by itself with exit code 0
};

// Runs `command` (its program a full path) with the engine set-up of `database`.
ToolRun runFirebirdTool(const std::string& database, const std::vector<std::string>& command);

// gfix ARGS -user SYSDBA DATABASE; true when it succeeds.
bool gfix(const std::string& database, const std::vector<std::string>& args);
