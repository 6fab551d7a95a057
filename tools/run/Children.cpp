/*
 * Starts children by fork and exec, holds them at a pipe until the launcher lets them run, and
 * turns wait statuses into shell statuses and messages. A StartGate is made before startChild so
 * that the child inherits its pipe; its passInChild goes in startChild's prepare step, after the
 * signal mask is restored and before exec.
 */
#include "Children.h"

#include "RunSignals.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace run {

pid_t startChild(const std::vector<std::string>& command, const RunSignals& signals,
                 const std::function<void()>& prepare) {
    // The pointers point into command's strings, which stay alive in the child because it leaves
    // only through exec or _exit.
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t child = ::fork();
    // A failed fork (-1) and the parent both return here; only the child, which gets 0, goes on.
    if (child != 0) {
        return child;
    }
    signals.restoreInChild();
    if (prepare) {
        prepare();
    }
    ::execvp(arguments.front(), arguments.data());
    std::fprintf(stderr, "orvanta-run: cannot run %s\n", arguments.front());
    ::_exit(127);
}

StartGate::StartGate() {
    int ends[2];
    // Close-on-exec keeps both ends out of any program a child runs; when pipe2 fails, both stay
    // -1 and isMade is false.
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        m_readingEnd = ends[0];
        m_writingEnd = ends[1];
    }
}

StartGate::~StartGate() {
    close();
    if (m_readingEnd >= 0) {
        ::close(m_readingEnd);
    }
}

void StartGate::passInChild() {
    ::close(m_writingEnd);
    char word = 0;
    ssize_t count = 0;
    while ((count = ::read(m_readingEnd, &word, 1)) < 0 && errno == EINTR) {
    }
    // Anything but the one byte ends the child with status 0 before its program runs: end-of-file
    // once every writing end has closed without a write, or a read error.
    if (count != 1) {
        ::_exit(0);
    }
}

void StartGate::open() {
    const char word = 1;
    while (::write(m_writingEnd, &word, 1) < 0 && errno == EINTR) {
    }
    close();
}

void StartGate::close() {
    if (m_writingEnd >= 0) {
        ::close(m_writingEnd);
        m_writingEnd = -1;
    }
}

std::optional<int> endOf(pid_t pid) {
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (ended != pid) {
        return std::nullopt;
    }
    return status;
}

int shellStatus(int status) {
    if (WIFSIGNALED(status)) {
        // For example, a child killed by SIGTERM (15) gives 143.
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

void keepAcrossExec(int descriptor) {
    ::fcntl(descriptor, F_SETFD, 0);
}

void moveDescriptor(int from, int to) {
    if (from == to) {
        keepAcrossExec(to);
    } else {
        ::dup2(from, to);
    }
}

} // namespace run
