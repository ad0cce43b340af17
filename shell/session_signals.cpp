/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call in the event loop through a self-pipe. The handler
 * only writes a byte to the pipe, a QSocketNotifier on the read end wakes the loop, and signalled
 * runs the routine. The pipe ends and the ignored flags are file-level globals shared by whichever
 * object exists.
 */
#include "shell/session_signals.h"

#include "db/database.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the handlers to the event loop; -1 while no object handles the signals.
int pipeIn = -1;
int pipeOut = -1;
// The signals ignored when the handling began.
std::array<bool, kSignals.size()> ignored{};

void handler(int signal)
{
    // errno is saved and restored because write may change it in the middle of the interrupted
    // code. On the nonblocking pipe, a write to a full pipe just fails, and a byte already waiting
    // still wakes the loop.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeIn, &byte, 1);
    errno = saved;
}

void takeSignals()
{
    if (pipeIn < 0) return;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        action.sa_handler = ignored[i] ? SIG_IGN : handler;
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

} // namespace

SessionEndSignals::SessionEndSignals(QObject* parent) : QObject(parent)
{
    int fds[2];
    // If the pipe cannot be made, pipeIn stays -1, takeSignals installs nothing and the signals
    // keep their earlier handling.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    pipeOut = fds[0];
    pipeIn = fds[1];
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction before {};
        ::sigaction(kSignals[i], nullptr, &before);
        ignored[i] = before.sa_handler == SIG_IGN;
    }
    notifier_ = new QSocketNotifier(pipeOut, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEndSignals::signalled);
    takeSignals();
    db::afterEngineStart(takeSignals);
}

SessionEndSignals::~SessionEndSignals()
{
    if (pipeIn < 0) return;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        action.sa_handler = ignored[i] ? SIG_IGN : SIG_DFL;
        ::sigaction(kSignals[i], &action, nullptr);
    }
    delete notifier_;
    ::close(pipeIn);
    ::close(pipeOut);
    pipeIn = pipeOut = -1;
}

void SessionEndSignals::signalled()
{
    unsigned char byte = 0;
    // Drains the pipe completely, so several signals that arrive together lead to a single call.
    while (::read(pipeOut, &byte, 1) == 1) {
    }
    if (ended_ || !onEnd_) return;
    ended_ = true;
    onEnd_();
}
