/*
 * Drives the run script through a real pseudo-terminal and inspects the processes it starts
 * through /proc. Terminal forks an interactive bash on a pty. TerminalRun types scripts/run-built
 * into that shell, parses the service address and console path from the terminal's output, then
 * finds the orvanta-run, orvanta-sim and brisvane processes by following parent pids with
 * childNamed. stateOf, holdStopped and stopOnceItCatchesNoneOf read state letters and signal masks
 * so that tests can freeze a process at an exact moment. The ChildSubreaper must be set before
 * anything is launched, so that orphaned processes become this process's children, which endOf and
 * TerminalRun's destructor rely on when they call waitpid.
 */
#include "RunCommand.h"

#include "sim/Envelope.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace runcommand {

QString sourceTree() {
    // Empty when the variable is unset; RunCommandTest::SetUp fails the test in that case.
    return qEnvironmentVariable("ORV_SOURCE_DIR");
}

QString buildTree() {
    // Made absolute because it is typed into a shell whose working folder is the source tree.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
}

namespace {

/// The fields of /proc/<pid>/stat after the command: "state ppid ...". The command may hold
/// blanks and brackets of its own.
QList<QByteArray> statFields(pid_t pid) {
    const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name is in parentheses and may itself hold ')' or spaces, so the last ')' marks
    // its end. Skipping it and the following space leaves text such as "S 1234 ...", where field 0
    // is the state and field 1 the parent pid. A missing file gives an empty list.
    const qsizetype end = stat.lastIndexOf(')');
    return end < 0 ? QList<QByteArray>{} : stat.mid(end + 2).split(' ');
}

const QRegularExpression& statusLine() {
    // Static, so the pattern is compiled once. It captures the status that the echo appended by
    // showingItsStatus prints.
    static const QRegularExpression line(QStringLiteral("run ended with (\\d+)"));
    return line;
}

} // namespace

std::vector<std::pair<pid_t, QByteArray>> childrenOf(pid_t parent) {
    std::vector<std::pair<pid_t, QByteArray>> children;
    // Each numeric entry is a process. One that ends between the listing and the read yields empty
    // fields and fails the size check.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (!isNumber) {
            continue;
        }
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1 && fields.at(1).toInt() == parent) {
            QByteArray commandLine = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
            // cmdline separates arguments with NUL bytes, which become spaces here, so an argument
            // that holds a space can no longer be told apart from two arguments.
            children.emplace_back(pid, commandLine.replace('\0', ' '));
        }
    }
    return children;
}

pid_t childNamed(pid_t parent, const QByteArray& name) {
    for (const auto& [pid, commandLine] : childrenOf(parent)) {
        // The program is the last path part of the first argument: "/build/app/brisvane --device
        // x" gives "brisvane".
        const QByteArray program = commandLine.left(commandLine.indexOf(' '));
        if (program.mid(program.lastIndexOf('/') + 1) == name) {
            return pid;
        }
    }
    return 0;
}

bool isGone(pid_t pid) {
    // Signal 0 only tests existence. Only ESRCH counts as gone, so EPERM counts as still there. A
    // zombie that has not been collected still answers, so it is not gone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::optional<int> endOf(pid_t pid) {
    std::optional<int> status;
    testsupport::waitFor(
        [&] {
            int raw = 0;
            // WNOHANG keeps the 30000 ms limit: 0 means the process is still running, the pid
            // means it ended and was collected, and -1 (not a child, or already collected) ends
            // the wait with no status.
            const pid_t ended = ::waitpid(pid, &raw, WNOHANG);
            if (ended == pid) {
                status = raw;
            }
            return ended != 0;
        },
        30000);
    return status;
}

