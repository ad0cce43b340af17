#pragma once
// Putting a new version of a file in place all at once, so that a reader, a
// crash or a full disk never finds half of it and a failure leaves the old
// file as it was.
//
// The new bytes go to a temporary file beside the target, named as the
// program names its temporary files (".~okna-" and six random characters) and
// holding a shared flock for as long as it is in use. commit() syncs it, gives
// it the target's name and syncs the folder, so that the new name survives a
// crash too. The name is taken by renaming over the target or, where a file
// that is already there must be kept (one made meanwhile by someone else), by
// a link, which fails when the name exists.
//
// A crash leaves its temporary file behind. The first time a process makes a
// temporary file in a folder, it removes from there the program's temporary
// files that no process holds locked: those of runs that ended before they
// were done, never one that another copy of the program is writing.
//
// Paths are paths of the file system; a symbolic link at the target is
// replaced, not followed (callers that write through links resolve them
// first). Failures are the system's error numbers, 0 for success.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace files {

// The permissions a file made now gets: 0666 less the process's umask.
mode_t newFileMode();

// How commit() gives the temporary file the target's name.
enum class Place {
    Replace,        // renamed over whatever is there
    KeepExisting,   // linked: EEXIST when something has the name
};

class Replacement {
public:
    explicit Replacement(std::string target);
    // An uncommitted temporary file is removed.
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Makes the temporary file, empty, mode 0600, open for reading and writing
    // (fd()) until commit().
    int create();
    int fd() const { return fd_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Appends all of `bytes` at the file's offset.
    int write(std::string_view bytes);
    // Makes what was written durable (fsync). commit() does it when it was not done.
    int sync();
    // The temporary file takes the target's name as `place` says and is
    // closed (with it goes its lock); the folder is synced.
    int commit(Place place);

private:
    std::string target_;
    std::string folder_;
    std::string temporary_;
    int fd_ = -1;
    bool synced_ = false;
    bool committed_ = false;
};

} // namespace files
