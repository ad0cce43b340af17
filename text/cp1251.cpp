/*
 * Converts between CP1251 bytes and Unicode: ASCII maps to itself, bytes 0xC0 to 0xFF form one
 * Cyrillic run found by offset, and the 64 bytes between come from a table. The UTF-8 routines
 * apply this per character through the utf8 helpers, so toUtf8 has no failure path while fromUtf8
 * stops at the first malformed or unrepresentable character.
 */
#include "text/cp1251.h"

#include "text/utf8_text.h"

#include <array>

namespace cp1251 {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

char32_t toUnicode(unsigned char byte)
{
    if (byte < 0x80) return byte;
    // Example: 0xC0 gives U+0410 and 0xFF gives U+044F.
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kHigh[byte - 0x80];
}

bool fromUnicode(char32_t cp, unsigned char& byte)
{
    if (cp < 0x80) { byte = static_cast<unsigned char>(cp); return true; }
    if (cp >= 0x0410 && cp <= 0x044F) { byte = static_cast<unsigned char>(0xC0 + (cp - 0x0410)); return true; }
    // Other code points need a linear search of the table; a match at index i gives byte 0x80 + i.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) { byte = static_cast<unsigned char>(0x80 + i); return true; }
    }
    return false;
}

std::string toUtf8(std::string_view text)
{
    std::string out;
    // Twice the size is only a guess: non-ASCII bytes take two or three UTF-8 bytes, so the string
    // may still grow.
    out.reserve(text.size() * 2);
    for (char c : text) utf8::appendOne(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

bool fromUtf8(std::string_view utf8, std::string& out, ConversionError* error)
{
    out.clear();
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // start keeps where the character began, since decodeOne moves pos past it.
        const std::size_t start = pos;
        char32_t cp = 0;
        unsigned char byte = 0;
        if (!utf8::decodeOne(utf8, pos, cp)) {
            // On failure out keeps the bytes converted so far, and the error offset points at the
            // start of the failing sequence.
            if (error) *error = {start, 0};
            return false;
        }
        if (!fromUnicode(cp, byte)) {
            if (error) *error = {start, cp};
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

} // namespace cp1251