std::optional<ProcessState> stateOf(pid_t pid) {
    const QList<QByteArray> fields = statFields(pid);
    const QByteArray status = testsupport::readFile(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that is gone before or between the two reads leaves one of them empty and gives
    // nothing.
    if (fields.isEmpty() || fields.at(0).isEmpty() || status.isEmpty()) {
        return std::nullopt;
    }
    ProcessState state;
    state.state = fields.at(0).at(0);
    for (const QByteArray& line : status.split('\n')) {
        const quint64 mask = line.mid(line.indexOf(':') + 1).trimmed().toULongLong(nullptr, 16);
        // The values are hex masks. SigPnd holds signals pending for the thread and ShdPnd those
        // pending for the whole process, so both are merged. SigCgt lists the signals that have a
        // handler installed.
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) {
            state.pendingSignals |= mask;
        } else if (line.startsWith("SigCgt:")) {
            state.caughtSignals = mask;
        }
    }
    return state;
}

bool holdStopped(pid_t pid) {
    ::kill(pid, SIGSTOP);
    bool stopped = false;
    testsupport::waitFor([&] {
        const std::optional<ProcessState> state = stateOf(pid);
        stopped = state && state->state == 'T';
        return !state || state->state == 'Z' || stopped;
    });
    return stopped;
}

bool stopOnceItCatchesNoneOf(pid_t pid, std::initializer_list<int> signals) {
    // Read as fast as /proc answers: the end that follows the signal may take only milliseconds.
    QDeadlineTimer deadline(10000);
    for (;;) {
        const std::optional<ProcessState> state = stateOf(pid);
        if (!state || state->state == 'Z') {
            return false;
        }
        // Polling ends once none of the listed signals has its bit set in SigCgt; for {SIGHUP,
        // SIGINT, SIGTERM}, all three handlers must be gone.
        if (std::none_of(signals.begin(), signals.end(),
                         [&](int signal) { return state->catches(signal); })) {
            break;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the process kept a handler for a request to end";
            return false;
        }
    }
    // The process may still end between the last read and the SIGSTOP; holdStopped then returns
    // false and the caller tries again.
    return holdStopped(pid);
}

Terminal::~Terminal() {
    // Closing the master first hangs up the terminal of which the shell is session leader, before
    // the kill below.
    close();
    // m_shell is -1 before open or after a failed fork, so the kill is skipped then; a shell that
    // has already been collected counts as gone.
    if (m_shell > 0 && !isGone(m_shell)) {
        ::kill(m_shell, SIGKILL);
        ::waitpid(m_shell, nullptr, 0);
    }
}

