#pragma once
// The application object. Besides the guard each handler runs in, it catches
// whatever escapes the delivery of an event and gives it to the default error
// handler, so that no exception ends the program.

#include <QApplication>

class OknaApplication : public QApplication {
public:
    OknaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
