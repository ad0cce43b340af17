// The peer of the start benchmark: an empty Qt Widgets program, a main window
// of the size the demo installation gives the program's, ended at its first
// paint (bench/start_probe.h).

#include "start_probe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 720);
    installStartProbe([&window](QWidget* painted) { return painted == &window; },
                      [] { QCoreApplication::exit(0); });
    window.show();
    return QApplication::exec();
}
