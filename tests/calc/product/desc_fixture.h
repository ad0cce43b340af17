#pragma once
// Description files written into a fresh temporary folder (UTF-8 source
// text stored as CP1251 with CR LF), and a message box answering from a script.

#include "calc/formula/message_box.h"
#include "calc/product/raschet.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class DescFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "okna_desc_XXXXXX").string();
        ASSERT_NE(::mkdtemp(Pattern.data()), nullptr);
        Dir = Pattern;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Writes a description file from UTF-8 lines; returns its full path.
    std::string write(const std::string& Name, const std::string& Utf8Text)
    {
        std::string Bytes;
        for (char C : rus(Utf8Text)) {
            if (C == '\n') Bytes += '\r';
            Bytes += C;
        }
        const auto Path = Dir / Name;
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path.string();
    }

    // A calculation over a calculation file and a product file given as text.
    std::unique_ptr<TRaschet> make(const std::string& CalcText, const std::string& ProductText,
                                   TCalcMessageBox* Box = nullptr)
    {
        const std::string Calc = write("calc.exp", CalcText);
        const std::string Product = ProductText.empty() ? std::string() : write("product.txt", ProductText);
        return std::make_unique<TRaschet>(Calc, Product, Box);
    }

    std::filesystem::path Dir;
};

struct TBoxCall {
    std::string Text;     // UTF-8
    std::string Caption;  // UTF-8
    uint32_t Flags;
};

class TScriptedBox : public TCalcMessageBox {
public:
    int Show(const std::string& Text, const std::string& Caption, uint32_t Flags) override
    {
        Calls.push_back({utf8(Text), utf8(Caption), Flags});
        if (Answers.empty()) return IDOK;
        const int Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }
    std::deque<int> Answers;
    std::vector<TBoxCall> Calls;
};

// One calculation's results.
struct TCalcResult {
    int32_t Code = -1;
    TWinDetList Details;
    TWinDetList Materials;
    double Area = -1;
    double GlassArea = -1;
    std::string Glass;

    // Quantity of a material row (UTF-8 ID); -1 when there is no such row.
    double qty(const std::string& Id)
    {
        const TWinDet* Row = Materials.FindByArt(rus(Id), false);
        return Row ? Row->Qty : -1;
    }
};

inline std::unique_ptr<TCalcResult> calculate(TRaschet& R, const std::string& Sizes)
{
    auto Result = std::make_unique<TCalcResult>();
    Result->Code = R.Calculate(rus(Sizes), Result->Details, Result->Materials, Result->Area, Result->GlassArea,
                               Result->Glass);
    return Result;
}
