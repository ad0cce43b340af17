/*
 * Runs command-line programs through the shell to turn a .docx into PDF and to inspect that PDF.
 * Every path is passed through quoted first, so spaces or quotes in a path cannot split it or end
 * it early. convertToPdf runs the converter under timeout in the test's folder, then judges the
 * run by its exit status and by the file it wrote. The pdf helpers each run one poppler tool, read
 * its standard output through a pipe and parse that text.
 */
#include "office_pdf.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A shell word: the text in single quotes, its own quotes escaped.
std::string quoted(const std::string& text)
{
    // A quote cannot appear inside single quotes, so each one closes the quoted word, adds an
    // escaped quote and opens a new one: it's becomes 'it'\''s'.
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
    // command -v exits with 0 only when the shell finds the program; all of its output is
    // discarded.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string output(const std::string& command)
{
    std::string out;
    // If popen fails, the result is empty text, the same as a tool that printed nothing.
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
    // HOME and -env:UserInstallation both point into the folder, so the converter sets up its user
    // profile there and not in the user's home; timeout -k 10 kills the converter 10 s after the
    // limit if it is still running.
    const std::string command = "cd " + quoted(folder) + " && HOME=" + quoted(folder) + " timeout -k 10 " +
                                std::to_string(kConversionSeconds) + " libreoffice " +
                                quoted("-env:UserInstallation=file://" + folder + "/profile") +
                                " --headless --convert-to pdf --outdir " + quoted(folder) + " " + quoted(docx) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The converter names its output after the input file, with a .pdf extension, in the outdir:
    // /x/a.docx converted in /t gives /t/a.pdf.
    const std::filesystem::path pdf =
        std::filesystem::path(folder) / std::filesystem::path(docx).filename().replace_extension(".pdf");
    // timeout's own exit codes: 124 when it ended the conversion, 137 when it had to kill it
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 124 || code == 137) {
        ADD_FAILURE() << "LibreOffice timed out: the conversion of " << docx << " did not end within "
                      << kConversionSeconds << " s";
        return {};
    }
    if (code != 0) {
        ADD_FAILURE() << "LibreOffice failed to convert " << docx << " (exit status " << code << ")";
        return {};
    }
    if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) == 0) {
        ADD_FAILURE() << "LibreOffice ended without error but wrote no PDF of " << docx;
        return {};
    }
    return pdf.string();
}

int pdfPages(const std::string& pdf)
{
    const std::string info = output("pdfinfo " + quoted(pdf));
    const std::size_t pages = info.find("Pages:");
    // The label "Pages:" is 6 characters long, and atoi skips the spaces after it: "Pages:
    // 3" gives 3.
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
    // For three images there are 5 lines, giving 3; if fewer than two lines come back, for example
    // when the tool prints nothing, the result is 0.
    return std::max(0, static_cast<int>(std::count(list.begin(), list.end(), '\n')) - 2);
}
