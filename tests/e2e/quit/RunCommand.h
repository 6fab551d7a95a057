#pragma once

#include "VirtualDisplay.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace runcommand {

/// The checkout whose scripts are run (set for these tests by the build).
QString sourceTree();
/// The build tree these tests belong to, which holds the application and the stand-in.
QString buildTree();

/// The processes whose parent is `parent`, each with its command line.
std::vector<std::pair<pid_t, QByteArray>> childrenOf(pid_t parent);

/// The child of `parent` that runs the program `name` (its first argument's file name: the
/// launcher's keeper, which runs no program of its own, holds the others' names among its
/// arguments), or 0.
pid_t childNamed(pid_t parent, const QByteArray& name);

bool isGone(pid_t pid);

/// Waits for the end of `pid`, a child of this process; its wait status, or nothing when it is
/// not a child of this process or did not end in time.
std::optional<int> endOf(pid_t pid);

/// What /proc says of a process: its state letter ('S' asleep, 'T' stopped, ...), the signals
/// pending for it and those it has a handler for (bit masks: signal n is bit n - 1).
struct ProcessState {
    char state = 0;
    quint64 pendingSignals = 0;
    quint64 caughtSignals = 0;
    bool hasPending(int signal) const { return (pendingSignals >> (signal - 1)) & 1; }
    bool catches(int signal) const { return (caughtSignals >> (signal - 1)) & 1; }
};
/// Nothing when the process is gone.
std::optional<ProcessState> stateOf(pid_t pid);

/// Stops `pid` (SIGSTOP) and waits until it is stopped; false when it ended first.
bool holdStopped(pid_t pid);

/// Stops `pid` the moment it has a handler for none of `signals` (it took a request to end, and
/// its handlers went as it read it), and waits until it is stopped; false when it ended first
/// (and a failure when it keeps a handler).
bool stopOnceItCatchesNoneOf(pid_t pid, std::initializer_list<int> signals);

/// A terminal window: an interactive shell on a pseudo-terminal of the test's own, with what it
/// shows read as it comes, closed as a terminal window is closed.
class Terminal {
public:
    ~Terminal();
    /// Starts `bash` on the terminal in `folder`, with `environment`; false when it cannot.
    bool open(const QProcessEnvironment& environment, const QString& folder);
    /// Types `line` and Return.
    void type(const QByteArray& line);
    /// Presses the keys `keys` ("\x03": Ctrl-C).
    void press(const QByteArray& keys);
    /// Everything the terminal has shown so far.
    QByteArray shown();
    /// The window is closed: the terminal's side of the pseudo-terminal goes.
    void close();
    pid_t shell() const { return m_shell; }

private:
    int m_master = -1;
    pid_t m_shell = -1;
    QByteArray m_shown;
};

/// While it lives, processes orphaned beneath this one become its children, so the test can
/// wait for the end of those whose parent went first.
class ChildSubreaper {
public:
    ChildSubreaper();
    ~ChildSubreaper();
    bool isSet() const { return m_set; }

private:
    bool m_set = false;
};

/// The run command (`scripts/run-built` of the checkout, against the build tree of these tests)
/// typed into a terminal on a virtual display of its own, with the stand-in's state file in a
/// folder of its own. Whatever it started is killed when it goes.
class TerminalRun {
public:
    ~TerminalRun();

    /// What the run command is run with: the virtual display (once launched), the application's
    /// data root and the stand-in's state file.
    QProcessEnvironment environment() const;

    /// Types the run command (with `then` after it on the same line), and waits until it says
    /// where the stand-in listens and where its console goes, and has started the application;
    /// the test fails fatally when it does not come that far.
    void launch(const QByteArray& then = {});

    /// Launches the run command as `launch` does, and waits until the application shows its window
    /// and has made its store; the test fails fatally when it does not come that far.
    void start(const QByteArray& then = {});

    /// What follows the run command to have the shell show its status once it ends.
    static QByteArray showingItsStatus();
    /// Types the run command followed by a line the shell shows with its status once it ends.
    void startShowingItsStatus();
    /// The run command's status as the shell showed it (waiting for it); nothing when it did not.
    std::optional<int> statusShown();

    /// Registers an account with `email` at the stand-in; the status of the answer.
    int registerAccount(const QString& email) const;
    /// Expects the stand-in's state file to hold an account for each of `emails`, with nothing
    /// but the stand-in's console left beside it.
    void expectStateHolds(const QStringList& emails) const;
    /// Expects the run command to have ended with `status` (as the shell showed it), having collected
    /// the application and the stand-in, and the stand-in's state to hold `emails`.
    void expectEndedWith(int status, const QStringList& emails);

    /// The stand-in's state file, and the file its console goes to, which the run names.
    QString stateFile() const;
    QString consoleFile() const;

    pid_t run() const { return m_run; }
    pid_t application() const { return m_application; }
    pid_t standIn() const { return m_standIn; }
    QUrl standInUrl() const { return m_standInUrl; }
    Terminal& terminal() { return m_terminal; }
    VirtualDisplay& display() { return m_display; }

private:
    ChildSubreaper m_subreaper;
    VirtualDisplay m_display;
    QTemporaryDir m_dataRoot;
    QTemporaryDir m_stateFolder;
    Terminal m_terminal;
    pid_t m_run = 0;
    pid_t m_application = 0;
    pid_t m_standIn = 0;
    QUrl m_standInUrl;
};

} // namespace runcommand

/// Tests of the run command: skipped where Xvfb is missing, failed where the checkout is not
/// known.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override;
};
