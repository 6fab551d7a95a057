// The application's own executable, ended as a desktop ends it: the window manager's close
// message to its window, or a signal that asks it to end, on a virtual X server of the test's own.
#include "QuitScene.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

/// The items of a keychain file, as "service / account".
QSet<QString> keychainEntries(const QString& path) {
    QSet<QString> entries;
    const QJsonArray items = QJsonDocument::fromJson(testsupport::readFile(path))
                                 .object()
                                 .value(QStringLiteral("items"))
                                 .toArray();
    for (const QJsonValue& item : items) {
        entries.insert(item[QStringLiteral("service")].toString() + QStringLiteral(" / ") +
                       item[QStringLiteral("account")].toString());
    }
    return entries;
}

/// Makes the application's keychain file refuse every write from `refuse()` to `accept()`: the
/// file is swapped for a link to the data root, which the application never replaces (it would
/// take every stored file with it). The keychain read its file when it was made and does not
/// read it again.
class KeychainRefusal {
public:
    explicit KeychainRefusal(const RunningApplication& application)
        : m_path(application.inDataRoot(QStringLiteral("keychain.json"))),
          m_dataRoot(application.dataRoot()) {}

    void refuse() {
        if (m_refused) {
            return;
        }
        m_entriesBefore = keychainEntries(m_path);
        const QString link = m_path + QStringLiteral(".link");
        m_refused = QFile::link(m_dataRoot, link) && std::rename(qPrintable(link), qPrintable(m_path)) == 0;
    }
    bool accept() { return QFileInfo(m_path).isSymLink() && QFile::remove(m_path); }

    bool refused() const { return m_refused; }
    /// The items the file held when it began to refuse.
    QSet<QString> entriesBefore() const { return m_entriesBefore; }
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_dataRoot;
    QSet<QString> m_entriesBefore;
    bool m_refused = false;
};

} // namespace

class AppQuit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::isAvailable()) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs the xvfb package)";
        }
        ASSERT_TRUE(QFileInfo::exists(applicationExecutable())) << "brisvane is built next to the tests";
    }
};

// However far the application got, closing its window ends it cleanly: what holds Qt's objects
// goes while Qt is still there, and the process exits with status 0.
TEST_F(AppQuit, ClosingTheWindowEndsTheApplicationCleanly) {
    const struct {
        const char* name;
        const char* device;
        Reached reached;
    } moments[] = {
        {"idle, after its launch", "375x667", launchIsOver},
        {"just after its store was made", "320x480",
         [](const RunningApplication& application, const sim::BookingService&) {
             return QFileInfo::exists(application.storePath());
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        Scene scene(QString::fromLatin1(moment.device));
        scene.launch();
        if (HasFatalFailure()) {
            return;
        }
        scene.waitUntil(moment.reached);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(scene.display().close(scene.window())) << "the window was gone before it was closed";
        scene.expectCleanEnd();
    }
}

// A signal that asks the application to end (a logout, Ctrl-C at the run command, its terminal
// closed) ends it as closing its window does: the quit path runs, so a keychain change that was
// refused and kept for the session is offered again and stored, and the process exits with 0. A
// closed terminal sends its hang-up twice, a few milliseconds apart: still one clean end.
TEST_F(AppQuit, ASignalThatAsksItToEndEndsItAsClosingTheWindowDoes) {
    const struct {
        const char* name;
        int signal;
        int times;
        std::chrono::milliseconds apart;
    } cases[] = {
        {"SIGTERM (a logout)", SIGTERM, 1, {}},
        {"SIGINT (Ctrl-C at the run command)", SIGINT, 1, {}},
        {"SIGHUP (its terminal closed)", SIGHUP, 1, {}},
        {"SIGHUP twice, 5 ms apart (its terminal window closed)", SIGHUP, 2, std::chrono::milliseconds(5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(QStringLiteral("375x667"));
        scene.launch();
        if (HasFatalFailure()) {
            return;
        }
        // Once the keychain has its file (the device's and the new account's items), and before
        // the account is registered and its password stored, the file refuses writes. The
        // in-process stand-in takes requests only while this test runs the event loop.
        KeychainRefusal refusal(scene.application());
        QString account;
        QObject::connect(&scene.service(), &sim::BookingService::requestReceived, &scene.service(),
                         [&](const sim::Request& request) {
                             if (request.method == QLatin1String("POST") &&
                                 request.path == QLatin1String("user")) {
                                 account = request.jsonObject().value(QStringLiteral("Email")).toString();
                                 refusal.refuse();
                             }
                         });
        scene.waitUntil(launchIsOver);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(refusal.refused()) << "the account was never registered";
        ASSERT_FALSE(account.isEmpty());
        ASSERT_TRUE(scene.application().said().contains("kept for this session"))
            << "no keychain change was refused; the application said:\n"
            << scene.application().said().toStdString();

        // The keychain takes writes again, and the application is asked to end.
        ASSERT_TRUE(refusal.accept());
        for (int time = 0; time < c.times; ++time) {
            if (time > 0) {
                std::this_thread::sleep_for(c.apart);
            }
            ASSERT_EQ(::kill(static_cast<pid_t>(scene.application().process().processId()), c.signal), 0);
        }
        scene.expectCleanEnd();

        const QSet<QString> added = keychainEntries(refusal.path()) - refusal.entriesBefore();
        ASSERT_EQ(added.size(), 1) << "the kept change was not stored at the end";
        EXPECT_TRUE(added.begin()->endsWith(QStringLiteral(" / ") + account)) << added.begin()->toStdString();
        EXPECT_TRUE(scene.application().said().contains("kept for the session are stored now"))
            << scene.application().said().toStdString();
    }
}
