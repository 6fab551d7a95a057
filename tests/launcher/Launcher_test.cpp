// The run command (scripts/run-built) against the real launcher and stand-in, with a plain
// program in the application's place: the run ends when its application ends, at every moment of
// the launch, with its status, and the stand-in is stopped after it; a request to end reaches
// the application unless the run was started with it ignored, or ends the run without it when it
// came before the application was started; the stand-in goes with the application when the
// launcher was killed, and one that dies during the run is told of. The launcher the run command
// uses never holds a run for a test.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

/// An application that takes a request to end as the real one does: SIGHUP, SIGINT and SIGTERM
/// each end it with status 5, unless it was started with the signal ignored (a shell that starts
/// with a signal ignored keeps it ignored). It says when it is ready. (It sleeps in short steps:
/// the shell takes a trapped signal after each command, while one that comes as it starts a
/// command to `wait` for can be lost.)
const QStringList kTakesRequests{QStringLiteral("sh"), QStringLiteral("-c"),
                                 QStringLiteral("trap 'exit 5' HUP INT TERM; echo application ready; "
                                                "while :; do sleep 0.1; done")};

/// A process as /proc tells of it.
struct Process {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    char state = 0;
    QByteArray commandLine;
};

/// Every process of the machine.
std::vector<Process> processes() {
    std::vector<Process> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(entry));
        // "pid (command) state parent group ...": the command may hold blanks and brackets.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (!isNumber || fields.size() < 3 || fields.at(0).isEmpty()) {
            continue;
        }
        QByteArray commandLine = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(entry));
        all.push_back({pid, fields.at(1).toInt(), fields.at(2).toInt(), fields.at(0).at(0),
                       commandLine.replace('\0', ' ')});
    }
    return all;
}

/// The child of `parent` that runs the program `name` (its first argument's file name), or 0.
pid_t childRunning(pid_t parent, const QByteArray& name) {
    for (const Process& process : processes()) {
        const QByteArray program = process.commandLine.left(process.commandLine.indexOf(' '));
        if (process.parent == parent && program.mid(program.lastIndexOf('/') + 1) == name) {
            return process.pid;
        }
    }
    return 0;
}

/// The state /proc tells of `pid` ('R', 'S', 'T' when stopped, ...); 0 when there is no such process.
char stateOf(pid_t pid) {
    for (const Process& process : processes()) {
        if (process.pid == pid) {
            return process.state;
        }
    }
    return 0;
}

/// Whether `pid` runs (an orphan that ended may wait uncollected: it does not run).
bool isRunning(pid_t pid) {
    const char state = stateOf(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

/// What the descriptor `descriptor` of `pid` is ("pipe:[N]" for a pipe); empty when not known.
QByteArray descriptorOf(pid_t pid, const QByteArray& descriptor) {
    char target[256];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/fd/" + descriptor;
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, static_cast<int>(length)) : QByteArray();
}

/// Whether a process other than the stand-in `standIn` holds its lifeline (the pipe it reads at
/// its descriptor 3): while one does, it serves on.
bool lifelineHeld(pid_t standIn) {
    const QByteArray lifeline = descriptorOf(standIn, "3");
    if (!lifeline.startsWith("pipe:")) {
        return false;
    }
    for (const Process& process : processes()) {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.pid));
        for (const QString& descriptor :
             descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (process.pid != standIn && descriptorOf(process.pid, descriptor.toUtf8()) == lifeline) {
                return true;
            }
        }
    }
    return false;
}

/// The command lines of the processes of the process group `group` that run.
QByteArrayList runningIn(pid_t group) {
    QByteArrayList running;
    for (const Process& process : processes()) {
        if (process.group == group && process.state != 'Z' && process.state != 'X') {
            running.append(process.commandLine);
        }
    }
    return running;
}

/// Whether nothing of the process group `group` runs.
testing::AssertionResult nothingRunsIn(pid_t group) {
    const QByteArrayList running = runningIn(group);
    if (running.isEmpty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "left running: " << running.join(", ").toStdString();
}

QString built(const QString& path) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../") + path);
}

/// Which build of the launcher a run uses: the run command's own, or the tests' build, which
/// stops itself at the step of the run that ORV_RUN_TEST_STOP_AT names.
enum class Launcher { RunCommands, StopsAtSteps };

