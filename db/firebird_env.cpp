#include "db/firebird_env.h"

#include "db/database.h"
#include "text/file_texts.h"
#include "db/private_folder.h"
#include "files/file_replacement.h"

#include "text/cp1251_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fbenv {
namespace {

constexpr const char* kFolderName = ".okna-firebird";

const char* const kConf =
    "# The embedded engine of the program \"Okna\" for the databases of this folder;\n"
    "# written by the program.\n"
    "ServerMode = SuperClassic\n"
    "Providers = Engine12\n"
    "DefaultDbCachePages = 2048\n";

// What the configuration root links to in the system's Firebird installation.
const char* const kLinked[] = {"plugins", "lib", "firebird.msg", "plugins.conf", "intl/fbintl.conf"};
// The character set module must be a file of its own there: loaded through a
// link, its character sets stay unknown to the engine.
const char* const kCopied[] = {"intl/libfbintl.so"};

[[noreturn]] void fail(const char* what, const std::string& path)
{
    throw std::runtime_error(cp1251Text(what) + " " + filetext::shownPath(path) + ": " + filetext::systemReason(errno) + ".");
}

std::string uniqueSuffix()
{
    return ".tmp" + std::to_string(::getpid());
}

std::string contents(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = in.is_open() && !in.bad();
    return text.str();
}

// Puts these bytes under the name at once (files/file_replacement.h), so
// that another process never reads half of it; `times`, when given, are the
// file's access and modification times.
void replaceFile(const std::string& path, const std::string& bytes, const struct stat* times = nullptr)
{
    const auto check = [](int error, const char* what, const std::string& where) {
        errno = error;
        if (error != 0) fail(what, where);
    };
    files::Replacement file(path);
    check(file.create(), "Не удалось создать файл в папке", std::filesystem::path(path).parent_path().string());
    check(file.write(bytes), "Не удалось записать файл", file.temporaryPath());
    const timespec stamps[2] = {times ? times->st_atim : timespec{}, times ? times->st_mtim : timespec{}};
    if (::fchmod(file.fd(), files::newFileMode()) != 0 || (times != nullptr && ::futimens(file.fd(), stamps) != 0))
        fail("Не удалось записать файл", file.temporaryPath());
    check(file.commit(files::Place::Replace), "Не удалось заменить файл", path);
}

// Gives the file exactly these bytes.
void ensureFile(const std::string& path, const std::string& bytes)
{
    bool have = false;
    if (contents(path, have) == bytes && have)
        return;
    replaceFile(path, bytes);
}

// A copy of a file of the system, with the system file's times; made again
// when the system file's size or modification time differs from the copy's
// (so the megabyte of the character set module is not read at every start).
void copyOf(const std::string& copy, const std::string& source)
{
    struct stat from {}, to {};
    if (::stat(source.c_str(), &from) != 0)
        fail("Не удалось прочитать файл", source);
    if (::stat(copy.c_str(), &to) == 0 && to.st_size == from.st_size && to.st_mtim.tv_sec == from.st_mtim.tv_sec
        && to.st_mtim.tv_nsec == from.st_mtim.tv_nsec)
        return;
    bool read = false;
    const std::string bytes = contents(source, read);
    if (!read)
        fail("Не удалось прочитать файл", source);
    replaceFile(copy, bytes, &from);
}

void linkTo(const std::string& link, const std::string& target)
{
    char have[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), have, sizeof have);
    if (n >= 0 && std::string(have, static_cast<std::size_t>(n)) == target)
        return;
    const std::string tmp = link + uniqueSuffix();
    ::unlink(tmp.c_str());
    if (::symlink(target.c_str(), tmp.c_str()) != 0)
        fail("Не удалось создать ссылку", tmp);
    if (std::rename(tmp.c_str(), link.c_str()) != 0)
        fail("Не удалось заменить файл", link);
}

// The folders of the set-up made private and its files put in place.
void makeReady(const SetUp& s)
{
    db::ensurePrivateFolder(s.root);
    db::ensurePrivateFolder(s.lock);
    db::ensurePrivateFolder(s.root + "/intl");
    ensureFile(s.root + "/firebird.conf", kConf);
    const std::string system = OKNA_FIREBIRD_ROOT;
    for (const char* name : kLinked)
        linkTo(s.root + "/" + name, system + "/" + name);
    for (const char* name : kCopied)
        copyOf(s.root + "/" + name, system + "/" + name);
}

std::string realPath(const std::string& path)
{
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) == nullptr)
        return {};
    return real;
}

std::string notOpened(const std::string& databasePath)
{
    return cp1251Text("База данных ") + filetext::shownPath(databasePath) + cp1251Text(" не открыта. ");
}

} // namespace

SetUp setUpOf(const std::string& databasePath)
{
    std::string folder;
    const std::string file = realPath(databasePath);
    if (!file.empty()) {
        folder = std::filesystem::path(file).parent_path().string();
    } else {
        std::error_code ignored;   // a failure leaves the path empty, and realpath then fails
        const std::string given = std::filesystem::absolute(databasePath, ignored).parent_path().string();
        folder = realPath(given);
        if (folder.empty()) {
            throw db::Error(notOpened(databasePath) + cp1251Text("Ее папка ") + filetext::shownPath(given)
                            + cp1251Text(" недоступна: ") + filetext::systemReason(errno) + ".");
        }
    }
    SetUp s;
    s.root = (std::filesystem::path(folder) / kFolderName).string();
    s.lock = (std::filesystem::path(s.root) / "lock").string();
    return s;
}

SetUp prepare(const std::string& databasePath)
{
    static std::mutex mutex;
    static std::optional<SetUp> current;
    const SetUp wanted = setUpOf(databasePath);
    const std::lock_guard<std::mutex> hold(mutex);
    if (current && *current != wanted) {
        throw db::Error(notOpened(databasePath) + cp1251Text("Эта программа уже работает с базой данных из папки ")
                        + filetext::shownPath(std::filesystem::path(current->root).parent_path().string())
                        + cp1251Text(", а базу данных из другой папки можно открыть только в новом запуске программы."));
    }
    try {
        if (current) {
            db::ensurePrivateFolder(wanted.root);
            db::ensurePrivateFolder(wanted.lock);
            return wanted;
        }
        makeReady(wanted);
        if (::setenv("FIREBIRD", wanted.root.c_str(), 1) != 0 || ::setenv("FIREBIRD_LOCK", wanted.lock.c_str(), 1) != 0)
            fail("Не удалось задать переменные FIREBIRD и FIREBIRD_LOCK для папки", wanted.root);
    } catch (const std::runtime_error& e) {
        throw db::Error(notOpened(databasePath) + e.what());
    }
    current = wanted;
    return wanted;
}

} // namespace fbenv
