/*
 * Tests ParseStringLiteral, which turns a literal built from quoted runs and #code characters into
 * bytes plus a bad flag, and QuoteStringLiteral, which builds such a literal. The round-trip test
 * ties the two together over every byte value.
 */
#include "text/string_literal.h"
#include "support/rus.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(StringLiteral, Parse)
{
    // Several bad cases still expect the bytes read before the fault, as #65'a'x expects A and
    // 'a'#66#1x'b' expects aB.
    struct Case { std::string s; bool bad; std::string value; };
    const Case cases[] = {
        {"'abc'", false, "abc"},
        {"'it''s'", false, "it's"},
        {"'ab'#13#10'cd'", false, "ab\r\ncd"},
        {"#65'x'", false, "Ax"},
        {"''", false, ""},
        {"''''", false, "'"},
        {"'a'#", false, "a"},
        {"##65#", false, "A"},
        {"#0", false, "\0"s},
        {"#0000000000000000000000065#255", false, "A\xFF"},
        {"'a\0b'"s, false, "a\0b"s},
        {"#", true, ""},
        {"abc", true, ""},
        {"'a' 'b'", true, ""},
        {"'abc", true, ""},
        {"'a'''", false, "a'"},
        {"'a''", true, ""},
        {"#65'a'x", true, "A"},
        {"'a'#300", true, "a"},
        {"'a'#66#1x'b'", true, "aB"},
        {"#99999999999999999999999", true, ""},
        {"#-1", true, ""},
    };
    for (const auto& c : cases) {
        // Seeding bad with the opposite flag and value with junk makes the parser prove it writes
        // both outputs.
        bool bad = !c.bad;
        std::string value = "junk";
        ParseStringLiteral(c.s, bad, value);
        EXPECT_EQ(bad, c.bad) << c.s;
        EXPECT_EQ(value, c.value) << c.s;
    }
}

TEST(StringLiteral, Quote)
{
    EXPECT_EQ(QuoteStringLiteral(""), "''");
    // A quote inside the text and control bytes become #codes, as #39 and #13#10 show, while a
    // high byte stays inside quotes.
    EXPECT_EQ(QuoteStringLiteral("it's"), "'it'#39's'");
    EXPECT_EQ(QuoteStringLiteral("\r\n"), "#13#10");
    EXPECT_EQ(QuoteStringLiteral("a\0"s), "'a'#0");
    EXPECT_EQ(QuoteStringLiteral("\xFF"), "'\xFF'");
}

TEST(StringLiteral, RoundTrips)
{
    std::string everyByte;
    // All 256 byte values, including NUL and the quote, must survive quoting and parsing.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string texts[] = {
        "", "'", "''", "it's", "'quoted'", rus("Окно 'Ёлка' №5"), "\0"s, "a\0b"s,
        "a\r\nb", "\r\n", "#13", "#", std::string(255, '\xFF'), everyByte,
    };
    for (const auto& t : texts) {
        bool bad = true;
        std::string value;
        ParseStringLiteral(QuoteStringLiteral(t), bad, value);
        EXPECT_FALSE(bad) << utf8(t);
        EXPECT_EQ(value, t) << utf8(t);
    }
}

TEST(StringLiteral, ParseIntoItsOwnText)
{
    std::string s = "'ab'#13'cd'";
    bool bad = true;
    // Passing s as both input and output checks that parsing still works when the result
    // overwrites its own source.
    ParseStringLiteral(s, bad, s);
    EXPECT_FALSE(bad);
    EXPECT_EQ(s, "ab\rcd");
}
