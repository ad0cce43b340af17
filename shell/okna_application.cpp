#include "shell/okna_application.h"

#include "shell/error_handler.h"

OknaApplication::OknaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OknaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        return false;
    }
}
