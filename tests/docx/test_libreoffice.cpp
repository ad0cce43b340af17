// An output of the engine must open in a real office suite: LibreOffice
// converts it to PDF, and the PDF has the expected pages, text and pictures
// (two in DrawingML frames, one in a VML frame). Skipped where LibreOffice
// (or poppler's pdfinfo, pdftotext and pdfimages) is not installed.

#include "word_test.h"

#include "test_images.h"

#include "support/rus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool onPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}


class LibreOffice : public WordTest {};

TEST_F(LibreOffice, OpensAFilledDocument)
{
    if (!onPath("libreoffice") || !onPath("pdfinfo") || !onPath("pdftotext") || !onPath("pdfimages")) {
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    }
    start({para("Техкарта № &lt;&lt;DOG&gt;&gt; от &lt;&lt;date&gt;&gt;") +
               "<w:tbl><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>" + floatingFrameParagraph() +
               para("&lt;&lt;NAME&gt;&gt;") + "</w:tc></w:tr><w:tr><w:tc>" + para("&lt;&lt;art&gt;&gt;\t&lt;&lt;kol&gt;&gt;") +
               "</w:tc></w:tr></w:tbl>" + para("&lt;&lt;NEXTTABLE&gt;&gt;") +
               R"(<w:p><w:r><w:pict><v:rect style="position:absolute;margin-left:0;margin-top:0;width:60pt;height:40pt;z-index:1"/>)"
               R"(</w:pict></w:r><w:r><w:t>Эскиз</w:t></w:r></w:p>)",
           {}, {}, {}});
    const std::string pictures[] = {path("1.png"), path("2.jpg")};
    writeFile(pictures[0], kPng);
    writeFile(pictures[1], kJpeg);
    replace("<<DOG>>", "000042", -1);
    replace("<<DATE>>", "5 марта 2024 г."_cp, -1);
    bool failed = false;
    std::string message;
    EXPECT_TRUE(WordInsertPageBreaks(doc, "<<NEXTTABLE>>", 1, 1, failed, message));
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXTTABLE>>", 1, message));
    for (int block = 1; block <= 2; ++block) {
        EXPECT_TRUE(WordReplaceShapeWithPicture(doc, 1, pictures[block - 1], failed, message)) << utf8(message);
        replace("<<name>>", "Окно ПВХ "_cp + std::to_string(block), 1);
        EXPECT_TRUE(WordDuplicateTableRow(doc, block, 2, 2, failed, message));
        for (int row = 1; row <= 3; ++row) {
            replace("<<art>>", "ART-" + std::to_string(block) + std::to_string(row), 1);
            replace("<<kol>>", std::to_string(row), 1);
        }
    }
    EXPECT_TRUE(WordReplaceShapeWithPicture(doc, 1, pictures[0], failed, message)) << utf8(message);
    finish();

    const std::string profile = path("profile");
    const std::string command = "cd " + folder_ + " && HOME=" + folder_ + " timeout 150 libreoffice -env:UserInstallation=file://" +
                                profile + " --headless --convert-to pdf --outdir " + folder_ + " " + outputPath() +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string pdf = path("output.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = output("pdfinfo " + pdf);
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
    const std::string text = output("pdftotext -layout " + pdf + " -");
    EXPECT_NE(text.find("Техкарта № 000042 от 5 марта 2024 г."), std::string::npos) << text;
    EXPECT_NE(text.find("Окно ПВХ 2"), std::string::npos) << text;
    EXPECT_NE(text.find("ART-23"), std::string::npos) << text;
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    const std::string images = output("pdfimages -list " + pdf);
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 3) << images;  // two heading lines
}

} // namespace
