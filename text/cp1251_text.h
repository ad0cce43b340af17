#pragma once
// Fixed Russian texts of the code, written in UTF-8 in the source and used
// as CP1251 bytes.

#include "text/cp1251.h"

#include <string>
#include <string_view>

// CP1251 bytes of a UTF-8 text that the code page can hold.
inline std::string cp1251Text(std::string_view Utf8)
{
    std::string Out;
    cp1251::fromUtf8(Utf8, Out);
    return Out;
}
