// A run of the program that a signal ends:
//     session_child FOLDER LOCKS [modal]
// starts the program on FOLDER (its database in FOLDER/Data) with the lock
// folder LOCKS ("-": the program's own, defaultLockFolder()), inserts the product type "session" in the run's transaction
// and prints "ready" once the event loop runs; with "modal" it then shows the
// about box modally. Message boxes are printed as "box: CAPTION: TEXT" (UTF-8)
// and answered OK. The exit code is the program's.

#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/okna_application.h"
#include "shell/program_start.h"

#include "text/cp1251.h"

#include <QTimer>

#include <cstdio>
#include <string>

namespace {

class PrintedBoxes final : public msgbox::Responder {
public:
    int respond(const msgbox::Request& request) override
    {
        std::printf("box: %s: %s\n", cp1251::toUtf8(request.caption).c_str(), cp1251::toUtf8(request.text).c_str());
        std::fflush(stdout);
        return IDOK;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const bool modal = argc > 3 && std::string(argv[3]) == "modal";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    OknaApplication app(argc, argv);
    PrintedBoxes boxes;
    msgbox::setResponder(&boxes);
    const std::string locks = std::string(argv[2]) == "-" ? defaultLockFolder() : argv[2];
    return runProgram(QString::fromLocal8Bit(argv[1]), locks, [modal](TfrmMain& mainWindow) {
        db::Query insert{mainWindow.IBDatabase, mainWindow.IBTransaction};
        insert.setSql("insert into typesizd (name) values ('session')");
        insert.exec();
        QTimer::singleShot(0, [modal] {
            std::puts("ready");
            std::fflush(stdout);
            if (modal) frmAbout->exec();
        });
    });
}
