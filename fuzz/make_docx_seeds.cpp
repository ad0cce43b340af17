// Writes the seed inputs of the document fuzz targets: small packages that
// reach every routine (placeholders across runs, a row table, position
// blocks with a DrawingML and a VML frame, a note reference, content
// controls, another namespace prefix), and their main parts alone; and a
// small picture of each format the documents take.
// Usage: make_docx_seeds <package folder> <main part folder> <picture folder>

#include "docx_builder.h"
#include "docx_drive.h"
#include "test_images.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string para(const std::string& text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

const char* const kVmlFrame =
    R"(<w:p><w:r><w:pict><v:rect style="position:absolute;margin-left:10pt;width:40pt;height:30pt;z-index:2"><w10:wrap type="square"/></v:rect></w:pict></w:r></w:p>)";

std::vector<std::pair<std::string, std::string>> bodies()
{
    const std::string row = "<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"1\" w:name=\"r\"/><w:r><w:t>&lt;&lt;A</w:t></w:r>"
                            "<w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:b/></w:rPr><w:t>&gt;&gt;</w:t></w:r>"
                            "<w:bookmarkEnd w:id=\"1\"/></w:p></w:tc></w:tr>";
    return {
        {"text", para("&lt;&lt;A&gt;&gt; и &lt;&lt;b&gt;&gt;") + para("&lt;&lt;C&gt;&gt;&lt;&lt;P&gt;&gt;")},
        {"table", "<w:tbl><w:tblPr/>" + row + row + "</w:tbl>" + para("&lt;&lt;NEXTTABLE&gt;&gt;")},
        {"blocks", "<w:tbl><w:tr><w:tc>" + floatingFrameParagraph() + para("&lt;&lt;A&gt;&gt;") +
                       "</w:tc></w:tr></w:tbl>" + para("до &lt;&lt;NEXTTABLE&gt;&gt; после") + kVmlFrame},
        {"notes", "<w:sdt><w:sdtPr><w:id w:val=\"2\"/></w:sdtPr><w:sdtContent><w:tbl><w:tr><w:tc><w:p><w:r>"
                  "<w:footnoteReference w:id=\"1\"/></w:r><w:r><w:lastRenderedPageBreak/><w:t>&lt;&lt;C&gt;&gt;</w:t>"
                  "</w:r></w:p></w:tc></w:tr></w:tbl></w:sdtContent></w:sdt><w:customXml>" +
                      para("&lt;&lt;NEXTTABLE&gt;&gt;") + "</w:customXml>"},
    };
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The main part with its WordprocessingML elements and attributes under another prefix.
std::string otherPrefix(std::string main)
{
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<w:", "<ns0:"}, {"</w:", "</ns0:"},
                                   {" w:", " ns0:"}, {"xmlns:w=", "xmlns:ns0="}}) {
        for (std::size_t at = main.find(from); at != std::string::npos; at = main.find(from, at + to.size())) {
            main.replace(at, from.size(), to);
        }
    }
    return main;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    auto seeds = bodies();
    seeds.emplace_back("prefixed", seeds.front().second);
    for (const auto& [name, body] : seeds) {
        std::string main;
        for (const auto& [file, bytes] : docxFiles({body, {}, {}, {}})) {
            if (file == "word/document.xml") main = bytes;
        }
        if (name == "prefixed") main = otherPrefix(main);
        write(std::string(argv[1]) + "/" + name + ".docx", packageWithMainPart(main));
        write(std::string(argv[2]) + "/" + name + ".xml", main);
    }
    for (const auto& [name, bytes] : {std::pair<const char*, const std::string&>{"picture.png", kPng},
                                      {"picture.jpg", kJpeg}, {"picture.bmp", kBmp}, {"picture.gif", kGif}}) {
        write(std::string(argv[3]) + "/" + name, bytes);
    }
    return 0;
}
