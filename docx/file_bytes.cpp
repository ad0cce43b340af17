#include "docx/file_bytes.h"

#include "text/cp1251.h"
#include "docx/document_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace docs {
namespace {

std::string reason(int error)
{
    switch (error) {
    case ENOENT: return cp("файл или папка не существует");
    case ENOTDIR: return cp("часть пути не является папкой");
    case EISDIR: return cp("это папка, а не файл");
    case EACCES:
    case EPERM: return cp("нет доступа");
    case ENOSPC: return cp("нет места на диске");
    case EROFS: return cp("диск доступен только для чтения");
    case ENAMETOOLONG: return cp("слишком длинное имя");
    default: return cp("ошибка системы ") + std::to_string(error);
    }
}

mode_t currentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

std::string systemPath(const std::string& name)
{
    return cp1251::toUtf8(name);
}

std::string readFileBytes(const std::string& name)
{
    const int fd = open(systemPath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw DocumentError(cp("Не удалось открыть файл ") + quoted(name) + ": " + reason(errno) + ".");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            throw DocumentError(cp("Не удалось прочитать файл ") + quoted(name) + ": " + reason(error) + ".");
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
}

void writeFileAtomically(const std::string& name, const std::string& bytes)
{
    const std::string target = systemPath(name);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    std::string temp = (slash == std::string::npos ? std::string() : folder) + ".~okna-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    auto fail = [&](int error) {
        throw DocumentError(cp("Не удалось сохранить документ ") + quoted(name) + ": " + reason(error) + ".");
    };
    if (fd < 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            unlink(temp.c_str());
            fail(error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (fchmod(fd, 0666 & ~currentUmask()) != 0 || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        fail(error);
    }
    close(fd);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        fail(error);
    }
}

} // namespace docs