/// The run command in a process group of its own, as a terminal starts a command, from a build
/// tree that holds the built launcher (`launcher`) and stand-in and, as the application, a script
/// that runs the application options it is given (`application`); started with the signal
/// `ignored` ignored, when one is given, and with ORV_RUN_TEST_STOP_AT set to `stopAt`, when one
/// is given.
class LauncherRun {
public:
    explicit LauncherRun(const QStringList& application, int ignored = 0, const char* stopAt = nullptr,
                         Launcher launcher = Launcher::RunCommands) {
        const QDir tree(m_tree.path());
        for (const QString& folder :
             {QStringLiteral("tools/run"), QStringLiteral("sim"), QStringLiteral("app")}) {
            tree.mkpath(folder);
        }
        QFile::link(built(launcher == Launcher::RunCommands ? QStringLiteral("tools/run/orvanta-run")
                                                            : QStringLiteral("tools/run/orvanta-run-test")),
                    tree.filePath(QStringLiteral("tools/run/orvanta-run")));
        QFile::link(built(QStringLiteral("sim/orvanta-sim")),
                    tree.filePath(QStringLiteral("sim/orvanta-sim")));
        const QString runs = tree.filePath(QStringLiteral("app/brisvane"));
        testsupport::writeFile(runs, "#!/bin/sh\nexec \"$@\"\n");
        QFile::setPermissions(runs, QFile::ReadOwner | QFile::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        environment.insert(QStringLiteral("ORV_SIM_STATE"), m_folder.filePath(QStringLiteral("state.json")));
        if (stopAt != nullptr) {
            environment.insert(QStringLiteral("ORV_RUN_TEST_STOP_AT"), QString::fromLatin1(stopAt));
        }
        m_process.setProcessEnvironment(environment);
        m_process.setChildProcessModifier([ignored] {
            ::setpgid(0, 0);
            if (ignored != 0) {
                ::signal(ignored, SIG_IGN);
            }
        });
        m_process.start(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/scripts/run-built"),
                        QStringList{m_tree.path()} + application);
        m_process.waitForStarted();
        m_launcher = static_cast<pid_t>(m_process.processId());
    }
    ~LauncherRun() {
        // Whatever the run left (a killed launcher leaves its application) goes.
        if (m_launcher > 0 && !runningIn(m_launcher).isEmpty()) {
            ::kill(-m_launcher, SIGKILL);
        }
        m_process.waitForFinished();
    }
    /// Waits until the run says where the stand-in listens: the application is started next.
    bool standInListens() { return says("booking-service stand-in at"); }
    /// Waits until the application says it is ready.
    bool applicationReady() { return says("application ready"); }
    /// Waits until the launcher has stopped itself at the step it was given.
    bool launcherStopped() const {
        return testsupport::waitFor([&] { return stateOf(m_launcher) == 'T'; });
    }
    /// Waits until the run's standard error holds `text`.
    bool complains(const QByteArray& text) {
        return testsupport::waitFor([&] {
                   m_complaints += m_process.readAllStandardError();
                   return m_complaints.contains(text) || m_process.state() == QProcess::NotRunning;
               }) &&
               (m_complaints += m_process.readAllStandardError()).contains(text);
    }
    QByteArray complaints() { return m_complaints += m_process.readAllStandardError(); }
    /// Types a line at the run's input.
    void type(const QByteArray& line) { m_process.write(line + '\n'); }
    /// The launcher, whose pid is the run's process group.
    pid_t launcher() const { return m_launcher; }
    pid_t group() const { return launcher(); }
    /// Whether the run ended within `milliseconds`.
    bool endsWithin(int milliseconds) { return m_process.waitForFinished(milliseconds); }
    /// The run's status once it ended; -1 when it went on.
    int status() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.waitForFinished(20000);
        }
        if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return m_process.exitCode();
    }
    /// Whether the stand-in has stopped, having said so on its console (it saves first).
    bool standInStopped() const {
        return testsupport::readFile(m_folder.filePath(QStringLiteral("state.log")))
                   .contains("listening on port") &&
               QFileInfo::exists(m_folder.filePath(QStringLiteral("state.json"))) && holderGone();
    }

