/*
 * Runs a tool in a child process through the OKNA_FBENV program, passing the database path before
 * the tool's command, then reads the child's standard output and error from one pipe until it
 * closes and waits for the child. gfix builds its command line on top of that and reports only
 * success.
 */
#include "support/firebird_tool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool ToolRun::succeeded() const
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ToolRun runFirebirdTool(const std::string& database, const std::vector<std::string>& command)
{
    std::vector<std::string> args = {OKNA_FBENV, database};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    // The pointers point into args, which is not changed again, so they stay valid through the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ToolRun run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does no PATH search; when it fails, status stays -1.
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char buffer[4096];
    // The parent has already closed its write end, so read returns 0 once every copy of that end
    // in the child has closed.
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (started && ::waitpid(pid, &run.status, 0) != pid) run.status = -1;
    return run;
}

bool gfix(const std::string& database, const std::vector<std::string>& args)
{
    std::vector<std::string> command = {"/usr/bin/gfix"};
    command.insert(command.end(), args.begin(), args.end());
    // For args {"A"} and database D, the child gets OKNA_FBENV D /usr/bin/gfix A -user SYSDBA D.
    command.insert(command.end(), {"-user", "SYSDBA", database});
    return runFirebirdTool(database, command).succeeded();
}
