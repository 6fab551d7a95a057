#include "sim/StopSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int s_pipe[2] = {-1, -1};

void onStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
}

// The signals that ask the stand-in to stop.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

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
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks; should the process not end, the next one ends it as before.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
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
        if (current.sa_handler == onStopSignal) {
            ::signal(signal, SIG_DFL);
        }
    }
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

} // namespace sim
