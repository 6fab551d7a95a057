#pragma once

#include <sys/types.h>

namespace run {

/// The stand-in's lifeline, the launcher's side: a pipe whose reading end the stand-in watches
/// (`orvanta-sim --lifeline`), stopping as on SIGTERM, saving, once no process holds the writing
/// end any more. The launcher holds the writing end (close-on-exec: no program it starts gets
/// it). From before the application runs its program a keeper holds it too: a process forked from
/// the launcher that runs no program, holds nothing else and ends when the application has ended,
/// which it learns from a pidfd of the application (readable once it has ended). Killed outright, the
/// launcher leaves the stand-in serving the application as long as it runs, and no longer:
/// nothing the application starts (a browser opened through the desktop) holds the lifeline.
class Lifeline {
public:
    Lifeline();
    ~Lifeline();
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    /// Whether the pipe could be made.
    bool isMade() const { return m_writingEnd >= 0; }
    /// The reading end, for the stand-in (close-on-exec: it moves it to a descriptor of its own).
    int readingEnd() const { return m_readingEnd; }
    /// Once the stand-in has its reading end, the launcher's copy goes.
    void closeReadingEnd();

    /// Starts the keeper for `application`, a child of the launcher not collected yet. False
    /// (errno telling why) when it cannot: the launcher then holds the lifeline alone.
    bool keepWhileRunning(pid_t application);
    /// The application has ended: the launcher lets go of the writing end, and the keeper is ended
    /// and collected.
    void letGo();

private:
    int m_readingEnd = -1;
    int m_writingEnd = -1;
    pid_t m_keeper = -1;
};

} // namespace run
