#pragma once
// The single-instance guard. A running copy of the program holds a shared
// lock on a file named after its program title (its SHA-256) in a lock
// folder of the user's own; the system releases it when the process ends. A
// copy with the same title finds the lock held; an empty title finds any
// running copy. A copy that starts looks and takes its title under the
// folder's start lock (an exclusive flock of "start.lock"), which the copies
// take in turn. The program's lock folder is one fixed place per user,
// whatever the environment (defaultLockFolder in shell/program_start.h).

#include <string>

class InstanceGuard {
public:
    // Makes the lock folder when it is missing. Throws std::runtime_error with
    // a Russian message (code page 1251) when it is not a private folder of
    // the user (db/private_folder.h): others could then take the lock files
    // away and let a second copy start.
    explicit InstanceGuard(std::string lockFolder);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Whether another running copy carries `title` (any copy when it is empty).
    bool isRunning(const std::string& title) const;

    // Marks this process as the copy carrying `title` unless another running
    // copy carries it (isRunning); false then. Looking and taking are one step
    // for the copies of the folder (they take turns on its start lock), so of
    // two copies started at once with one title only one passes.
    bool claim(const std::string& title);

    // Marks this process as the copy carrying `title`, releasing the title it
    // carried before.
    void hold(const std::string& title);

private:
    std::string lockPath(const std::string& title) const;
    int lockStart() const;   // waits for the folder's start lock; its descriptor, -1 when there is none
    void holdTitle(const std::string& title);

    std::string folder_;
    int fd_ = -1;
};
