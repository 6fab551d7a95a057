// The run command in a terminal window that is closed: the shell of the terminal passes the
// hang-up on to the run, and the application and the stand-in both end cleanly, the change the
// stand-in answered last kept in its state file.
#include "VirtualDisplay.h"
#include "sim/Envelope.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// The checkout whose scripts are run (set for this test by the build).
QString sourceTree() {
    return qEnvironmentVariable("ORV_SOURCE_DIR");
}

/// The build tree these tests belong to, which holds the application and the stand-in.
QString buildTree() {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
}

/// The processes whose parent is `parent`, each with its command line.
std::vector<std::pair<pid_t, QByteArray>> childrenOf(pid_t parent) {
    std::vector<std::pair<pid_t, QByteArray>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (!isNumber) {
            continue;
        }
        // "pid (command) state ppid ...": the command may hold blanks and brackets of its own.
        const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> after = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after.at(1).toInt() == parent) {
            QByteArray commandLine = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
            children.emplace_back(pid, commandLine.replace('\0', ' '));
        }
    }
    return children;
}

/// The child of `parent` whose command line holds `name`, or 0.
pid_t childNamed(pid_t parent, const QByteArray& name) {
    for (const auto& [pid, commandLine] : childrenOf(parent)) {
        if (commandLine.contains(name)) {
            return pid;
        }
    }
    return 0;
}

bool isGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Waits for the end of `pid`, a child of this process; its wait status, or nothing when it is
/// not a child of this process or did not end in time.
std::optional<int> endOf(pid_t pid) {
    std::optional<int> status;
    testsupport::waitFor(
        [&] {
            int raw = 0;
            const pid_t ended = ::waitpid(pid, &raw, WNOHANG);
            if (ended == pid) {
                status = raw;
            }
            return ended != 0;
        },
        30000);
    return status;
}

/// A terminal window: an interactive shell on a pseudo-terminal of the test's own, with what it
/// shows read as it comes, closed as a terminal window is closed.
class Terminal {
public:
    /// Starts `bash` on the terminal in `folder`, with `environment`; false when it cannot.
    bool open(const QProcessEnvironment& environment, const QString& folder) {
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
        char bash[] = "bash", noRc[] = "--norc", noProfile[] = "--noprofile", interactive[] = "-i";
        char* argv[] = {bash, noRc, noProfile, interactive, nullptr};

        m_shell = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_shell == 0) {
            // Only what may run between fork and exec: the shell starts as a terminal starts it.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
                ::signal(signal, SIG_DFL);
            }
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

    ~Terminal() {
        close();
        if (m_shell > 0 && !isGone(m_shell)) {
            ::kill(m_shell, SIGKILL);
            ::waitpid(m_shell, nullptr, 0);
        }
    }

    void type(const QByteArray& line) {
        const QByteArray keys = line + '\n';
        ASSERT_EQ(::write(m_master, keys.constData(), static_cast<size_t>(keys.size())), keys.size());
    }

    /// Everything the terminal has shown so far.
    QByteArray shown() {
        char buffer[4096];
        ssize_t count = 0;
        while (m_master >= 0 && (count = ::read(m_master, buffer, sizeof buffer)) > 0) {
            m_shown.append(buffer, count);
        }
        return m_shown;
    }

    /// The window is closed: the terminal's side of the pseudo-terminal goes.
    void close() {
        if (m_master >= 0) {
            ::close(m_master);
            m_master = -1;
        }
    }

    pid_t shell() const { return m_shell; }

private:
    int m_master = -1;
    pid_t m_shell = -1;
    QByteArray m_shown;
};

/// While it lives, processes orphaned beneath this one become its children, so the test can
/// wait for the end of the run command after the terminal's shell has gone.
class ChildSubreaper {
public:
    ChildSubreaper() { m_set = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }
    ~ChildSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    bool isSet() const { return m_set; }

private:
    bool m_set = false;
};

