/*
 * Converts between UTF-8 bytes and code points. decodeOne reads and validates one sequence, and
 * decode runs it over a whole text, putting U+FFFD in place of each byte where no valid sequence
 * starts. appendOne writes one code point in the byte length its range needs, and encode does this
 * for a whole text.
 */
#include "text/utf8_text.h"

namespace utf8 {

bool decodeOne(std::string_view s, std::size_t& pos, char32_t& cp)
{
    // pos must be below s.size().
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t extra;
    char32_t min;
    if (b0 < 0x80) { cp = b0; ++pos; return true; }
    if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; extra = 1; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; extra = 2; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; extra = 3; min = 0x10000; }
    else return false;
    // The last continuation byte, at pos + extra, must lie inside the text.
    if (pos + extra >= s.size()) return false;
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below min), values past U+10FFFF and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // pos moves only on success, so a failure leaves it where it was.
    pos += extra + 1;
    return true;
}

void appendOne(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Example: U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        if (decodeOne(text, pos, cp)) {
            out += cp;
        } else {
            out += U'\uFFFD';
            // Resyncs one byte later, so a truncated E2 82 at the end becomes two U+FFFD.
            ++pos;
        }
    }
    return out;
}

std::string encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text) appendOne(out, cp);
    return out;
}

} // namespace utf8
