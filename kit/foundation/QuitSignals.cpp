#include "kit/foundation/QuitSignals.h"

#include <QSocketNotifier>
#include <QtDebug>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace kit {

namespace {

// The handler may only write to the pipe; the event loop reads the other end.
int s_pipe[2] = {-1, -1};

/// How each handled signal was handled before, put back by the destructor.
std::map<int, struct sigaction>& previousActions() {
    static std::map<int, struct sigaction> actions;
    return actions;
}

void onQuitSignal(int signal) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool isIgnored(int signal) {
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void handleWith(int signal, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

QList<int> QuitSignals::signalsAsked() {
    return {SIGTERM, SIGINT, SIGHUP};
}

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (::pipe(s_pipe) != 0) {
        qWarning("kit: cannot watch for the signals that ask the application to quit");
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    for (const int end : s_pipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readRequests);

    for (const int signal : signalsAsked()) {
        if (isIgnored(signal)) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // A second SIGINT or SIGTERM before the event loop read the first ends the process; a
        // second SIGHUP is the same hang-up again.
        action.sa_flags = signal == SIGHUP ? SA_RESTART : SA_RESTART | SA_RESETHAND;
        struct sigaction previous = {};
        if (::sigaction(signal, &action, &previous) == 0) {
            previousActions()[signal] = previous;
            m_handled.append(signal);
        }
    }
}

QuitSignals::~QuitSignals() {
    if (!m_notifier) {
        return;
    }
    if (!m_requested) {
        for (const int signal : std::as_const(m_handled)) {
            ::sigaction(signal, &previousActions()[signal], nullptr);
        }
    }
    previousActions().clear();
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void QuitSignals::readRequests() {
    char byte = 0;
    int signal = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) {
        if (signal == 0) {
            signal = static_cast<unsigned char>(byte);
        }
    }
    if (signal == 0 || m_requested) {
        return;
    }
    m_requested = true;
    // Asked once: a later hang-up changes nothing, the next SIGINT or SIGTERM ends the process as
    // it would without this.
    for (const int handled : std::as_const(m_handled)) {
        handleWith(handled, handled == SIGHUP ? SIG_IGN : SIG_DFL, 0);
    }
    Q_EMIT quitRequested(signal);
}

} // namespace kit
