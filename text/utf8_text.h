#pragma once
// UTF-8 <-> code points.

#include <string>
#include <string_view>

namespace utf8 {

// Decodes the sequence at `pos` and moves `pos` past it; false for malformed
// input (overlong forms and surrogates included), leaving `pos` unchanged.
bool decodeOne(std::string_view text, std::size_t& pos, char32_t& cp);

void appendOne(std::string& out, char32_t cp);

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decode(std::string_view text);

std::string encode(std::u32string_view text);

} // namespace utf8
