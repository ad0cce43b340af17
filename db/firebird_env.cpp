#include "db/firebird_env.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace fbenv {
namespace {

const char* const kConf =
    "# The embedded engine of this program; written by the program at start.\n"
    "ServerMode = SuperClassic\n"
    "Providers = Engine12\n";

// What the configuration folder links to in the system's Firebird installation.
const char* const kLinked[] = {"plugins", "lib", "firebird.msg", "plugins.conf", "intl/fbintl.conf"};
// The character set module must be a file of its own there: loaded through a
// link, its character sets stay unknown to the engine.
const char* const kCopied[] = {"intl/libfbintl.so"};

[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error("Firebird set-up: " + what + " " + path + ": " + std::strerror(errno));
}

// Makes `path` a folder of this user that no one else can write to.
void ownFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return;
    if (errno != EEXIST)
        fail("cannot create", path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        fail("cannot inspect", path);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 022) != 0) {
        errno = EPERM;
        fail("not a private folder of this user:", path);
    }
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

// Gives the file exactly these bytes; a file that differs is replaced at once
// (written beside it, then renamed), so that another process never reads half of it.
void ensureFile(const std::string& path, const std::string& bytes)
{
    bool have = false;
    if (contents(path, have) == bytes && have)
        return;
    const std::string tmp = path + uniqueSuffix();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush())
            fail("cannot write", tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        fail("cannot replace", path);
}

void copyOf(const std::string& copy, const std::string& original)
{
    bool read = false;
    const std::string bytes = contents(original, read);
    if (!read)
        fail("cannot read", original);
    ensureFile(copy, bytes);
}

void linkTo(const std::string& link, const std::string& target)
{
    char have[4096];
    const ssize_t n = ::readlink(link.c_str(), have, sizeof have);
    if (n >= 0 && std::string(have, static_cast<std::size_t>(n)) == target)
        return;
    const std::string tmp = link + uniqueSuffix();
    ::unlink(tmp.c_str());
    if (::symlink(target.c_str(), tmp.c_str()) != 0)
        fail("cannot link", tmp);
    if (std::rename(tmp.c_str(), link.c_str()) != 0)
        fail("cannot replace", link);
}

Folders setUp()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string base = (runtime && runtime[0] == '/') ? runtime : "/tmp";
    Folders f;
    f.config = base + "/okna-firebird-" + std::to_string(::getuid());
    f.lock = f.config + "/lock";
    ownFolder(f.config);
    ownFolder(f.lock);
    ownFolder(f.config + "/intl");
    ensureFile(f.config + "/firebird.conf", kConf);
    const std::string system = OKNA_FIREBIRD_ROOT;
    for (const char* name : kLinked)
        linkTo(f.config + "/" + name, system + "/" + name);
    for (const char* name : kCopied)
        copyOf(f.config + "/" + name, system + "/" + name);
    if (::setenv("FIREBIRD", f.config.c_str(), 1) != 0 || ::setenv("FIREBIRD_LOCK", f.lock.c_str(), 1) != 0)
        fail("cannot set the environment for", f.config);
    return f;
}

} // namespace

const Folders& prepare()
{
    static std::once_flag once;
    static Folders folders;
    std::call_once(once, [] { folders = setUp(); });
    return folders;
}

} // namespace fbenv
