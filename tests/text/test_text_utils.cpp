/*
 * Tests the CP1251 text helpers: blank trimming, two upper-casing rules, number reading, and
 * searching and splitting that skip quoted or bracketed text. The search routines return 1-based
 * positions with 0 for not found, as the PosFrom cases show.
 */
#include "text/cp1251.h"
#include "text/text_utils.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>

using namespace std::string_literals;

TEST(TextUtils, Blanks)
{
    EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
    // TrimBlanks strips only spaces and tabs, so CR and LF at the ends survive.
    EXPECT_EQ(TrimBlanks("\r a \n"), "\r a \n");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks(" a\0 "s), "a\0"s);
    std::string s = " \t a ";
    TrimLeftBlanks(s);
    EXPECT_EQ(s, "a ");
    // DeleteBlanks removes spaces and tabs anywhere but keeps CR.
    EXPECT_EQ(DeleteBlanks(" a\tb c\r "), "abc\r");
    // TrimControls strips NUL, CR, LF, other low control bytes and spaces from both ends but keeps
    // them inside the text.
    EXPECT_EQ(TrimControls("\0 \r a\x01\xA0 b\n\x20"s), "a\x01\xA0 b");
    EXPECT_EQ(TrimControls("\x01\x1F"), "");
}

TEST(TextUtils, UpCaseRusRule)
{
    // The Russian rows show the mapping by offset: 0xE0 becomes 0xC0 and 0xFF becomes 0xDF, a step
    // of 0x20, while 0xB8 steps 0x10 to 0xA8.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'{', '{'},
        {0xE0, 0xC0}, {0xFF, 0xDF}, {0xB8, 0xA8},            // а, я, ё
        {0xBF, 0xBF}, {0xB3, 0xB3}, {0x9A, 0x9A}, {0xC0, 0xC0}, // ї, і, љ, А keep
    };
    for (auto [in, out] : cases) EXPECT_EQ(UpCaseRus(in), out) << int(in);
}

// The table must agree with the C library's own upper case for every byte,
// except where the C library's answer lies outside the code page (µ).
TEST(TextUtils, LocaleUpperCaseAgreesWithCLibrary)
{
    // towupper works on code points, so each byte goes to Unicode and back; a UTF-8 C locale is
    // needed for it to know non-ASCII letters, and the test stops early if that locale is missing.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto upper = static_cast<char32_t>(std::towupper(static_cast<wint_t>(cp1251::toUnicode(byte))));
        unsigned char expected = 0;
        // When the upper-case letter has no CP1251 byte, the byte itself is expected back.
        if (!cp1251::fromUnicode(upper, expected)) expected = byte;
        EXPECT_EQ(UpperCharLocale(byte), expected) << "byte " << b;
    }
    // Restores the default locale so later tests see the usual behaviour.
    std::setlocale(LC_CTYPE, "C");
}

TEST(TextUtils, UpperCaseRoutines)
{
    EXPECT_EQ(utf8(UpperStr(rus("ёжик ї ў ђ abc 'q'"))), "ЁЖИК Ї Ў Ђ ABC 'Q'");
    std::string v = rus("имя_ё");
    UpperCaseVar(v);
    EXPECT_EQ(utf8(v), "ИМЯ_Ё");

    // Quoted text keeps its case, a doubled quote stays inside the run, and an unclosed quote
    // protects the rest of the text.
    const std::pair<const char*, const char*> quoted[] = {
        {"a+'b'", "A+'b'"},
        {"ёж'ёж'ёж", "ЁЖ'ёж'ЁЖ"},
        {"if(x='ab''c',y,ї)", "IF(X='ab''c',Y,ї)"},
        {"a'b", "A'b"},
    };
    for (auto [in, out] : quoted) {
        std::string s = rus(in);
        UpperCaseOutsideQuotes(s);
        EXPECT_EQ(utf8(s), out);
    }
}

TEST(TextUtils, NumberConversions)
{
    // Only the first comma becomes a dot.
    EXPECT_EQ(CommaToDot("1,5,6"), "1.5,6");

    // StrToIntTrim skips leading blanks, reads the leading integer and gives 0 when there is none
    // or it leaves the int32 range, as 2147483648 does.
    const std::pair<std::string, int32_t> ints[] = {
        {" 12ab ", 12}, {"-7", -7}, {"abc", 0}, {"+5", 5}, {"\t-0012 ", -12},
        {"-7ab", 7}, {"12 3", 12}, {"", 0}, {"-", 0}, {" -x", 0},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"99999999999x", 0}, {"0000000000000000000042", 42},
    };
    for (const auto& [in, out] : ints) EXPECT_EQ(StrToIntTrim(in), out) << in;

    // StrToFloatDot takes a comma as the decimal mark and stops at the first character that cannot
    // continue the number, so 1e gives 1; inf, nan, hex and out-of-range exponents give 0.
    const std::pair<std::string, long double> floats[] = {
        {"1,5", 1.5L}, {" -2.25e2 ", -225.0L}, {"1E+2", 100.0L}, {"+3", 3.0L},
        {"1,5,6", 1.5L}, {"1.5x", 1.5L}, {"1e", 1.0L}, {"2e-x", 2.0L}, {".5", 0.5L},
        {"7.", 7.0L}, {"abc", 0.0L}, {"-", 0.0L}, {".", 0.0L}, {"", 0.0L},
        {"inf", 0.0L}, {"nan", 0.0L}, {"0x10", 0.0L}, {"1e99999", 0.0L},
    };
    for (const auto& [in, out] : floats) EXPECT_EQ(StrToFloatDot(in), out) << in;
    // Exact equality: 0,1 must give the same long double as the literal 0.1L.
    EXPECT_EQ(StrToFloatDot("0,1"), 0.1L);
}

