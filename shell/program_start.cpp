/*
 * Starts the program. It reads the title from settings.ini in the program folder, then refuses the
 * start if the single-instance guard cannot be set up or another copy holds the title. Otherwise
 * it builds the session-end signal handling, the main window and the about box, and runs Qt's
 * event loop.
 */
#include "shell/program_start.h"

#include "shell/about_box.h"
#include "shell/application_title.h"
#include "shell/instance_guard.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/session_signals.h"
#include "shell/text_boundary.h"

#include <QApplication>

#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace {

// The shell's dialog that lives for the run: made at its first use.
void createStartupDialogs(QWidget* mainWindow)
{
    frmAbout.MakeOnFirstUse(mainWindow);
}

} // namespace

std::string defaultLockFolder()
{
    // The folder is keyed by the effective user id, for example /tmp/okna-1000, so all of one
    // user's copies share one folder.
    return "/tmp/okna-" + std::to_string(::geteuid());
}

int runProgram(const QString& programFolder, const std::string& lockFolder,
               const std::function<void(TfrmMain&)>& addSubsystems)
{
    ProgramTitle = ReadProgramTitle(programFolder + QStringLiteral("/settings.ini"));
    setApplicationTitle(ru("Окна"));

    std::optional<InstanceGuard> guard;
    try {
        guard.emplace(lockFolder);
    } catch (const std::runtime_error& e) {
        ShowError(ru("Программа не запущена: она не может проверить, не запущена ли уже ее копия. ") + e.what());
        return 1;
    }
    if (!guard->claim(ProgramTitle)) {
        msgbox::appBox(ru("Программа уже загружена !"), ru(" Повторный запуск программы "),
                       MB_TASKMODAL | MB_ICONASTERISK | MB_OK);
        return 1;
    }

    SessionEndSignals sessionEnd;   // before the main window first connects to the database
    TfrmMain mainWindow(programFolder, &*guard);
    sessionEnd.onEnd([&mainWindow] { mainWindow.EndSession(); });
    if (addSubsystems) addSubsystems(mainWindow);
    createStartupDialogs(&mainWindow);
    mainWindow.show();
    const int exitCode = QApplication::exec();
    if (mainWindow.isVisible()) mainWindow.close();   // the session ended by a signal
    // Forgets the about box before mainWindow, its owner, is destroyed on return.
    frmAbout.Forget();
    return exitCode;
}
