/*
 * Writes and reads whole files as raw bytes, and gives each test a folder of its own: SetUp makes
 * a uniquely named folder under the system temp directory with mkdtemp, and TearDown deletes it
 * with everything in it, ignoring any error.
 */
#include "docx_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempFolderTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "okna-docs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

void TempFolderTest::TearDown()
{
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}
