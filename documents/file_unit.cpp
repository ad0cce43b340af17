#include "documents/file_unit.h"

#include "text/cp1251.h"
#include "text/text_utils.h"
#include "docx/file_bytes.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

struct ProgramFile {
    std::string dir;
    std::string name;
};

const ProgramFile& programFile()
{
    static const ProgramFile file = [] {
        ProgramFile f;
        std::error_code error;
        const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
        std::string text;
        if (error || !cp1251::fromUtf8(path, text)) return f;
        const std::size_t slash = text.rfind(PathDelim);
        if (slash == std::string::npos) {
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
    if (!Create) return DirExists(Dir);
    if (DirExists(Dir)) return true;
    const std::string delim(1, PathDelim);
    int p = 1;
    int i = 0;
    bool present = false;
    do {
        i = PosFrom(delim, Dir, p);
        const std::string prefix = i > 0 ? Dir.substr(0, static_cast<std::size_t>(i)) : Dir;
        p = i + 1;
        present = DirExists(prefix) || mkdir(docs::systemPath(prefix).c_str(), 0777) == 0;
    } while (present && i > 0);
    return DirExists(Dir);
}

void AddBackslash(std::string& S)
{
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
