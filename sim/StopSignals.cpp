#include "sim/StopSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int s_pipe[2] = {-1, -1};

// Whether a stop signal has been taken since the handlers were set.
volatile sig_atomic_t s_stopTaken = 0;

// The signals that ask the stand-in to stop.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The signals of a person who wants it to end now: after any first stop signal they end it at once.
constexpr int kEndAtOnceSignals[] = {SIGTERM, SIGINT};

void handleAs(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

void onStopSignal(int) {
    const int savedErrno = errno;
    s_stopTaken = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    // The first signal asks; a SIGINT or SIGTERM after it ends the process as it would have without
    // this. A hang-up stays handled: a closed terminal sends it more than once, and each one after
    // the first only asks again.
    for (const int signal : kEndAtOnceSignals) {
        handleAs(signal, SIG_DFL);
    }
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    if (::pipe(s_pipe) != 0) {
        qWarning("orvanta-sim: cannot watch for stop signals");
        return;
    }
    for (const int end : s_pipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(s_pipe[0], &byte, 1) == 1) {
        }
        Q_EMIT stopRequested();
    });
    s_stopTaken = 0;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    // While the handler runs the other stop signals wait, so one that follows the first is met
    // by what the first left behind.
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) {
        struct sigaction former = {};
        ::sigaction(signal, nullptr, &former);
        // Started under nohup, the stand-in outlives its terminal as asked.
        if (signal != SIGHUP || former.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

StopSignals::~StopSignals() {
    if (!m_notifier) {
        return;
    }
    for (const int signal : kStopSignals) {
        struct sigaction current = {};
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler != onStopSignal) {
            continue;
        }
        // Once asked to stop, the end goes on whatever hang-up comes late.
        handleAs(signal, signal == SIGHUP && s_stopTaken ? SIG_IGN : SIG_DFL);
    }
    delete m_notifier;
    const int ends[] = {s_pipe[0], s_pipe[1]};
    s_pipe[0] = s_pipe[1] = -1;
    for (const int end : ends) {
        ::close(end);
    }
}

} // namespace sim
