/*
 * Tests the InstanceGuard, which keeps a second copy of the program from starting under a title
 * already in use. Each test gets a fresh temporary lock folder, and guards built on the same
 * folder see each other's holds. hold takes a title and gives up any title held before, isRunning
 * checks a title, and claim is raced by forked processes to show that only one of them wins. The
 * last two tests run runProgram itself: a title that is already held, or a lock folder that others
 * may write, makes it return 1 after a single message box and without making a main window.
 */
#include "shell/instance_guard.h"
#include "shell/main_window.h"
#include "shell/program_start.h"

#include "support/rus.h"
#include "support/scripted_boxes.h"
#include "support/temp_program_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    QTemporaryDir locks;
    // QTemporaryDir deletes the folder when the fixture ends, so no lock outlives its test.
    std::string folder() const { return locks.path().toStdString(); }
};

TEST_F(SingleInstance, SameTitleBlocksOtherTitleDoesNot)
{
    InstanceGuard running(folder());
    running.hold(rus("Окна"));
    InstanceGuard newcomer(folder());
    EXPECT_TRUE(newcomer.isRunning(rus("Окна")));
    EXPECT_FALSE(newcomer.isRunning(rus("Окна-2")));
    EXPECT_FALSE(newcomer.isRunning(rus("окна")));   // titles compare exactly

    const std::string longTitle(400, 'W');   // longer than a file name may be
    // A guard holds one title at a time: holding a second one drops the first, which the next
    // check shows.
    running.hold(longTitle);
    EXPECT_TRUE(newcomer.isRunning(longTitle));
    EXPECT_FALSE(newcomer.isRunning(rus("Окна")));
}

TEST_F(SingleInstance, EmptyTitleCountsAnyRunningCopy)
{
    InstanceGuard newcomer(folder());
    // An empty title asks whether any title is held in the folder: false while nothing is held,
    // true once another guard holds one.
    EXPECT_FALSE(newcomer.isRunning(""));
    InstanceGuard running(folder());
    running.hold(rus("Склад"));
    EXPECT_TRUE(newcomer.isRunning(""));
}

TEST_F(SingleInstance, RenamingMovesTheGuard)
{
    InstanceGuard running(folder());
    running.hold(rus("Окна"));
    running.hold(rus("Окна: цех"));
    InstanceGuard newcomer(folder());
    EXPECT_FALSE(newcomer.isRunning(rus("Окна")));
    EXPECT_TRUE(newcomer.isRunning(rus("Окна: цех")));
}

TEST_F(SingleInstance, ReleasedWhenTheHolderProcessEnds)
{
    int ready[2];
    // The child writes one byte to this pipe after it holds the title, and the parent blocks
    // reading it so that it checks only after the hold exists.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceGuard running(folder());
        running.hold("X");
        const char byte = 1;
        (void)::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    InstanceGuard newcomer(folder());
    EXPECT_TRUE(newcomer.isRunning("X"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(newcomer.isRunning("X"));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SingleInstance, OfCopiesStartedAtOnceWithOneTitleOneRuns)
{
    constexpr int kCopies = 3;
    // Each round uses its own title, so a hold left over from one round cannot decide the next.
    for (int round = 0; round < 100; ++round) {
        const std::string title = "X" + std::to_string(round);
        int go[2], results[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        pid_t copies[kCopies];
        for (pid_t& copy : copies) {
            copy = ::fork();
            ASSERT_GE(copy, 0);
            if (copy == 0) {
                ::close(go[1]);
                InstanceGuard guard(folder());
                char byte = 0;
                (void)::read(go[0], &byte, 1);   // all start when the pipe closes
                const char started = guard.claim(title) ? 'Y' : 'N';
                (void)::write(results[1], &started, 1);
                ::pause();
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        std::string started(kCopies, ' ');
        for (char& c : started) ASSERT_EQ(::read(results[0], &c, 1), 1);
        // Children are killed only after all three answers are read, so the winner still holds the
        // title while the others claim.
        for (const pid_t copy : copies) {
            ::kill(copy, SIGKILL);
            ::waitpid(copy, nullptr, 0);
        }
        ::close(results[0]);
        ::close(results[1]);
        EXPECT_EQ(std::count(started.begin(), started.end(), 'Y'), 1) << "round " << round << ": " << started;
    }
}

TEST_F(SingleInstance, SecondStartShowsTheNoticeAndEndsWithCode1)
{
    TempProgramFolder program;
    program.writeSettings(rus("[Глобальные]\r\nЗаголовок программы=Окна: офис\r\n"));
    InstanceGuard running(folder());
    running.hold(rus("Окна: офис"));

    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    // The answer is queued before runProgram, because the notice box appears while the program
    // starts.
    EXPECT_EQ(runProgram(program.path(), folder()), 1);
    EXPECT_EQ(boxes.log(), std::vector<std::string>{"Программа уже загружена ! |  Повторный запуск программы  | 0x2040"});
    EXPECT_EQ(boxes.shown()[0].kind, msgbox::Kind::Application);
    EXPECT_EQ(frmMain, nullptr);
    // The settings file is still there and not emptied by the refused start.
    EXPECT_FALSE(program.settingsBytes().empty());
}

TEST_F(SingleInstance, AFolderOthersMayChangeRefusesTheStart)
{
    TempProgramFolder program;
    // Mode 0777 gives group and others write access to the lock folder, which is the condition the
    // program refuses.
    ASSERT_EQ(::chmod(folder().c_str(), 0777), 0);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    EXPECT_EQ(runProgram(program.path(), folder()), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, rus("Ошибка"));
    EXPECT_EQ(utf8(boxes.shown()[0].text), "Программа не запущена: она не может проверить, не запущена ли уже ее копия. "
                                           "В папку «" + folder() + "» могут писать другие пользователи; снимите с нее "
                                           "право записи для группы и остальных (chmod go-w).");
    EXPECT_EQ(frmMain, nullptr);
}

} // namespace
