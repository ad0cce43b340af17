#include "docx/file_bytes.h"

#include "text/cp1251.h"
#include "text/file_texts.h"
#include "docx/document_error.h"
#include "files/file_replacement.h"
#include "files/regular_file.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace docs {
namespace {

[[noreturn]] void saveFailed(const std::string& name, int error)
{
    throw DocumentError(cp("Не удалось сохранить документ ") + quoted(name) + ": " + filetext::systemReason(error) + ".");
}

// Links followed to the file a save writes, at most.
constexpr int kMaxLinks = 40;

// The file a symbolic link leads to, through every link on the way (a
// link to nothing leads to the name it gives); false after too many links.
bool followLinks(std::string& path)
{
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return true;
        link.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return false;
}

// The file a save of `name` writes: its links followed.
std::string saveTarget(const std::string& name)
{
    std::string target = systemPath(name);
    if (!followLinks(target)) saveFailed(name, ELOOP);
    return target;
}

} // namespace


std::string systemPath(const std::string& name)
{
    return cp1251::toUtf8(name);
}

std::string readFileBytes(const std::string& name, std::uint64_t maxBytes)
{
    std::string bytes;
    const files::ReadResult read = files::readRegularFile(systemPath(name), maxBytes, bytes);
    switch (read.problem) {
    case files::ReadProblem::None: return bytes;
    case files::ReadProblem::CannotOpen:
        throw DocumentError(cp("Не удалось открыть файл ") + quoted(name) + ": " + filetext::systemReason(read.error) + ".");
    case files::ReadProblem::NotRegular:
        throw DocumentError(cp("Файл ") + quoted(name) +
                            cp(" не прочитан: это не обычный файл, а канал, устройство или сокет."));
    case files::ReadProblem::TooLarge:
        throw DocumentError(cp("Файл ") + quoted(name) + cp(" не прочитан: он больше ") + megabytes(maxBytes) + ".");
    case files::ReadProblem::CannotRead: break;
    }
    throw DocumentError(cp("Не удалось прочитать файл ") + quoted(name) + ": " + filetext::systemReason(read.error) + ".");
}

void writeFileAtomically(const std::string& name, const std::string& bytes)
{
    const auto check = [&](int error) {
        if (error != 0) saveFailed(name, error);
    };
    const std::string target = saveTarget(name);
    files::Replacement replacement(target);
    check(replacement.create());
    check(replacement.write(bytes));
    // A file replaced keeps its permissions (and owner and group, where the
    // system lets us); a new one gets those the umask leaves.
    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && (old.st_uid != getuid() || old.st_gid != getgid())) {
        [[maybe_unused]] const int ignored = fchown(replacement.fd(), old.st_uid, old.st_gid);
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : files::newFileMode();
    if (fchmod(replacement.fd(), mode) != 0) saveFailed(name, errno);
    check(replacement.commit(files::Place::Replace));
}

void checkWritable(const std::string& name)
{
    const std::string target = saveTarget(name);
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) saveFailed(name, EISDIR);
    files::Replacement probe(target);   // made and removed again
    if (const int error = probe.create(); error != 0) saveFailed(name, error);
}

} // namespace docs
