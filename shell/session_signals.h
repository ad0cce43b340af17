#pragma once
// The end of the desktop session by a signal: SIGTERM (logout, shutdown, a
// kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closed) end
// the program as the exit command does once its question is answered Yes.
// A signal that was ignored when the program started (nohup) stays ignored.
//
// The handlers only write the signal's number to a pipe; the event loop reads
// it and runs the routine given, once, for the first signal.
//
// Firebird's client installs its own handlers of SIGINT and SIGTERM at the
// first attempt to connect to a database, which shut every connection of the
// process down for good; the handlers are installed at once and installed
// again right after that attempt (db::afterEngineStart).

#include <QObject>

#include <functional>

class QSocketNotifier;

class SessionEndSignals : public QObject {
public:
    // One object at a time handles the signals.
    explicit SessionEndSignals(QObject* parent = nullptr);
    // Gives the signals back their default handling.
    ~SessionEndSignals() override;

    // What ending the session does; runs in the event loop.
    void onEnd(std::function<void()> routine) { onEnd_ = std::move(routine); }

private:
    void signalled();

    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> onEnd_;
    bool ended_ = false;
};
