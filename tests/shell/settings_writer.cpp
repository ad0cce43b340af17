// Another program writing the settings file:
//     settings_writer FILE PREFIX COUNT [UID]
// makes COUNT writes to the section "S": write i gives the key PREFIX<i mod 8>
// the value i. With UID, and when started as root, it first becomes that user
// (and group). Exit code 0, or 1 with the error on stderr.

#include "shell/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) return 2;
    if (argc == 5 && ::geteuid() == 0) {
        const auto id = static_cast<uid_t>(std::strtoul(argv[4], nullptr, 10));
        if (::setgid(id) != 0 || ::setuid(id) != 0) return 2;
    }
    TIniFile ini(QString::fromLocal8Bit(argv[1]));
    const std::string prefix = argv[2];
    const int count = std::atoi(argv[3]);
    try {
        for (int i = 0; i < count; ++i) ini.WriteInteger("S", prefix + std::to_string(i % 8), i);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