private:
    bool says(const QByteArray& text) {
        return testsupport::waitFor([&] {
                   m_said += m_process.readAllStandardOutput();
                   return m_said.contains(text) || m_process.state() == QProcess::NotRunning;
               }) &&
               (m_said += m_process.readAllStandardOutput()).contains(text);
    }
    /// No process holds the state file any more: a stand-in started on it now starts.
    bool holderGone() const {
        QProcess next;
        next.start(built(QStringLiteral("sim/orvanta-sim")),
                   {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"),
                    m_folder.filePath(QStringLiteral("state.json"))});
        QByteArray said;
        testsupport::waitFor([&] {
            said += next.readAllStandardOutput();
            return said.contains("listening on port") || next.state() == QProcess::NotRunning;
        });
        const bool listens = said.contains("listening on port");
        next.kill();
        next.waitForFinished();
        return listens;
    }

    QTemporaryDir m_tree;
    QTemporaryDir m_folder;
    QProcess m_process;
    pid_t m_launcher = 0;
    QByteArray m_said;
    QByteArray m_complaints;
};

} // namespace

// A hang-up to the run's process group (its terminal closed) as the application starts, at a
// moment anywhere in its first milliseconds: the application, which takes no hang-up, dies of it,
// and the run ends with its status, 129, having stopped the stand-in. Many tries, so the hang-up
// meets every step of the launch.
TEST(Launcher, AHangUpAsTheApplicationStartsEndsTheRunWithTheApplicationsStatus) {
    const int kTries = 30;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        SCOPED_TRACE(testing::Message() << "try " << attempt);
        LauncherRun run({QStringLiteral("sleep"), QStringLiteral("30")});
        ASSERT_TRUE(run.standInListens());
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
        ASSERT_EQ(::kill(-run.group(), SIGHUP), 0);
        ASSERT_EQ(run.status(), 128 + SIGHUP) << "the run did not end with its application";
        EXPECT_TRUE(run.standInStopped());
    }
}

// The application ends by itself: the run ends with its status, the stand-in stopped after it.
TEST(Launcher, TheRunEndsWithItsApplicationsStatus) {
    LauncherRun run({QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(run.standInListens());
    EXPECT_EQ(run.status(), 3);
    EXPECT_TRUE(run.standInStopped());
}

// A request to end the run started with it ignored (SIGHUP under nohup, then the terminal closed;
// SIGINT in a background command of a script, then Ctrl-C at the terminal) stays ignored: the
// run goes on. A SIGTERM then ends it cleanly: the application takes it and ends with its own
// status, the stand-in is stopped after it, and nothing of the run is left.
TEST(Launcher, ARequestTheRunWasStartedWithIgnoredLeavesItGoing) {
    const struct {
        const char* name;
        int signal;
    } cases[] = {
        {"SIGHUP ignored, the terminal closed", SIGHUP},
        {"SIGINT ignored, Ctrl-C", SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherRun run(kTakesRequests, c.signal);
        ASSERT_TRUE(run.applicationReady());

        ASSERT_EQ(::kill(-run.group(), c.signal), 0);
        if (run.endsWithin(1000)) {
            ADD_FAILURE() << "the run ended on a request it was started with ignored";
            continue;
        }

        ASSERT_EQ(::kill(-run.group(), SIGTERM), 0);
        EXPECT_EQ(run.status(), 5) << "not the application's status";
        EXPECT_TRUE(run.standInStopped());
        EXPECT_TRUE(nothingRunsIn(run.group()));
    }
}

// A request to end sent to the launcher alone (not to its process group) while the application
// runs is passed on to it, not dropped: the run ends with the application's status, the stand-in
// stopped after it, and nothing of the run is left.
TEST(Launcher, ARequestToTheLauncherAloneIsPassedOnToTheApplication) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        LauncherRun run(kTakesRequests);
        ASSERT_TRUE(run.applicationReady());

        ASSERT_EQ(::kill(run.launcher(), signal), 0);
        EXPECT_EQ(run.status(), 5) << "not the application's status";
        EXPECT_TRUE(run.standInStopped());
        EXPECT_TRUE(nothingRunsIn(run.group()));
    }
}

// A request to end that reaches the launcher before the application is started (held there by
// the tests' build of the launcher, then let go on) ends the run with 128 + N, the stand-in stopped:
// the application, which inherits no pending signal, never runs, and nothing of the run is left.
TEST(Launcher, ARequestBeforeTheApplicationIsStartedEndsTheRunWithoutIt) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        LauncherRun run(kTakesRequests, 0, "application-start", Launcher::StopsAtSteps);
        ASSERT_TRUE(run.launcherStopped());

        ASSERT_EQ(::kill(run.launcher(), signal), 0);
        ASSERT_EQ(::kill(run.launcher(), SIGCONT), 0);
        EXPECT_EQ(run.status(), 128 + signal);
        EXPECT_FALSE(run.applicationReady()) << "the application ran";
        EXPECT_TRUE(run.standInStopped());
        EXPECT_TRUE(nothingRunsIn(run.group()));
    }
}

