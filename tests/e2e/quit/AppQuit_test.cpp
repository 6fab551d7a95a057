// The application's own executable, closed as a desktop closes it: the window manager's close
// message to its window, on a virtual X server of the test's own.
#include "VirtualDisplay.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString applicationExecutable() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/brisvane"));
}

/// `brisvane` on the virtual display, against the stand-in, with a data folder of its own;
/// killed if a test leaves it running.
class RunningApplication {
public:
    RunningApplication(const VirtualDisplay& display, const sim::BookingService& service,
                       const QString& device) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("ORVANTA_DATA_DIR"), m_dataRoot.path());
        environment.insert(QStringLiteral("ORVANTA_API_URL"), service.baseUrl().toString());
        // The keychain file, not a secret service of the machine's session.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("ORVANTA_PUSH_PORT"));
        environment.remove(QStringLiteral("ORV_DEVICE"));
        m_process.setProcessEnvironment(environment);
        m_process.start(applicationExecutable(), {QStringLiteral("--device"), device});
    }

    ~RunningApplication() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QProcess& process() { return m_process; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QString storePath() const {
        return QDir(m_dataRoot.path()).filePath(QStringLiteral("Documents/OrvantaModel.sqlite"));
    }

private:
    QTemporaryDir m_dataRoot;
    QProcess m_process;
};

struct Moment {
    const char* name;
    const char* device;
    /// Whether the application has come to the moment of closing.
    std::function<bool(const RunningApplication&, const sim::BookingService&)> reached;
};

/// The launch is over: the store is made and the trips of the new account were asked for.
bool launchIsOver(const RunningApplication& application, const sim::BookingService& service) {
    const auto trips = service.lastRequest(QStringLiteral("GET"), QStringLiteral("booking"));
    return QFileInfo::exists(application.storePath()) && trips &&
           !trips->query.value(QStringLiteral("u")).isEmpty();
}

} // namespace

// However far the application got, closing its window ends it cleanly: what holds Qt's objects
// goes while Qt is still there, and the process exits with status 0.
TEST(AppQuit, ClosingTheWindowEndsTheApplicationCleanly) {
    if (!VirtualDisplay::isAvailable()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs the xvfb package)";
    }
    ASSERT_TRUE(QFileInfo::exists(applicationExecutable())) << "brisvane is built next to the tests";
    const QList<Moment> moments = {
        {"idle, after its launch", "375x667", launchIsOver},
        {"just after its store was made", "320x480",
         [](const RunningApplication& application, const sim::BookingService&) {
             return QFileInfo::exists(application.storePath());
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        VirtualDisplay display;
        ASSERT_TRUE(display.start()) << display.error().toStdString();
        sim::BookingService service;
        ASSERT_NE(service.listen(), 0);
        RunningApplication application(display, service, QString::fromLatin1(moment.device));

        std::optional<quint32> window;
        ASSERT_TRUE(testsupport::waitFor(
            [&] {
                window = display.closableWindowOf(application.process().processId());
                return window || !application.isRunning();
            },
            30000));
        ASSERT_TRUE(window) << "no window shown; the application said:\n"
                            << application.process().readAllStandardError().toStdString();
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return moment.reached(application, service) || !application.isRunning(); }, 30000));
        ASSERT_TRUE(application.isRunning()) << application.process().readAllStandardError().toStdString();

        ASSERT_TRUE(display.close(*window)) << "the window was gone before it was closed";
        ASSERT_TRUE(testsupport::waitFor([&] { return !application.isRunning(); }, 30000))
            << "the application went on after its window was closed";
        const QByteArray said = application.process().readAllStandardError();
        if (application.process().exitStatus() == QProcess::CrashExit) {
            ADD_FAILURE() << "ended by signal " << application.process().exitCode() << "; it said:\n"
                          << said.toStdString();
        } else {
            EXPECT_EQ(application.process().exitCode(), 0) << said.toStdString();
        }
    }
}
