// The run command's stand-in: one per state file, and its console in a file the run names.
#include "RunCommand.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

using namespace runcommand;

class StandInOfTheRun : public RunCommandTest {};

// A second run on the state file of a run that is going on (from another terminal, or after the
// first run's script was killed and left its application and stand-in serving): its stand-in
// says which process holds the file and ends, writing nothing, and so does the second run, with
// a status that is not 0. The first run goes on with everything it learns kept, also what it
// learns after the second run ended.
TEST_F(StandInOfTheRun, ASecondRunOnTheSameStateFileSaysWhoHoldsItAndEnds) {
    TerminalRun first;
    first.startShowingItsStatus();
    if (HasFatalFailure()) {
        return;
    }
    const QString before = QStringLiteral("before.second.run@example.com");
    ASSERT_EQ(first.registerAccount(before), 200);
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return testsupport::readFile(first.stateFile()).contains(before.toUtf8()); }));
    const QByteArray console = testsupport::readFile(first.consoleFile());

    QProcess second;
    second.setProcessEnvironment(first.environment());
    second.setWorkingDirectory(sourceTree());
    second.start(QStringLiteral("scripts/run-built"),
                 {buildTree(), QStringLiteral("--device"), QStringLiteral("375x667")});
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second run went on";
    const QString said =
        QString::fromLocal8Bit(second.readAllStandardError() + second.readAllStandardOutput());
    EXPECT_NE(second.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("in use by the stand-in of process %1").arg(first.standIn())))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("did not start"))) << said.toStdString();
    EXPECT_EQ(testsupport::readFile(first.consoleFile()), console)
        << "the second run wrote the first one's console";

    const QString after = QStringLiteral("after.second.run@example.com");
    ASSERT_EQ(first.registerAccount(after), 200);
    ASSERT_EQ(::kill(-first.run(), SIGTERM), 0);
    EXPECT_EQ(first.statusShown(), std::optional<int>(0)) << first.terminal().shown().toStdString();
    first.expectStateHolds({before, after});
}

// What the stand-in says while the run goes on reaches the console file the run named as it
// started: here, that its state file was made read-only meanwhile, so what it learns stays in
// memory; once the file may be written again, the stand-in's last save keeps it.
TEST_F(StandInOfTheRun, TheStandInsConsoleGoesToTheFileTheRunNames) {
    TerminalRun run;
    run.startShowingItsStatus();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(testsupport::readFile(run.consoleFile()).contains("orvanta-sim listening on port"));
    ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(run.stateFile()); }));
    ASSERT_TRUE(QFile::setPermissions(run.stateFile(), QFile::ReadOwner));

    const QString email = QStringLiteral("read-only.state@example.com");
    ASSERT_EQ(run.registerAccount(email), 200);
    const QByteArray line = QFile::encodeName(run.stateFile()) + " is read-only";
    EXPECT_TRUE(testsupport::waitFor([&] { return testsupport::readFile(run.consoleFile()).contains(line); }))
        << testsupport::readFile(run.consoleFile()).toStdString();

    ASSERT_TRUE(QFile::setPermissions(run.stateFile(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_EQ(::kill(-run.run(), SIGTERM), 0);
    EXPECT_EQ(run.statusShown(), std::optional<int>(0)) << run.terminal().shown().toStdString();
    run.expectStateHolds({email});
}
