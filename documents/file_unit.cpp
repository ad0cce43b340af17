/*
 * Folder routines and the program's own location. programFile reads /proc/self/exe once and caches
 * the split folder and name that ExeDir and ExeName return. ForceDirsError walks Dir prefix by
 * prefix, creating each missing level, and DirExists checks each one with stat through systemPath.
 */
#include "documents/file_unit.h"

#include "text/cp1251.h"
#include "text/text_utils.h"
#include "docx/file_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace {

struct ProgramFile {
    std::string dir;
    std::string name;
};

const ProgramFile& programFile()
{
    // A function-local static: the lambda runs once, on the first call, and its result is kept for
    // the life of the program, an empty one included.
    static const ProgramFile file = [] {
        ProgramFile f;
        std::error_code error;
        const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
        std::string text;
        // A failed read, or a path with characters outside CP1251, leaves both fields empty.
        if (error || !cp1251::fromUtf8(path, text)) return f;
        const std::size_t slash = text.rfind(PathDelim);
        if (slash == std::string::npos) {
            // With no separator the whole text serves as both the folder and the name.
            f.dir = f.name = text;
        } else {
            f.dir = text.substr(0, slash + 1);
            f.name = text.substr(slash + 1);
        }
        return f;
    }();
    return file;
}

} // namespace

bool DirExists(const std::string& Dir)
{
    if (Dir.empty()) return false;
    struct stat st;
    return stat(docs::systemPath(Dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirs(const std::string& Dir, bool Create)
{
    return Create ? ForceDirsError(Dir) == 0 : DirExists(Dir);
}

int ForceDirsError(const std::string& Dir)
{
    if (DirExists(Dir)) return 0;
    const std::string delim(1, PathDelim);
    int p = 1;
    int i = 0;
    int error = 0;
    do {
        i = PosFrom(delim, Dir, p);
        // When no further separator is found (i not above 0), the prefix is Dir itself and this is
        // the last pass.
        const std::string prefix = i > 0 ? Dir.substr(0, static_cast<std::size_t>(i)) : Dir;
        p = i + 1;
        if (!DirExists(prefix) && mkdir(docs::systemPath(prefix).c_str(), 0777) != 0) {
            error = errno == EEXIST ? ENOTDIR : errno;   // EEXIST: something that is no folder
        }
    } while (error == 0 && i > 0);
    // The final check decides: a level that failed but now exists still gives 0, and a walk with
    // no error that leaves Dir missing gives ENOENT.
    if (DirExists(Dir)) return 0;
    return error != 0 ? error : ENOENT;
}

void AddBackslash(std::string& S)
{
    // The empty text stays empty, so no bare "/" is made from it.
    if (!S.empty() && S.back() != PathDelim) S += PathDelim;
}

const std::string& ExeDir()
{
    return programFile().dir;
}

const std::string& ExeName()
{
    return programFile().name;
}
