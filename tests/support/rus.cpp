/*
 * Converts test text between UTF-8 and CP1251; a character CP1251 cannot hold adds a non-fatal
 * failure that names its byte offset, and the output is still returned.
 */
#include "support/rus.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

std::string rus(std::string_view text)
{
    std::string out;
    cp1251::ConversionError error;
    if (!cp1251::fromUtf8(text, out, &error)) {
        ADD_FAILURE() << "not representable in CP1251 at byte " << error.offset << ": " << text;
    }
    return out;
}

std::string utf8(std::string_view cp1251Text)
{
    return cp1251::toUtf8(cp1251Text);
}
