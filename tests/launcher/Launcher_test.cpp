// The run command (scripts/run-built) against the real launcher and stand-in, with a plain
// program in the application's place: the run ends when its application ends, at every moment of
// the launch, with its status, and the stand-in is stopped after it.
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
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

QString built(const QString& path) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../") + path);
}

/// The run command in a process group of its own, as a terminal starts a command, from a build
/// tree that holds the built launcher and stand-in and, as the application, a script that runs
/// the application options it is given (`application`).
class LauncherRun {
public:
    explicit LauncherRun(const QStringList& application) {
        const QDir tree(m_tree.path());
        for (const QString& folder :
             {QStringLiteral("tools/run"), QStringLiteral("sim"), QStringLiteral("app")}) {
            tree.mkpath(folder);
        }
        QFile::link(built(QStringLiteral("tools/run/orvanta-run")),
                    tree.filePath(QStringLiteral("tools/run/orvanta-run")));
        QFile::link(built(QStringLiteral("sim/orvanta-sim")),
                    tree.filePath(QStringLiteral("sim/orvanta-sim")));
        const QString runs = tree.filePath(QStringLiteral("app/brisvane"));
        testsupport::writeFile(runs, "#!/bin/sh\nexec \"$@\"\n");
        QFile::setPermissions(runs, QFile::ReadOwner | QFile::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        environment.insert(QStringLiteral("ORV_SIM_STATE"), m_folder.filePath(QStringLiteral("state.json")));
        m_process.setProcessEnvironment(environment);
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/scripts/run-built"),
                        QStringList{m_tree.path()} + application);
    }
    ~LauncherRun() {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(m_process.processId()), SIGKILL);
            m_process.waitForFinished();
        }
    }
    /// Waits until the run says where the stand-in listens: the application is started next.
    bool standInListens() {
        return testsupport::waitFor([&] {
                   m_said += m_process.readAllStandardOutput();
                   return m_said.contains("booking-service stand-in at") ||
                          m_process.state() == QProcess::NotRunning;
               }) &&
               m_said.contains("booking-service stand-in at");
    }
    pid_t group() const { return static_cast<pid_t>(m_process.processId()); }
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
    QByteArray m_said;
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
