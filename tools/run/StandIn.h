#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace run {

class RunSignals;

/// The booking-service stand-in of one run (orvanta-sim). It runs in a session of its own, out
/// of the terminal's reach: Ctrl-C and the terminal's hang-up are for the application, and the
/// launcher alone stops the stand-in, once, after the application. It keeps what it learns in
/// its state file, which it holds for itself while it runs, and its console in a file of the
/// run's naming; what it cannot save it says on its standard error too, the launcher's own. It
/// stops on its own, saving, when its lifeline (`Lifeline`) reaches its end: killed outright, the
/// run leaves no stand-in behind once the application has ended too.
class StandIn {
public:
    StandIn(std::string executable, std::string stateFile, std::string consoleFile);

    /// Starts it, watching the reading end `lifeline`; false when no process could be made.
    bool start(int lifeline, const RunSignals& signals);

    enum class Start { Listening, Failed, EndRequested };
    /// Waits until it tells the port it listens on (`port`). `Failed` when it ended first or did
    /// not tell in time (`said` holds what it wrote on its standard output before its console
    /// went to its file; why it ended it says on its standard error, the launcher's);
    /// `EndRequested` when a request to end the run came first (`request`: its signal).
    Start awaitPort(RunSignals& signals);

    int port() const { return m_port; }
    int request() const { return m_request; }
    const std::string& said() const { return m_said; }
    const std::string& consoleFile() const { return m_consoleFile; }

    /// Collects it when it has ended, saying so when it was not asked to (it died during the run);
    /// true once it has been collected.
    bool collectIfEnded();
    /// Its wait status when it ended during the run without being asked to stop.
    const std::optional<int>& unaskedEnd() const { return m_unaskedEnd; }
    /// Asks it to stop (SIGTERM) and waits for its end through any signal, so it has saved its
    /// state when this returns.
    void stop(RunSignals& signals);

private:
    std::string m_executable;
    std::string m_stateFile;
    std::string m_consoleFile;
    pid_t m_pid = -1;
    int m_announcement = -1;
    int m_port = 0;
    int m_request = 0;
    bool m_ended = false;
    bool m_stopping = false;
    std::optional<int> m_unaskedEnd;
    std::string m_said;
};

} // namespace run