bool Terminal::open(const QProcessEnvironment& environment, const QString& folder) {
    // Everything is built before the fork so the child only passes pointers to execve; envp points
    // into variables, which must outlive it.
    std::vector<QByteArray> variables;
    for (const QString& variable : environment.toStringList()) {
        variables.push_back(variable.toLocal8Bit());
    }
    std::vector<char*> envp;
    for (QByteArray& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const QByteArray workingFolder = folder.toLocal8Bit();
    // Writable arrays, because execve takes char*. --norc and --noprofile keep startup files from
    // changing the prompt or the environment, and -i makes the shell interactive, with job
    // control.
    char bash[] = "bash", noRc[] = "--norc", noProfile[] = "--noprofile", interactive[] = "-i";
    char* argv[] = {bash, noRc, noProfile, interactive, nullptr};

    // forkpty makes the child a session leader whose controlling terminal and standard streams are
    // the pty's slave side, and gives the parent the master side in m_master.
    m_shell = ::forkpty(&m_master, nullptr, nullptr, nullptr);
    if (m_shell == 0) {
        // Only what may run between fork and exec: the shell starts as a terminal starts it.
        sigset_t none;
        // A blocked mask or an ignored disposition inherited from the test process would survive
        // exec, so every signal is unblocked and the signals that end a process are reset.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            ::signal(signal, SIG_DFL);
        }
        // If chdir or execve fails, the child exits with 127, which the parent sees as a shell
        // that ends at once.
        if (::chdir(workingFolder.constData()) == 0) {
            ::execve("/bin/bash", argv, envp.data());
        }
        ::_exit(127);
    }
    if (m_shell < 0) {
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return true;
}

void Terminal::type(const QByteArray& line) {
    press(line + '\n');
}

void Terminal::press(const QByteArray& keys) {
    // A short or failed write (-1) fails the current test fatally.
    ASSERT_EQ(::write(m_master, keys.constData(), static_cast<size_t>(keys.size())), keys.size());
}

QByteArray Terminal::shown() {
    char buffer[4096];
    ssize_t count = 0;
    // Reads until read returns 0 or -1 (EAGAIN once drained, EIO once the slave side is gone).
    // Output read earlier stays in m_shown, so each call returns the whole transcript.
    while (m_master >= 0 && (count = ::read(m_master, buffer, sizeof buffer)) > 0) {
        m_shown.append(buffer, count);
    }
    return m_shown;
}

void Terminal::close() {
    if (m_master >= 0) {
        ::close(m_master);
        // Reset so that a second close, such as the destructor's, does nothing and shown() stops
        // reading.
        m_master = -1;
    }
}

ChildSubreaper::ChildSubreaper() {
    // Linux-specific. A failure leaves m_set false, which TerminalRun::launch asserts against.
    m_set = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

ChildSubreaper::~ChildSubreaper() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TerminalRun::~TerminalRun() {
    // What a failed test left running goes, and what became this process's child is collected.
    for (const pid_t pid : {m_application, m_run, m_standIn}) {
        if (pid > 0 && !isGone(pid)) {
            ::kill(pid, SIGCONT);
            ::kill(pid, SIGKILL);
        }
    }
    m_terminal.close();
    for (const pid_t pid : {m_application, m_run, m_standIn}) {
        // WNOHANG collects what has already ended without blocking teardown; a pid that is not
        // this process's child is left alone.
        if (pid > 0) {
            ::waitpid(pid, nullptr, WNOHANG);
        }
    }
}

QProcessEnvironment TerminalRun::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("ORVANTA_DATA_DIR"), m_dataRoot.path());
    environment.insert(QStringLiteral("ORV_SIM_STATE"), stateFile());
    // TERM=dumb and a plain "$ " prompt keep control sequences out of the transcript that launch
    // and statusShown match against.
    environment.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
    environment.insert(QStringLiteral("PS1"), QStringLiteral("$ "));
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "ORVANTA_PUSH_PORT", "ORV_DEVICE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

QString TerminalRun::stateFile() const {
    return m_stateFolder.filePath(QStringLiteral("state.json"));
}

QString TerminalRun::consoleFile() const {
    return m_stateFolder.filePath(QStringLiteral("state.log"));
}

void TerminalRun::launch(const QByteArray& then) {
    // Without the subreaper, processes orphaned by the run would not become this process's
    // children, and their ends could not be collected.
    ASSERT_TRUE(m_subreaper.isSet());
    ASSERT_TRUE(m_display.start()) << m_display.error().toStdString();
    ASSERT_TRUE(m_terminal.open(environment(), sourceTree()));
    // The build tree is single-quoted so that spaces in its path survive the shell. then follows
    // on the same line, so the shell runs it after the run command ends.
    m_terminal.type("scripts/run-built '" + buildTree().toLocal8Bit() + "' --device 375x667" + then);

    // The stand-in says where it listens, and the run where its console goes.
    static const QRegularExpression address(
        QStringLiteral("booking-service stand-in at (\\S+)\\s+its console: (\\S+)"));
    QRegularExpressionMatch said;
    // The whole transcript is matched on each poll, so the announcement is found however it was
    // split across reads.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return (said = address.match(QString::fromLocal8Bit(m_terminal.shown()))).hasMatch(); }, 30000))
        << m_terminal.shown().toStdString();
    m_standInUrl = QUrl(said.captured(1));
    EXPECT_EQ(said.captured(2), consoleFile());
    // Each lookup is a single snapshot taken after the announcement; only brisvane, which may
    // start later, is polled for.
    m_run = childNamed(m_terminal.shell(), "orvanta-run");
    ASSERT_NE(m_run, 0) << "the run command is the shell's child";
    m_standIn = childNamed(m_run, "orvanta-sim");
    ASSERT_NE(m_standIn, 0);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return (m_application = childNamed(m_run, "brisvane")) != 0; }, 30000))
        << m_terminal.shown().toStdString();
}

