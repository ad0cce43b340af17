#include "office_pdf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A shell word: the text in single quotes, its own quotes escaped.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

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

} // namespace

bool officeInstalled()
{
    return onPath("libreoffice") && onPath("pdfinfo") && onPath("pdftotext") && onPath("pdfimages");
}

std::string convertToPdf(const std::string& docx, const std::string& folder)
{
    const std::string command = "cd " + quoted(folder) + " && HOME=" + quoted(folder) +
                                " timeout 150 libreoffice " + quoted("-env:UserInstallation=file://" + folder + "/profile") +
                                " --headless --convert-to pdf --outdir " + quoted(folder) + " " + quoted(docx) +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    const std::filesystem::path pdf =
        std::filesystem::path(folder) / std::filesystem::path(docx).filename().replace_extension(".pdf");
    return std::filesystem::exists(pdf) ? pdf.string() : std::string();
}

int pdfPages(const std::string& pdf)
{
    const std::string info = output("pdfinfo " + quoted(pdf));
    const std::size_t pages = info.find("Pages:");
    return pages == std::string::npos ? 0 : std::atoi(info.c_str() + pages + 6);
}

std::string pdfText(const std::string& pdf)
{
    return output("pdftotext -layout " + quoted(pdf) + " -");
}

int pdfImages(const std::string& pdf)
{
    // "pdfimages -list" prints two heading lines, then one line per image
    const std::string list = output("pdfimages -list " + quoted(pdf));
    return std::max(0, static_cast<int>(std::count(list.begin(), list.end(), '\n')) - 2);
}
