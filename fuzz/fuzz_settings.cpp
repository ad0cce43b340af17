// The settings file on arbitrary bytes: every read answers (its default when
// nothing fits), a write changes its one key and nothing else, and the value
// written reads back. The input is the file's contents; the value written is
// taken from its first bytes.

#include "shell/ini_file.h"
#include "shell/settings_names.h"
#include "shell/single_line.h"

#include "text/text_utils.h"

#include <QDate>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// A folder of its own for this process, on a memory file system where there
// is one, removed when the process ends.
class Folder {
public:
    Folder()
    {
        path_ = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz_settings.XXXXXX");
        if (::mkdtemp(path_.data()) == nullptr) std::abort();
    }
    ~Folder()
    {
        ::unlink(file().c_str());
        ::rmdir(path_.c_str());
    }
    std::string file() const { return path_ + "/settings.ini"; }

private:
    std::string path_;
};

const QString& settingsPath()
{
    static const Folder folder;
    static const QString path = QString::fromStdString(folder.file());
    return path;
}

void check(bool holds)
{
    if (!holds) __builtin_trap();
}

// A value a read gives back exactly as it was written: one line, no blanks
// at its ends, no enclosing pair of quotes, not longer than a read gives.
bool readsBackAsWritten(const std::string& v)
{
    if (v.size() > TIniFile::MaxValueLength || v != TrimBlanks(v) || v != singleLine(v)) return false;
    return !(v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    TIniFile ini(settingsPath());

    const std::vector<std::pair<std::string, std::string>> keys = {
        {ini::global::section, ini::global::programTitle},
        {ini::coefficients::section, ini::coefficients::rate},
        {ini::coefficients::section, ini::coefficients::contractNumber},
        {ini::orderFilter::section, ini::orderFilter::orderDateFrom},
        {ini::basicMaterials::section, ini::basicMaterials::selection},
        {"A", "k"},
    };
    std::vector<std::string> before;
    for (const auto& [section, key] : keys) {
        before.push_back(ini.ReadString(section, key, "\x01"));
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
        ini.ReadFloat(section, key, 0);
        ini.ReadDate(section, key, QDate());
    }

    const std::string value = bytes.substr(0, bytes.size() % 97);
    for (std::size_t written = 0; written < keys.size(); written += 3) {
        const auto& [section, key] = keys[written];
        try {
            ini.WriteString(section, key, value);
        } catch (const std::exception&) {
            std::abort();   // the file is ours: a write cannot be refused
        }
        before[written] = ini.ReadString(section, key, "\x01");
        if (readsBackAsWritten(singleLine(value))) check(before[written] == singleLine(value));
        for (std::size_t other = 0; other < keys.size(); ++other) {
            check(ini.ReadString(keys[other].first, keys[other].second, "\x01") == before[other]);
        }
    }
    return 0;
}
