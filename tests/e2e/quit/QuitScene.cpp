/*
 * Runs the application executable as a child QProcess on a virtual display, pointed by environment
 * variables at a sim::BookingService and a data folder, and drives it through a test.
 * Scene::launch starts the display, makes the service listen if its port is still 0, then
 * constructs RunningApplication. waitUntil polls for a closable window of the child's pid, then
 * for a caller's Reached predicate. expectCleanEnd waits for the exit and checks how it ended.
 * RunningApplication owns a temporary data folder only when none is given, and it kills a process
 * that is still running when it is destroyed.
 */
#include "QuitScene.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>

QString applicationExecutable() {
    // Resolved against the test executable's own folder, so the application is looked for in an
    // app folder beside the tests' folder in the build tree.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/brisvane"));
}

RunningApplication::RunningApplication(const VirtualDisplay& display, const sim::BookingService& service,
                                       const QString& device, const QString& dataRoot) {
    // An empty dataRoot makes a QTemporaryDir in m_ownDataRoot, which removes the folder when this
    // object goes; a given folder is left in place.
    if (dataRoot.isEmpty()) {
        m_dataRoot = m_ownDataRoot.emplace().path();
    } else {
        m_dataRoot = dataRoot;
    }
    // Starts from this process's environment so PATH and the like carry over, then sets the
    // display, xcb, the data folder and the service's base URL.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("ORVANTA_DATA_DIR"), m_dataRoot);
    environment.insert(QStringLiteral("ORVANTA_API_URL"), service.baseUrl().toString());
    // The keychain file, not a secret service of the machine's session.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // Removed so that values set in the shell that runs the tests do not reach the application.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("ORVANTA_PUSH_PORT"));
    environment.remove(QStringLiteral("ORV_DEVICE"));
    m_process.setProcessEnvironment(environment);
    // The signals it is sent start handled by default, whatever this test was started with
    // (a signal ignored then would stay ignored in the application).
    m_process.setChildProcessModifier([] {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            ::signal(signal, SIG_DFL);
        }
    });
    m_process.start(applicationExecutable(), {QStringLiteral("--device"), device});
}

RunningApplication::~RunningApplication() {
    // Killed, then waited for, so no child process outlives the object.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QByteArray RunningApplication::said() {
    // readAllStandardError returns only what arrived since the previous read, so it is appended to
    // m_said to keep the whole output.
    m_said += m_process.readAllStandardError();
    return m_said;
}

QString RunningApplication::inDataRoot(const QString& name) const {
    return QDir(m_dataRoot).filePath(name);
}

QString RunningApplication::storePath() const {
    return inDataRoot(QStringLiteral("Documents/OrvantaModel.sqlite"));
}

bool launchIsOver(const RunningApplication& application, const sim::BookingService& service) {
    const auto trips = service.lastRequest(QStringLiteral("GET"), QStringLiteral("booking"));
    // The launch counts as over only once the store file exists and the latest GET of booking
    // carried a non-empty u query item.
    return QFileInfo::exists(application.storePath()) && trips &&
           !trips->query.value(QStringLiteral("u")).isEmpty();
}

Scene::Scene(const QString& device, sim::BookingService* service)
    : m_device(device), m_service(service ? service : &m_ownService.emplace()) {}

void Scene::launch(const QString& dataRoot) {
    ASSERT_TRUE(m_display.start()) << m_display.error().toStdString();
    // A port of 0 means the service is not listening yet; listen must then return a nonzero port.
    if (m_service->port() == 0) {
        ASSERT_NE(m_service->listen(), 0);
    }
    m_application.emplace(m_display, *m_service, m_device, dataRoot);
}

void Scene::waitUntil(const Reached& reached) {
    // The first wait ends on a window or on the process's exit, so a crash at startup fails at
    // once with its standard error instead of waiting the full 30000 ms.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            m_window = m_display.closableWindowOf(m_application->process().processId());
            return m_window || !m_application->isRunning();
        },
        30000));
    ASSERT_TRUE(m_window) << "no window shown; the application said:\n"
                          << m_application->said().toStdString();
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return reached(*m_application, *m_service) || !m_application->isRunning(); }, 30000));
    ASSERT_TRUE(m_application->isRunning()) << m_application->said().toStdString();
}

void Scene::expectCleanEnd() {
    ASSERT_TRUE(testsupport::waitFor([&] { return !m_application->isRunning(); }, 30000))
        << "the application went on after it was asked to end";
    const std::string said = m_application->said().toStdString();
    // A crash exit fails the test outright; otherwise only exit status 0 passes.
    if (m_application->process().exitStatus() == QProcess::CrashExit) {
        ADD_FAILURE() << "ended by signal " << m_application->process().exitCode() << "; it said:\n" << said;
    } else {
        EXPECT_EQ(m_application->process().exitCode(), 0) << said;
    }
}
