// Replacing a file: the new bytes take the name whole or not at all, a file
// that must be kept is never written over, and the temporary files of runs
// that ended midway are removed later, never those a running process writes.

#include "files/close_on_exec.h"
#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileReplacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "okna-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = folder + "/file.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // The names in the folder besides the target.
    std::set<std::string> others() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != target) names.insert(entry.path().filename().string());
        return names;
    }

    // Runs `work` in a child process, which ends with the code `work` returns.
    static int inChild(const std::function<int()>& work)
    {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(work());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string folder;
    std::string target;
};

TEST_F(FileReplacement, TheNewBytesTakeTheNameAndNothingIsLeftBeside)
{
    write(target, "old");
    files::Replacement replacement(target);
    ASSERT_EQ(replacement.create(), 0);
    EXPECT_EQ(others().size(), 1u);
    EXPECT_EQ(replacement.write("new "), 0);
    EXPECT_EQ(replacement.write("bytes"), 0);
    EXPECT_EQ(read(target), "old");   // nothing changes before the commit
    ASSERT_EQ(replacement.commit(files::Place::Replace), 0);
    EXPECT_EQ(read(target), "new bytes");
    EXPECT_TRUE(others().empty());
}

TEST_F(FileReplacement, AFileThatMustBeKeptIsNeverWrittenOver)
{
    {
        files::Replacement first(target);
        ASSERT_EQ(first.create(), 0);
        ASSERT_EQ(first.write("first"), 0);
        ASSERT_EQ(first.commit(files::Place::KeepExisting), 0);
    }
    files::Replacement second(target);
    ASSERT_EQ(second.create(), 0);
    ASSERT_EQ(second.write("second"), 0);
    EXPECT_EQ(second.commit(files::Place::KeepExisting), EEXIST);
    EXPECT_EQ(read(target), "first");
    EXPECT_EQ(others().size(), 1u);   // until the replacement goes
}

TEST_F(FileReplacement, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    write(target, "old");
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};   // a disk that takes no more
        ::setrlimit(RLIMIT_FSIZE, &small);
        files::Replacement replacement(target);
        if (replacement.create() != 0) return 1;
        return replacement.write(std::string(10000, 'x')) == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read(target), "old");
    EXPECT_TRUE(others().empty());
}

TEST_F(FileReplacement, WhatACrashedRunLeftGoesButNotWhatARunningOneWrites)
{
    write(target, "old");
    // a run that ends midway, and one that is still writing
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const auto startWriting = [&](bool crash) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            files::Replacement replacement(target);
            if (replacement.create() == 0 && replacement.write("half") == 0) {
                const char byte = 1;
                (void)::write(ready[1], &byte, 1);
                if (crash) std::raise(SIGKILL);
                ::pause();
            }
            ::_exit(1);
        }
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        return pid;
    };
    // the running one first: a run removes leftovers at its first temporary
    // file in the folder, and the crashed one's must still be there for ours
    struct Writer {
        pid_t pid;
        ~Writer()
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } writing{startWriting(false)};
    const std::set<std::string> running = others();
    ASSERT_EQ(running.size(), 1u);
    const pid_t crashed = startWriting(true);
    ::waitpid(crashed, nullptr, 0);
    EXPECT_EQ(others().size(), 2u);
    EXPECT_EQ(read(target), "old");

    files::Replacement replacement(target);   // this process's first in the folder
    ASSERT_EQ(replacement.create(), 0);
    std::set<std::string> kept = others();
    kept.erase(fs::path(replacement.temporaryPath()).filename().string());
    EXPECT_EQ(kept, running);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(CloseOnExec, EveryFileButTheStandardOnesIsKeptFromStartedPrograms)
{
    const int inherited = ::open("/dev/null", O_RDONLY);   // as the database engine opens its files
    ASSERT_GE(inherited, 0);
    ASSERT_EQ(::fcntl(inherited, F_GETFD) & FD_CLOEXEC, 0);
    files::markCloseOnExec();
    EXPECT_NE(::fcntl(inherited, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(::fcntl(STDERR_FILENO, F_GETFD) & FD_CLOEXEC, 0);
    ::close(inherited);
}

} // namespace
