#include "StandIn.h"

#include "Children.h"
#include "RunSignals.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <unistd.h>

namespace run {

namespace {

/// How long the stand-in may take to tell its port (it reads its state file first).
constexpr std::chrono::seconds kStartLimit{30};

/// The descriptor the stand-in watches as its lifeline.
constexpr int kLifelineInChild = 3;

} // namespace

StandIn::StandIn(std::string executable, std::string stateFile, std::string consoleFile)
    : m_executable(std::move(executable)), m_stateFile(std::move(stateFile)),
      m_consoleFile(std::move(consoleFile)) {}

bool StandIn::start(int lifeline, const RunSignals& signals) {
    int announcement[2];
    if (::pipe2(announcement, O_CLOEXEC) != 0) {
        return false;
    }
    const std::vector<std::string> command{m_executable,  "--port",     "0",
                                           "--state",     m_stateFile,  "--console",
                                           m_consoleFile, "--lifeline", std::to_string(kLifelineInChild)};
    m_pid = startChild(command, signals, [&] {
        ::setsid();
        // The terminal's input stays with the application; when open already returns descriptor 0,
        // moveDescriptor only clears close-on-exec on it, and that descriptor must not be closed.
        const int nothing = ::open("/dev/null", O_RDONLY);
        moveDescriptor(nothing, STDIN_FILENO);
        if (nothing != STDIN_FILENO) {
            ::close(nothing);
        }
        // Its port, told on its standard output. Its standard error is the launcher's: why it
        // cannot start, and during the run what it cannot save, reach the run's terminal.
        moveDescriptor(announcement[1], STDOUT_FILENO);
        moveDescriptor(lifeline, kLifelineInChild);
    });
    ::close(announcement[1]);
    m_announcement = announcement[0];
    if (m_pid < 0) {
        ::close(m_announcement);
        m_announcement = -1;
        return false;
    }
    return true;
}

StandIn::Start StandIn::awaitPort(RunSignals& signals) {
    static const std::regex told("orvanta-sim listening on port ([0-9]+)\n");
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    Start outcome = Start::Failed;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready[] = {{m_announcement, POLLIN, 0}, {signals.descriptor(), POLLIN, 0}};
        // The time left is worked out again on each pass, so signals that are not requests never
        // stretch the 30-second limit; a passed deadline or a poll timeout ends the wait as
        // Failed.
        if (left.count() <= 0 || ::poll(ready, 2, static_cast<int>(left.count())) == 0) {
            m_said += "orvanta-run: the booking-service stand-in did not tell its port in time\n";
            break;
        }
        if (ready[1].revents != 0) {
            const int signal = signals.next(std::chrono::milliseconds(0));
            if (RunSignals::asksToEnd(signal)) {
                m_request = signal;
                outcome = Start::EndRequested;
                break;
            }
        }
        if (ready[0].revents != 0) {
            char buffer[4096];
            const ssize_t count = ::read(m_announcement, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            m_said.append(buffer, static_cast<size_t>(count));
            std::smatch port;
            // The whole text so far is searched each time, because the line can arrive split
            // across several reads.
            if (std::regex_search(m_said, port, told)) {
                m_port = std::stoi(port[1]);
                outcome = Start::Listening;
                break;
            }
        }
    }
    ::close(m_announcement);
    m_announcement = -1;
    return outcome;
}

bool StandIn::collectIfEnded() {
    if (m_ended || m_pid < 0) {
        return true;
    }
    const std::optional<int> status = endOf(m_pid);
    if (!status) {
        return false;
    }
    m_ended = true;
    // A nonzero m_port means it had been listening; an end before that, or one after stop, is not
    // reported here.
    if (!m_stopping && m_port != 0) {
        m_unaskedEnd = status;
        std::fprintf(stderr,
                     "orvanta-run: the booking-service stand-in ended during the run (%s); the application "
                     "goes on without it; its console: %s\n",
                     describeEnd(*status).c_str(), m_consoleFile.c_str());
    }
    return true;
}

void StandIn::stop(RunSignals& signals) {
    m_stopping = true;
    if (collectIfEnded()) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    // Whatever else comes meanwhile (a second hang-up, Ctrl-C), the run ends once it has saved.
    while (!collectIfEnded()) {
        // This waits for any signal, SIGCHLD included, and then loops to look again; requests read
        // here are dropped.
        signals.next();
    }
}

} // namespace run
