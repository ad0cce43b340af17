#pragma once
// UTF-8 <-> code points, for the text of XML parts.

#include <string>
#include <string_view>

namespace utf8 {

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decode(std::string_view text);

std::string encode(std::u32string_view text);

} // namespace utf8