TEST(TextUtils, Searching)
{
    // pos is expected from PosOutsideQuotesAndBrackets and posOutsideQuotes from PosOutsideQuotes;
    // in a),b the stray closing bracket makes the first give 0 while the second finds the comma at
    // 3.
    struct Case { const char* sub; const char* s; int pos; int posOutsideQuotes; };
    const Case cases[] = {
        {",", "f(a,b),'x,y',c", 7, 4},
        {",", "a),b", 0, 3},
        {",", "[a,b],c", 6, 3},
        {"x=", "a[x=1],x=2", 8, 3},
        {"=", "'a=b'=c", 6, 6},
        {",", "'a,b", 0, 0},
        {"", "(abc", 1, 1},
        {"", "", 0, 0},
        {",", "", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosOutsideQuotesAndBrackets(c.sub, c.s), c.pos) << c.s;
        EXPECT_EQ(PosOutsideQuotes(c.sub, c.s), c.posOutsideQuotes) << c.s;
    }

    // PosFrom starts at a 1-based position; a start of 0 or past the end, an empty pattern or
    // empty text gives 0, and embedded NUL bytes match.
    EXPECT_EQ(PosFrom("ab", "xabab", 1), 2);
    EXPECT_EQ(PosFrom("ab", "xabab", 3), 4);
    EXPECT_EQ(PosFrom("c", "abc", 3), 3);
    EXPECT_EQ(PosFrom("a", "abc", 4), 0);
    EXPECT_EQ(PosFrom("a", "abc", 0), 0);
    EXPECT_EQ(PosFrom("", "abc", 1), 0);
    EXPECT_EQ(PosFrom("a", "", 1), 0);
    EXPECT_EQ(PosFrom("\0b"s, "a\0b"s, 1), 2);

    // MatchingBracket starts from the opening bracket at the front and gives the 1-based position
    // of its match, skipping quoted brackets; with no match it gives one past the end and sets
    // unbalanced.
    struct Bracket { const char* s; int pos; bool unbalanced; };
    const Bracket brackets[] = {
        {"()", 2, false},
        {"(a(b)c)d", 7, false},
        {"(a')'b)", 7, false},
        {"(a[b)]c)", 7, true},   // crossed nesting
        {"(a(b)", 6, true},
        {"(", 2, true},
    };
    for (const auto& b : brackets) {
        // Seeding unbalanced with the opposite value makes the call prove it writes the flag.
        bool unbalanced = !b.unbalanced;
        EXPECT_EQ(MatchingBracket(b.s, unbalanced), b.pos) << b.s;
        EXPECT_EQ(unbalanced, b.unbalanced) << b.s;
    }
}

TEST(TextUtils, Splitting)
{
    std::string s = " a b , 'x,y' , d ";
    std::string head;
    bool notFound = true;
    // SplitHead cuts at the first top-level separator and trims both parts; with none it sets
    // notFound and leaves both the head and the rest as the whole untrimmed text.
    SplitHead(s, notFound, ',', head);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(head, "a b");
    EXPECT_EQ(s, "'x,y' , d");

    s = " f(a,b) ";
    SplitHead(s, notFound, ',', head);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(head, " f(a,b) ");
    EXPECT_EQ(s, " f(a,b) ");

    using List = std::vector<std::string>;
    // Items are trimmed and empty ones kept, blank input gives no items, and after the stray
    // closing bracket the remainder stays one item.
    const std::pair<const char*, List> cases[] = {
        {"a, 'b,c' ,[d,e]", {"a", "'b,c'", "[d,e]"}},
        {"a,,b", {"a", "", "b"}},
        {" a ,", {"a", ""}},
        {",", {"", ""}},
        {" \t ", {}},
        {"f(x,y), a),b", {"f(x,y)", "a),b"}},
    };
    for (const auto& [in, items] : cases) EXPECT_EQ(SplitTopLevel(in, ','), items) << in;
    EXPECT_EQ(SplitTopLevel("a;g(b;c) ; d", ';'), (List{"a", "g(b;c)", "d"}));
    // SplitTopLevelNonEmpty drops the items that come out empty after trimming.
    EXPECT_EQ(SplitTopLevelNonEmpty(" ,a,, b ,", ','), (List{"a", "b"}));
    EXPECT_EQ(SplitTopLevelNonEmpty(" , ", ','), List{});
}
