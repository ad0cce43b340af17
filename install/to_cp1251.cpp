// Build tool: writes a UTF-8 text file as an installation keeps it, in code
// page 1251 with CR LF line ends. Fails on a character the code page lacks.

#include "text/cp1251.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: to_cp1251 SOURCE.utf8 TARGET\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string bytes;
    cp1251::ConversionError error;
    if (!cp1251::fromUtf8(source, bytes, &error)) {
        std::cerr << argv[1] << ": byte " << error.offset << ": not representable in code page 1251\n";
        return 1;
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
