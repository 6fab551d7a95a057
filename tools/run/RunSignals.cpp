/*
 * Blocks the launcher's end requests and SIGCHLD and reads them from a signalfd, so each one
 * arrives as data on a descriptor that poll can wait on together with others. The constructor
 * keeps the mask from before in m_before, which restoreInChild puts back between fork and exec.
 */
#include "RunSignals.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace run {

RunSignals::RunSignals() {
    // Children are waited for: SIGCHLD ignored (inherited so) would leave nothing to wait for.
    std::signal(SIGCHLD, SIG_DFL);
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGCHLD);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        struct sigaction before = {};
        // A request whose disposition cannot be read is still watched; only one that was inherited
        // as ignored is left out.
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_IGN) {
            sigaddset(&watched, signal);
        }
    }
    if (::sigprocmask(SIG_BLOCK, &watched, &m_before) != 0 ||
        (m_descriptor = ::signalfd(-1, &watched, SFD_CLOEXEC)) < 0) {
        std::perror("orvanta-run: cannot watch signals");
        std::exit(1);
    }
}

RunSignals::~RunSignals() {
    ::close(m_descriptor);
}

int RunSignals::next(std::chrono::milliseconds limit) {
    pollfd ready = {m_descriptor, POLLIN, 0};
    int count = 0;
    while ((count = ::poll(&ready, 1, static_cast<int>(limit.count()))) < 0 && errno == EINTR) {
    }
    // A timeout and a failed poll both give 0, the same as no signal.
    if (count <= 0) {
        return 0;
    }
    signalfd_siginfo info = {};
    if (::read(m_descriptor, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return 0;
    }
    return static_cast<int>(info.ssi_signo);
}

int RunSignals::waitingRequest() {
    for (int signal = next(std::chrono::milliseconds(0)); signal != 0;
         signal = next(std::chrono::milliseconds(0))) {
        if (asksToEnd(signal)) {
            return signal;
        }
    }
    return 0;
}

void RunSignals::restoreInChild() const {
    ::sigprocmask(SIG_SETMASK, &m_before, nullptr);
}

} // namespace run
