#include "files/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr std::string_view kPrefix = ".~okna-";
constexpr std::string_view kRandom = "XXXXXX";
// A folder where the temporary name is taken again and again between our
// making a file and locking it is not one to write in.
constexpr int kMaxAttempts = 100;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether flock() failed because the file system has no such locks; files
// there are used unlocked.
bool noLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

bool isTemporaryName(std::string_view name)
{
    return name.size() == kPrefix.size() + kRandom.size() && name.starts_with(kPrefix);
}

// The program's temporary files in `folder` that no process holds: removed.
void removeLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        // a writer holds its file locked from the moment it is made; the
        // name is looked at again under our lock, so that only this very file goes
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// removeLeftovers once per folder and process: what a crashed run left is
// there at our first write; later ones are another copy's, and locked.
void removeLeftoversOnce(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        if (!done.insert(folder).second) return;
    }
    removeLeftovers(folder);
}

void syncFolder(const std::string& folder)
{
    // the rename is done; a folder that cannot be synced (a file system
    // without it) keeps it as the system will
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives `from` the new name `to` unless something has it.
int linkNew(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // a file system without that kind of rename
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

} // namespace

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

Replacement::Replacement(std::string target) : target_(std::move(target))
{
    const std::size_t slash = target_.rfind('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
}

Replacement::~Replacement()
{
    if (fd_ < 0) return;
    if (!committed_) ::unlink(temporary_.c_str());   // still ours: we hold its lock
    ::close(fd_);
}

int Replacement::create()
{
    if (fd_ >= 0) return EEXIST;
    removeLeftoversOnce(folder_);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = (folder_ == "/" ? std::string() : folder_) + "/" + std::string(kPrefix) + std::string(kRandom);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        // between mkostemp and our lock, another process's removeLeftovers may
        // have taken the new file for a leftover: then it is gone or going
        const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) == 0 || noLocks(errno);
        struct stat opened {}, named {};
        if (locked && ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(opened, named)) {
            fd_ = fd;
            temporary_ = std::move(name);
            return 0;
        }
        ::close(fd);
    }
    return EAGAIN;
}

int Replacement::write(std::string_view bytes)
{
    if (fd_ < 0) return EBADF;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        synced_ = false;
    }
    return 0;
}

int Replacement::sync()
{
    if (fd_ < 0) return EBADF;
    if (!synced_) {
        if (::fsync(fd_) != 0) return errno;
        synced_ = true;
    }
    return 0;
}

int Replacement::commit(Place place)
{
    if (committed_) return 0;
    if (const int error = sync(); error != 0) return error;
    if (place == Place::Replace) {
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
    } else if (const int error = linkNew(temporary_, target_); error != 0) {
        return error;
    }
    committed_ = true;
    // the lock kept the temporary file from a tidy-up; the file under the
    // target's name needs none of ours
    ::close(fd_);
    fd_ = -1;
    syncFolder(folder_);
    return 0;
}

} // namespace files
