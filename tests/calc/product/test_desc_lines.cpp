/*
 * Checks the helpers that read description lines: NAME=value splits, [section] headers,
 * assignments, up to three comma parts, blank-separated words, ';' comments, reading lines with
 * any line end, and setting a typed value from text. Each case also checks what the outputs hold
 * when the input does not match.
 */
#include "calc/product/desc_lines.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

TEST(DescLines, SplitNameValue)
{
    std::string Name, Value;
    // The name is trimmed and upper-cased; the value keeps everything after the first '=',
    // including later '=' signs and trailing blanks.
    SplitNameValue(rus(" Ширина =a=b "), Name, Value);
    EXPECT_EQ(Name, rus("ШИРИНА"));
    EXPECT_EQ(Value, "a=b ");
    // Without '=', the name is empty and the value is the untouched line.
    SplitNameValue(" [VARS] ", Name, Value);
    EXPECT_EQ(Name, "");
    EXPECT_EQ(Value, " [VARS] ");
    SplitNameValue("='x'", Name, Value);
    EXPECT_EQ(Name, "");
    EXPECT_EQ(Value, "'x'");
}

TEST(DescLines, IsSectionHeader)
{
    std::string Inner = "kept";
    // Blanks and tabs outside and inside the brackets are trimmed, and the case is kept.
    EXPECT_TRUE(IsSectionHeader("\t[ vars ] ", Inner));
    EXPECT_EQ(Inner, "vars");
    EXPECT_TRUE(IsSectionHeader("[]", Inner));
    EXPECT_EQ(Inner, "");
    Inner = "kept";
    // A false result leaves Inner as it was.
    EXPECT_FALSE(IsSectionHeader("[VARS", Inner));
    EXPECT_FALSE(IsSectionHeader("", Inner));
    EXPECT_FALSE(IsSectionHeader("[", Inner));
    EXPECT_EQ(Inner, "kept");
}

TEST(DescLines, SplitAssignment)
{
    std::string Name = "n", Expr = "e";
    EXPECT_FALSE(SplitAssignment("F(A=1)", Name, Expr));   // "=" inside brackets only
    EXPECT_EQ(Name, "n");
    EXPECT_EQ(Expr, "e");
    EXPECT_TRUE(SplitAssignment(" b = IF(C=1, 'x=y') ", Name, Expr));
    EXPECT_EQ(Name, "B");
    EXPECT_EQ(Expr, "IF(C=1, 'x=y')");
    // An empty name fails, yet both outputs are written, unlike in the bracket case.
    EXPECT_FALSE(SplitAssignment(" =5", Name, Expr));
    EXPECT_EQ(Name, "");
    EXPECT_EQ(Expr, "5");
}

TEST(DescLines, GetKeyValue)
{
    const std::vector<std::string> List = {"CAPT='Белый'", " id = W ", "ID=X", "VARS=[A=1]"};
    std::string Value = "old";
    // Keys match without regard to case; apostrophes and brackets stay in the value.
    GetKeyValue("capt", List, Value);
    EXPECT_EQ(Value, "'Белый'");
    GetKeyValue("ID", List, Value);           // "id " is not ID directly followed by "="
    EXPECT_EQ(Value, "X");
    GetKeyValue("VARS", List, Value);
    EXPECT_EQ(Value, "[A=1]");
    // An absent key clears the value.
    GetKeyValue("NOCOMP", List, Value);
    EXPECT_EQ(Value, "");
}

TEST(DescLines, SplitExpr3)
{
    struct Case { std::string S, A, B, C; };
    const Case Cases[] = {
        {"L/1000,2", "L/1000", "2", ""},
        {"f(a,b),2", "f(a,b)", "2", ""},
        {" x ", " x ", "", ""},                 // no comma: the text unchanged
        {"a, b ,'c,d', e", "a", "b", "'c,d'"},  // a fourth part is dropped
        {"a,,c", "a", "", "c"},
    };
    for (const Case& C : Cases) {
        // B and D start filled, so the cases show that missing parts are cleared.
        std::string A, B = "b", D = "c";
        SplitExpr3(C.S, A, B, D);
        EXPECT_EQ(A, C.A) << C.S;
        EXPECT_EQ(B, C.B) << C.S;
        EXPECT_EQ(D, C.C) << C.S;
    }
}

TEST(DescLines, ExtractWord)
{
    std::string S = "  X A+B rest", Word;
    ExtractWord(S, Word);
    EXPECT_EQ(Word, "X");
    EXPECT_EQ(S, " A+B rest");
    ExtractWord(S, Word);
    EXPECT_EQ(Word, "A+B");
    // A blank inside quotes does not end the word, and the quotes are kept.
    S = "\"a b\"c d";
    ExtractWord(S, Word);
    EXPECT_EQ(Word, "\"a b\"c");
    EXPECT_EQ(S, " d");
    S = "\tX Y";                               // a tab is not skipped
    ExtractWord(S, Word);
    EXPECT_EQ(Word, "\tX");
    // A 300-character word comes back whole.
    S = std::string(300, 'z') + " W";
    ExtractWord(S, Word);
    EXPECT_EQ(Word.size(), 300u);
    ExtractWord(S, Word);
    EXPECT_EQ(Word, "W");
    EXPECT_EQ(S, "");
}

TEST(DescLines, StripComment)
{
    EXPECT_EQ(StripComment(" A=1 ; note"), "A=1");
    // A ';' inside apostrophes or brackets starts no comment, and the rest is trimmed.
    EXPECT_EQ(StripComment("VARS=[A=';'] ;x"), "VARS=[A=';']");
    EXPECT_EQ(StripComment("F(1;2)"), "F(1;2)");
    EXPECT_EQ(StripComment(";all"), "");
}

TEST(DescLines, ReadTextLinesEveryLineEnd)
{
    const auto Path = std::filesystem::temp_directory_path() / ("okna_lines_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream Out(Path, std::ios::binary);
        // CR LF, LF and a lone CR each end a line; the empty line between two CR LF counts, and
        // the last line needs no end.
        Out << "a\r\nb\nc\rd\r\n\r\ne";
    }
    std::vector<std::string> Lines;
    ASSERT_TRUE(ReadTextLines(Path.string(), Lines));
    EXPECT_EQ(Lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    std::filesystem::remove(Path);
    Lines.clear();
    // A missing file and a folder both return false.
    EXPECT_FALSE(ReadTextLines(Path.string(), Lines));
    EXPECT_FALSE(ReadTextLines(std::filesystem::temp_directory_path().string(), Lines));
}

TEST(DescLines, SetValueFromText)
{
    TCalcValue N = TCalcValue::number(0);
    // A leading blank and a decimal comma are accepted for a number.
    SetValueFromText(N, " 1,5");
    EXPECT_EQ(N.Num, 1.5);
    TCalcValue C = TCalcValue::text("");
    SetValueFromText(C, std::string(300, 'x'));
    // Text is capped at 255 characters.
    EXPECT_EQ(C.Str.size(), 255u);
    TCalcValue D = TCalcValue::date({1, 2, 2024});
    // On a date value, the text leaves both kind and day unchanged.
    SetValueFromText(D, "5");
    EXPECT_EQ(D.Kind, 'D');
    EXPECT_EQ(D.Date.Day, 1);
}
