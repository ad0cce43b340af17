/*
 * Checks the CP1251 table against iconv, the UTF-8 round trip of all 256 bytes, a sample of
 * Russian text, and the byte offset and code point reported for text that cannot be converted.
 */
#include "text/cp1251.h"
#include "support/rus.h"

#include <gtest/gtest.h>
#include <iconv.h>

// The table must agree with the C library's own CP1251 converter for every
// byte the code page assigns.
TEST(Cp1251, TableAgreesWithIconv)
{
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;   // unassigned in the code page
        char in = static_cast<char>(b);
        char32_t cp = 0;
        char* inp = &in;
        // iconv writes the UTF-32LE result straight into cp: one byte goes in and four bytes come
        // out per call.
        auto* outp = reinterpret_cast<char*>(&cp);
        size_t inLeft = 1, outLeft = sizeof cp;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << b;
        EXPECT_EQ(cp1251::toUnicode(static_cast<unsigned char>(b)), cp) << "byte " << b;
        unsigned char back = 0;
        ASSERT_TRUE(cp1251::fromUnicode(cp, back));
        EXPECT_EQ(back, b);
    }
    iconv_close(cd);
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    // All 256 bytes must come back unchanged, including the one the iconv comparison skips.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(cp1251::fromUtf8(cp1251::toUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1251, RussianText)
{
    // ё, Ё and № lie outside the contiguous А–я range, so they check the table's entries beyond
    // that range.
    EXPECT_EQ(rus("Окно ёЁ №"), std::string("\xCE\xEA\xED\xEE \xB8\xA8 \xB9"));
    EXPECT_EQ(utf8("\xCE\xEA\xED\xEE"), "Окно");
}

TEST(Cp1251, ReportsWhatItCannotHold)
{
    struct Case { std::string input; size_t offset; char32_t cp; };
    const Case cases[] = {
        {"ab\xE2\x82\xACx€", 0, 0},              // € is in the code page: no error expected below
        {"ab漢c", 2, U'漢'},
        {"x\xC3", 1, 0},                          // truncated sequence
        {"\xC0\x80", 0, 0},                       // overlong encoding
        {"\xED\xA0\x80", 0, 0},                   // surrogate
    };
    std::string out;
    EXPECT_TRUE(cp1251::fromUtf8(cases[0].input, out));
    // The loop starts at 1 because cases[0] is the one input expected to convert. offset is the
    // byte where the first offending character starts, and codePoint is 0 for malformed UTF-8.
    for (size_t i = 1; i < std::size(cases); ++i) {
        cp1251::ConversionError error;
        EXPECT_FALSE(cp1251::fromUtf8(cases[i].input, out, &error)) << i;
        EXPECT_EQ(error.offset, cases[i].offset) << i;
        EXPECT_EQ(error.codePoint, cases[i].cp) << i;
    }
}