/// Registers an account with `email` at the stand-in; the status of the answer.
int registerAccount(const QUrl& baseUrl, const QString& email) {
    QNetworkAccessManager manager;
    QUrl url = baseUrl.resolved(QUrl(QStringLiteral("user")));
    url.setQuery(QStringLiteral("apiKey=%1&deviceos=ios").arg(sim::Envelope().APIKeys().value(0)));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.post(
        request, QJsonDocument(QJsonObject{{QStringLiteral("Email"), email},
                                           {QStringLiteral("Password"), QStringLiteral("secret")}})
                     .toJson());
    testsupport::waitFor([&] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

} // namespace

// The terminal that runs the run command is closed while the application shows its window, just
// after the stand-in answered a change: the run command ends with the application's status 0,
// neither program is left, and the change is in the stand-in's state file, with nothing left
// beside it.
TEST(TerminalClosed, TheApplicationAndTheStandInEndCleanlyWithTheLastChangeKept) {
    if (!VirtualDisplay::isAvailable()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs the xvfb package)";
    }
    ASSERT_FALSE(sourceTree().isEmpty()) << "ORV_SOURCE_DIR names the checkout";
    ASSERT_TRUE(QFileInfo::exists(sourceTree() + QStringLiteral("/scripts/run-built")));
    ChildSubreaper subreaper;
    ASSERT_TRUE(subreaper.isSet());
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << display.error().toStdString();
    QTemporaryDir dataRoot;
    QTemporaryDir stateFolder;
    const QString statePath = stateFolder.filePath(QStringLiteral("state.json"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("ORVANTA_DATA_DIR"), dataRoot.path());
    environment.insert(QStringLiteral("ORV_SIM_STATE"), statePath);
    environment.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
    environment.insert(QStringLiteral("PS1"), QStringLiteral("$ "));
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "ORVANTA_PUSH_PORT", "ORV_DEVICE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    Terminal terminal;
    ASSERT_TRUE(terminal.open(environment, sourceTree()));
    terminal.type("scripts/run-built '" + buildTree().toLocal8Bit() + "' --device 375x667");

    // The stand-in says where it listens; the application shows its window and makes its store.
    static const QRegularExpression address(QStringLiteral("booking-service stand-in at (\\S+)"));
    QRegularExpressionMatch said;
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return (said = address.match(QString::fromLocal8Bit(terminal.shown()))).hasMatch(); }, 30000))
        << terminal.shown().toStdString();
    const pid_t run = childNamed(terminal.shell(), "run-built");
    ASSERT_NE(run, 0) << "the run command is the shell's child";
    pid_t application = 0;
    const pid_t standIn = childNamed(run, "orvanta-sim");
    ASSERT_NE(standIn, 0);
    const QString store = QDir(dataRoot.path()).filePath(QStringLiteral("Documents/OrvantaModel.sqlite"));
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            terminal.shown();
            application = application ? application : childNamed(run, "brisvane");
            return application && display.closableWindowOf(application) && QFileInfo::exists(store);
        },
        30000))
        << terminal.shown().toStdString();

    // A change answered, and at once the window of the terminal is closed.
    const QString email = QStringLiteral("closed.terminal@example.com");
    ASSERT_EQ(registerAccount(QUrl(said.captured(1)), email), 200);
    terminal.shown();
    terminal.close();

    ASSERT_TRUE(endOf(terminal.shell()).has_value()) << "the terminal's shell went on";
    const std::optional<int> runStatus = endOf(run);
    ASSERT_TRUE(runStatus.has_value()) << "the run command did not end, or ended before the shell";
    EXPECT_TRUE(WIFEXITED(*runStatus)) << "the run command ended by signal " << WTERMSIG(*runStatus);
    EXPECT_EQ(WEXITSTATUS(*runStatus), 0) << "the application's status";
    EXPECT_TRUE(isGone(application)) << "the application went on";
    EXPECT_TRUE(isGone(standIn)) << "the stand-in went on";

    const QJsonObject state = QJsonDocument::fromJson(testsupport::readFile(statePath)).object();
    EXPECT_TRUE(QJsonDocument(state).toJson().contains(email.toUtf8())) << "the last change was lost";
    EXPECT_EQ(QDir(stateFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("state.json")});
}
