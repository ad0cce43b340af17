#pragma once
// Test helpers: write Russian text in UTF-8 source, get CP1251 bytes.

#include <string>
#include <string_view>

// CP1251 bytes of a UTF-8 text; fails the running test when the text has a
// character the code page cannot hold.
std::string rus(std::string_view utf8);

// UTF-8 form of CP1251 bytes, for readable failure messages.
std::string utf8(std::string_view cp1251Text);

inline std::string operator""_cp(const char* s, std::size_t n) { return rus(std::string_view(s, n)); }
