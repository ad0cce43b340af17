#pragma once
// The application object. Besides the guard each handler runs in, it catches
// whatever escapes the delivery of an event and gives it to the default error
// handler, so that no exception ends the program.
// It also gives every window the program's icon and shows Qt's own texts
// (file dialogs, context menus of the fields, the menus of the windows) in
// Russian, whatever the system's language: the program's interface is
// Russian throughout (without Qt's translation files they stay as Qt has
// them; the few they lack are supplied here). Dates and numbers take the
// Russian forms by default (what Qt formats by the environment's locale
// instead is shown otherwise: shell/file_dialog.h). Alt alone takes the
// keyboard to the menu bar, as on Windows.

#include <QApplication>
#include <QTranslator>

class OknaApplication : public QApplication {
public:
    OknaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};