// The launcher the run command uses stops at no step for a test, whatever the environment it is
// started with: with ORV_RUN_TEST_STOP_AT naming either step, the run goes on and ends with its
// application's status, the stand-in stopped after it.
TEST(Launcher, TheRunCommandsLauncherStopsAtNoStepForTests) {
    for (const char* step : {"application-start", "application-let-run"}) {
        SCOPED_TRACE(step);
        LauncherRun run({QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exit 3")}, 0, step);
        EXPECT_EQ(run.status(), 3) << "the run did not end (the launcher's state: '"
                                   << stateOf(run.launcher()) << "')";
        EXPECT_TRUE(run.standInStopped());
    }
}

// The launcher killed outright, then the application ends, having started a program that goes on
// (a browser opened through the desktop): the stand-in served the application while it ran, and
// stops within a second of its end, so the next run on the state file starts. So too when the
// launcher is killed at the moment it has let the application run.
TEST(Launcher, KilledOutrightTheStandInEndsWithTheApplicationNotWithWhatItStarted) {
    const struct {
        const char* name;
        const char* stopAt;
    } cases[] = {
        {"killed while the application runs", nullptr},
        {"killed as it lets the application run", "application-let-run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherRun run({QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("sleep 60 & echo application ready; exec sleep 30")},
                        0, c.stopAt, c.stopAt != nullptr ? Launcher::StopsAtSteps : Launcher::RunCommands);
        if (c.stopAt != nullptr) {
            ASSERT_TRUE(run.launcherStopped());
        }
        ASSERT_TRUE(run.applicationReady());
        pid_t application = 0;
        pid_t started = 0;
        ASSERT_TRUE(testsupport::waitFor([&] {
            application = childRunning(run.launcher(), "sleep");
            started = childRunning(application, "sleep");
            return application != 0 && started != 0;
        }));
        const pid_t standIn = childRunning(run.launcher(), "orvanta-sim");
        ASSERT_NE(standIn, 0);

        ASSERT_EQ(::kill(run.launcher(), SIGKILL), 0);
        ASSERT_TRUE(run.endsWithin(10000));
        EXPECT_TRUE(lifelineHeld(standIn))
            << "nothing holds the stand-in's lifeline while its application runs";
        EXPECT_FALSE(run.standInStopped()) << "the stand-in stopped while its application ran";

        ASSERT_EQ(::kill(application, SIGTERM), 0);
        ASSERT_TRUE(testsupport::waitFor([&] { return !isRunning(application); }));
        EXPECT_TRUE(testsupport::waitFor([&] { return !isRunning(standIn); }, 1000))
            << "the stand-in outlived its application";
        EXPECT_TRUE(run.standInStopped());
        EXPECT_TRUE(isRunning(started)) << "what the application started went with it";
    }
}

// The stand-in dies during the run: the run says so as it happens, waits for its application and
// ends with its status, saying so again.
TEST(Launcher, AStandInThatDiesDuringTheRunIsToldOfAsItDiesAndAsTheRunEnds) {
    LauncherRun run({QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("echo application ready; read line; exit 3")});
    ASSERT_TRUE(run.applicationReady());
    const pid_t standIn = childRunning(run.launcher(), "orvanta-sim");
    ASSERT_NE(standIn, 0);

    ASSERT_EQ(::kill(standIn, SIGKILL), 0);
    EXPECT_TRUE(run.complains("orvanta-run: the booking-service stand-in ended during the run (signal 9)"))
        << run.complaints().toStdString();

    run.type("end");
    EXPECT_EQ(run.status(), 3) << "not the application's status";
    EXPECT_TRUE(run.complaints().contains(
        "orvanta-run: the run went on without its booking-service stand-in, which had ended (signal 9)"))
        << run.complaints().toStdString();
}
