#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace run {

class RunSignals;

/// Starts `command` (the program, then its arguments) in a child with the launcher's signal mask
/// of before; `prepare` runs in the child first (its descriptors, its session). Its pid, or -1
/// when no child could be made. A program that cannot be run ends its child with status 127.
pid_t startChild(const std::vector<std::string>& command, const RunSignals& signals,
                 const std::function<void()>& prepare = {});

/// Holds a child at the start of its program until the launcher says whether it runs: started
/// with `startChild(command, signals, [&] { gate.passInChild(); })`, it runs its program once the
/// gate is opened, and ends without running anything once it is closed (the launcher's end
/// closes it too).
class StartGate {
public:
    StartGate();
    ~StartGate();
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;

    bool isMade() const { return m_writingEnd >= 0; }
    /// In the child: waits at the gate; ends the child when it is closed.
    void passInChild();
    void open();
    void close();

private:
    int m_readingEnd = -1;
    int m_writingEnd = -1;
};

/// The wait status of the child `pid` when it has ended (and collects it); nothing while it runs.
std::optional<int> endOf(pid_t pid);

/// The status a shell gives a command that ended with wait status `status`: its exit status, or
/// 128 + the number of the signal that ended it.
int shellStatus(int status);

/// What ended a child with wait status `status`, for a message: "exit status N" or "signal N".
std::string describeEnd(int status);

/// In a child: keeps `descriptor` open across exec.
void keepAcrossExec(int descriptor);

/// In a child: makes `from` the descriptor `to`, kept open across exec (`from` stays as it was).
void moveDescriptor(int from, int to);

} // namespace run