void TerminalRun::start(const QByteArray& then) {
    launch(then);
    // launch reports failure through fatal assertions, which return only from launch itself, so
    // the flag is checked here.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    // The application shows its window and makes its store.
    const QString store = QDir(m_dataRoot.path()).filePath(QStringLiteral("Documents/OrvantaModel.sqlite"));
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            // Drained on each poll so the transcript is current when the failure message prints
            // it.
            m_terminal.shown();
            return m_display.closableWindowOf(m_application) && QFileInfo::exists(store);
        },
        30000))
        << m_terminal.shown().toStdString();
}

QByteArray TerminalRun::showingItsStatus() {
    // After ';', $? is the run command's exit status, which statusLine later captures; for
    // example, "run ended with 130".
    return "; echo \"run ended with $?\"";
}

void TerminalRun::startShowingItsStatus() {
    start(showingItsStatus());
}

std::optional<int> TerminalRun::statusShown() {
    QRegularExpressionMatch shown;
    testsupport::waitFor(
        [&] { return (shown = statusLine().match(QString::fromLocal8Bit(m_terminal.shown()))).hasMatch(); },
        30000);
    // waitFor's own result is not needed: if the last match missed, there is no status.
    if (!shown.hasMatch()) {
        return std::nullopt;
    }
    return shown.captured(1).toInt();
}

int TerminalRun::registerAccount(const QString& email) const {
    QNetworkAccessManager manager;
    QUrl url = m_standInUrl.resolved(QUrl(QStringLiteral("user")));
    // The query carries the first API key from sim::Envelope and deviceos=ios.
    url.setQuery(QStringLiteral("apiKey=%1&deviceos=ios").arg(sim::Envelope().APIKeys().value(0)));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.post(
        request, QJsonDocument(QJsonObject{{QStringLiteral("Email"), email},
                                           {QStringLiteral("Password"), QStringLiteral("secret")}})
                     .toJson());
    testsupport::waitFor([&] { return reply->isFinished(); });
    // 0 when no HTTP status arrived, as on a connection error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

void TerminalRun::expectStateHolds(const QStringList& emails) const {
    const QJsonDocument state =
        QJsonDocument::fromJson(testsupport::readFile(m_stateFolder.filePath(QStringLiteral("state.json"))));
    EXPECT_TRUE(state.isObject()) << "no state file, or one that does not parse";
    for (const QString& email : emails) {
        // A substring check on the re-serialized JSON: the email only has to appear somewhere in
        // the state.
        EXPECT_TRUE(state.toJson().contains(email.toUtf8())) << email.toStdString() << " was lost";
    }
    // entryList sorts by name by default, which gives the expected order. Any other file, hidden
    // ones included, fails the check.
    EXPECT_EQ(QDir(m_stateFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("state.json"), QStringLiteral("state.log")}));
}

void TerminalRun::expectEndedWith(int status, const QStringList& emails) {
    // Checked first because it waits for the shell's echo, which comes only after the run command
    // has returned.
    EXPECT_EQ(statusShown(), std::optional<int>(status)) << m_terminal.shown().toStdString();
    // Collected by the run command before its end, not left to this process.
    EXPECT_TRUE(isGone(m_application)) << "the application went on after the run command";
    EXPECT_TRUE(isGone(m_standIn)) << "the stand-in went on after the run command";
    expectStateHolds(emails);
}

} // namespace runcommand

void RunCommandTest::SetUp() {
    if (!VirtualDisplay::isAvailable()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs the xvfb package)";
    }
    // A missing Xvfb skips the tests, but an unset checkout path or a missing run script fails
    // them.
    ASSERT_FALSE(runcommand::sourceTree().isEmpty()) << "ORV_SOURCE_DIR names the checkout";
    ASSERT_TRUE(QFileInfo::exists(runcommand::sourceTree() + QStringLiteral("/scripts/run-built")));
}
