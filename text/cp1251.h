#pragma once
// Code page 1251 <-> Unicode. Texts inside the program are CP1251 byte strings;
// this module converts them at the boundaries (widgets, XML, UTF-8 sources).

#include <cstddef>
#include <string>
#include <string_view>

namespace cp1251 {

// Unicode code point of a CP1251 byte. Byte 0x98, which the code page leaves
// unassigned, maps to U+0098 so that every byte string survives a round trip.
char32_t toUnicode(unsigned char byte);

// The CP1251 byte of a code point; false when the code page cannot hold it.
bool fromUnicode(char32_t codePoint, unsigned char& byte);

// UTF-8 form of a CP1251 text. Never fails.
std::string toUtf8(std::string_view text);

// Where a UTF-8 text could not be converted.
struct ConversionError {
    std::size_t offset = 0;     // byte offset in the UTF-8 input
    char32_t codePoint = 0;     // the character CP1251 cannot hold; 0 for malformed UTF-8
};

// CP1251 form of a UTF-8 text. Returns false, leaving `out` unspecified and
// describing the first offending character in `error`, when the input is not
// valid UTF-8 or holds a character the code page cannot hold.
bool fromUtf8(std::string_view utf8, std::string& out, ConversionError* error = nullptr);

} // namespace cp1251
