#pragma once

#include <chrono>
#include <csignal>

namespace run {

/// The signals the launcher waits for, read one at a time instead of interrupting it: SIGHUP,
/// SIGINT and SIGTERM (requests to end the run) and SIGCHLD (a child ended). They are blocked
/// from the start, so none is lost between two waits. A request the launcher was started with
/// ignored (`nohup`: SIGHUP; a background command of a script: SIGINT) is left ignored and not
/// watched: a blocked signal is queued even when ignored, and the run would end on it. A child is
/// started with the mask the launcher had (`restoreInChild`), and with the dispositions it had,
/// since the launcher sets no handler: what it was started with ignored stays ignored in its
/// children.
class RunSignals {
public:
    RunSignals();
    ~RunSignals();
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

    /// The next signal, waiting for it up to `limit` (for ever when negative); 0 when none came.
    int next(std::chrono::milliseconds limit = std::chrono::milliseconds(-1));
    /// A request to end that is waiting already (0 when none): the signals waiting before it are
    /// read and passed over.
    int waitingRequest();
    /// The descriptor that becomes readable when a signal is waiting (for a wait on more than
    /// signals); `next(0ms)` reads it.
    int descriptor() const { return m_descriptor; }
    /// In a child between fork and exec: the signal mask the launcher started with.
    void restoreInChild() const;

    /// Whether `signal` asks the run to end.
    static bool asksToEnd(int signal) { return signal == SIGHUP || signal == SIGINT || signal == SIGTERM; }

private:
    int m_descriptor = -1;
    sigset_t m_before;
};

} // namespace run
