/*
 * Exercises the folder and path helpers in a temporary folder: ForceDirs makes every missing level
 * only when its second argument is true, DirExists and ForceDirsError report whether a folder is
 * there and, as an errno value, why a level could not be made, AddBackslash appends a single
 * separator, and ExeDir and ExeName split the running program's path.
 */
#include "docx_fixture.h"

#include "documents/file_unit.h"
#include "support/read_only_folder.h"
#include "support/rus.h"

#include <cerrno>
#include <filesystem>

namespace {

class Folders : public TempFolderTest {};

TEST_F(Folders, ForceDirsCreatesEveryMissingLevel)
{
    // The helpers get their paths through rus() and _cp, while std::filesystem below checks the
    // same folders by the plain path.
    const std::string target = rus(folder_) + "/docs/Договора/"_cp;
    EXPECT_FALSE(DirExists(target));
    EXPECT_FALSE(ForceDirs(target, false));
    EXPECT_TRUE(ForceDirs(target, true));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/docs/Договора"));
    EXPECT_TRUE(DirExists(target));
    // A folder that already exists still counts as success, with or without a trailing separator.
    EXPECT_TRUE(ForceDirs(target, true));
    EXPECT_TRUE(ForceDirs(rus(folder_) + "/a/b", true));
    EXPECT_TRUE(DirExists(rus(folder_) + "/a/b"));
}

TEST_F(Folders, ForceDirsStopsAtALevelItCannotMake)
{
    writeFile(path("file"), "x");
    EXPECT_FALSE(ForceDirs(rus(folder_) + "/file/a/b/", true));
    // A regular file where a folder level must be gives ENOTDIR, and nothing beneath it is
    // created.
    EXPECT_EQ(ForceDirsError(rus(folder_) + "/file/a/b/"), ENOTDIR);
    EXPECT_EQ(ForceDirsError(rus(folder_) + "/file"), ENOTDIR);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/file/a"));
    EXPECT_FALSE(DirExists(rus(folder_) + "/file"));
    EXPECT_FALSE(DirExists(""));
    EXPECT_FALSE(ForceDirs("", true));
    EXPECT_TRUE(DirExists("/"));
}

TEST_F(Folders, ForceDirsErrorTellsWhyALevelCouldNotBeMade)
{
    EXPECT_EQ(ForceDirsError(rus(folder_) + "/a/b/"), 0);
    EXPECT_EQ(ForceDirsError(rus(folder_) + "/a/b/"), 0);
    std::filesystem::create_directory(path("ro"));
    const ReadOnlyFolder readOnly(path("ro"));
    if (!readOnly.failure().empty()) GTEST_SKIP() << "no read-only folder here: " << readOnly.failure();
    const int error = ForceDirsError(rus(folder_) + "/ro/Счета/"_cp);
    // ReadOnlyFolder's reason decides the expected code: EACCES for "нет доступа", EROFS
    // otherwise.
    EXPECT_EQ(error, std::string(readOnly.reason()) == "нет доступа" ? EACCES : EROFS);
    EXPECT_FALSE(std::filesystem::exists(path("ro/Счета")));
}

TEST(FileUnit, AddBackslashAndTheProgramFile)
{
    std::string s = "docs";
    AddBackslash(s);
    EXPECT_EQ(s, "docs/");
    AddBackslash(s);
    EXPECT_EQ(s, "docs/");
    std::string empty;
    AddBackslash(empty);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(ExeName(), "test_file_unit");
    // ExeDir ends with a separator, so joining it with ExeName gives the path /proc/self/exe
    // points to.
    EXPECT_EQ(ExeDir() + ExeName(), std::filesystem::read_symlink("/proc/self/exe").string());
}

} // namespace
