#include "Lifeline.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace run {

namespace {

/// Closes every descriptor of this process but `one` and `other`.
void closeAllBut(int one, int other) {
    const unsigned low = static_cast<unsigned>(std::min(one, other));
    const unsigned high = static_cast<unsigned>(std::max(one, other));
    if (low > 0) {
        ::close_range(0, low - 1, 0);
    }
    if (high > low + 1) {
        ::close_range(low + 1, high - 1, 0);
    }
    ::close_range(high + 1, ~0U, 0);
}

} // namespace

Lifeline::Lifeline() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        m_readingEnd = ends[0];
        m_writingEnd = ends[1];
    }
}

Lifeline::~Lifeline() {
    closeReadingEnd();
    letGo();
}

void Lifeline::closeReadingEnd() {
    if (m_readingEnd >= 0) {
        ::close(m_readingEnd);
        m_readingEnd = -1;
    }
}

bool Lifeline::keepWhileRunning(pid_t application) {
    // Opened here, where the application cannot have been collected yet, so the pid is its own.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, application, 0));
    if (ended < 0) {
        return false;
    }
    m_keeper = ::fork();
    if (m_keeper == 0) {
        // It keeps the launcher's blocked signals: a request to the run's process group is not
        // for it.
        closeAllBut(ended, m_writingEnd);
        pollfd end = {ended, POLLIN, 0};
        while (::poll(&end, 1, -1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    const int forkError = errno;
    ::close(ended);
    errno = forkError;
    return m_keeper > 0;
}

void Lifeline::letGo() {
    if (m_writingEnd >= 0) {
        ::close(m_writingEnd);
        m_writingEnd = -1;
    }
    if (m_keeper > 0) {
        ::kill(m_keeper, SIGKILL);
        while (::waitpid(m_keeper, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_keeper = -1;
    }
}

} // namespace run
