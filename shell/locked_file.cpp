#include "shell/locked_file.h"

#include "files/file_replacement.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lockedfile {
namespace {

// Each round after the first follows a write of another program that renamed
// a new copy over the file between our open and our lock; so many in a row
// mean something is wrong with the folder.
constexpr int kMaxAttempts = 10000;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Waits for the lock. A file system without locks is used unlocked.
bool lock(int fd, int operation)
{
    while (::flock(fd, operation) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
    }
    return true;
}

bool readAll(int fd, std::string& data)
{
    data.clear();
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        data.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a regular file; never blocks on a special file.
int openRegular(const QByteArray& path, int flags, struct stat& st)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The file a change goes to: the target of a symbolic link, the path itself otherwise.
QByteArray target(const QString& path)
{
    QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.constData(), resolved) != nullptr) name = resolved;
    }
    return name;
}

enum class Replaced { Done, InPlace, Failed };

// A new copy with the old one's owner, group and mode, put in its place.
Replaced replace(const QByteArray& path, const struct stat& old, const std::string& data)
{
    if (old.st_nlink > 1) return Replaced::InPlace;
    files::Replacement copy(path.toStdString());
    if (copy.create() != 0) return Replaced::InPlace;
    struct stat mine {};
    if (::fstat(copy.fd(), &mine) != 0) return Replaced::Failed;
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && ::fchown(copy.fd(), old.st_uid, old.st_gid) != 0) {
        return Replaced::InPlace;
    }
    if (::fchmod(copy.fd(), old.st_mode & 07777) != 0) return Replaced::InPlace;
    if (copy.write(data) != 0 || copy.sync() != 0) return Replaced::Failed;
    return copy.commit(files::Place::Replace) == 0 ? Replaced::Done : Replaced::InPlace;
}

bool writeInPlace(int fd, const std::string& data)
{
    const auto size = static_cast<off_t>(data.size());
    const int reserved = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return false;
    return writeAll(fd, data) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

} // namespace

bool read(const QString& path, std::string& data)
{
    data.clear();
    struct stat st {};
    const Fd file(openRegular(QFile::encodeName(path), O_RDONLY, st));
    if (!file.valid()) return errno == ENOENT;
    return lock(file.get(), LOCK_SH) && readAll(file.get(), data);
}

bool update(const QString& path, const std::function<std::string(const std::string&)>& change)
{
    const QByteArray name = target(path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        struct stat opened {};
        const Fd file(openRegular(name, O_RDWR | O_CREAT, opened));
        if (!file.valid() || !lock(file.get(), LOCK_EX)) return false;
        // another writer may have renamed a new copy over the file we opened
        struct stat current {};
        if (::stat(name.constData(), &current) != 0 || current.st_ino != opened.st_ino
            || current.st_dev != opened.st_dev) {
            continue;
        }
        if (::fstat(file.get(), &current) != 0) return false;
        std::string data;
        if (!readAll(file.get(), data)) return false;
        const std::string changed = change(data);
        if (changed == data) return true;
        switch (replace(name, current, changed)) {
        case Replaced::Done: return true;
        case Replaced::Failed: return false;
        case Replaced::InPlace: return writeInPlace(file.get(), changed);
        }
    }
    return false;
}

} // namespace lockedfile
