// The run command (scripts/run-built) with something at the stand-in's console's place that is
// not a file of the stand-in's own: the run says why, in the stand-in's words, at once, and ends
// with 1, having touched nothing there. What the stand-in cannot save it says on the run's
// standard error too, besides its console. A run whose stand-in is refused names no console.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// What a path names, without following a link: its inode and its mode.
std::pair<ino_t, mode_t> entryAt(const QString& path) {
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {status.st_ino, status.st_mode};
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// A build tree that holds links to the built launcher and stand-in and, as the application, the
/// shell script `application` (by default one that ends at once with 0).
class BuildTree {
public:
    explicit BuildTree(const QByteArray& application = "#!/bin/sh\nexit 0\n") {
        const QDir tree(m_tree.path());
        const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        for (const QString& program :
             {QStringLiteral("tools/run/orvanta-run"), QStringLiteral("sim/orvanta-sim")}) {
            tree.mkpath(QFileInfo(program).path());
            QFile::link(built.filePath(program), tree.filePath(program));
        }
        tree.mkpath(QStringLiteral("app"));
        const QString script = tree.filePath(QStringLiteral("app/brisvane"));
        testsupport::writeFile(script, application);
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    }
    QString path() const { return m_tree.path(); }

private:
    QTemporaryDir m_tree;
};

/// Starts the run command from `tree` with the stand-in's state file at `state`, in a process
/// group of its own, as a terminal starts a command.
void startRun(QProcess& run, const BuildTree& tree, const QString& state) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    environment.insert(QStringLiteral("ORV_SIM_STATE"), state);
    run.setProcessEnvironment(environment);
    run.setChildProcessModifier([] { ::setpgid(0, 0); });
    run.start(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/scripts/run-built"), {tree.path()});
}

} // namespace

// A link to a file, a named pipe that no one reads and a folder, each where the stand-in's console
// goes ("<state file without .json>.log"): the run ends with 1 well before the launcher would give
// up waiting for the stand-in (30 s), saying what lies there, and leaves it as it was, the file a
// link leads to unwritten and no state file made.
TEST(StandInConsole, SomethingNotAFileOfTheStandInsOwnAtItsConsolesPlaceEndsTheRunSayingWhy) {
    const BuildTree tree;
    const QByteArray kKept = "kept as it was\n";
    const struct {
        const char* name;
        /// Makes what the case puts at `console`; `kept` names a file beside it.
        std::function<bool(const QString& console, const QString& kept)> make;
        const char* said;
    } cases[] = {
        {"a symbolic link to a file",
         [&](const QString& console, const QString& kept) {
             return testsupport::writeFile(kept, kKept) && QFile::link(kept, console);
         },
         "is a symbolic link"},
        {"a named pipe",
         [](const QString& console, const QString&) {
             return ::mkfifo(QFile::encodeName(console).constData(), 0600) == 0;
         },
         "is not a regular file"},
        {"a folder", [](const QString& console, const QString&) { return QDir().mkdir(console); },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString console = folder.filePath(QStringLiteral("state.log"));
        const QString kept = folder.filePath(QStringLiteral("kept.log"));
        ASSERT_TRUE(c.make(console, kept));
        const auto before = entryAt(console);
        const QStringList beside = entriesOf(folder.path());

        QProcess run;
        startRun(run, tree, folder.filePath(QStringLiteral("state.json")));
        const bool ended = run.waitForFinished(20000);
        if (!ended) {
            ::kill(-static_cast<pid_t>(run.processId()), SIGKILL);
            run.waitForFinished();
            // A stand-in waiting to open the pipe is let go, to end with its lifeline.
            ::close(::open(QFile::encodeName(console).constData(), O_RDONLY | O_NONBLOCK));
        }
        const QString said = QString::fromLocal8Bit(run.readAllStandardError() + run.readAllStandardOutput());
        EXPECT_TRUE(ended) << "the run waited for the stand-in: " << said.toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("console file %1 %2").arg(console, QLatin1String(c.said))))
            << said.toStdString();

        EXPECT_EQ(entryAt(console), before) << "what lies there is as it was";
        EXPECT_EQ(entriesOf(folder.path()), beside) << "nothing is made beside it, nor the state file";
        if (QFileInfo(console).isDir()) {
            EXPECT_TRUE(entriesOf(console).isEmpty()) << "nor in it";
        }
        if (QFile::exists(kept)) {
            EXPECT_EQ(testsupport::readFile(kept), kKept) << "the file the link leads to is not written";
        }
    }
}

// The stand-in's standard error is the run's: with its state file's folder moved away during the
// run (its console file in it), the run shows that the stand-in cannot write its state file and,
// as it ends, that the last changes are not saved.
TEST(StandInConsole, WhatTheStandInCannotSaveIsShownByTheRun) {
    // The application moves the folder away once the stand-in has made its file there, and ends.
    const BuildTree tree("#!/bin/sh\n"
                         "while [ ! -e \"$ORV_SIM_STATE\" ]; do sleep 0.05; done\n"
                         "folder=$(dirname \"$ORV_SIM_STATE\")\n"
                         "mv \"$folder\" \"$folder.gone\"\n");
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("run")));
    const QString state = folder.filePath(QStringLiteral("run/state.json"));

    QProcess run;
    startRun(run, tree, state);
    ASSERT_TRUE(run.waitForFinished(20000)) << "the run went on";
    const QString said = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("orvanta-sim: %1 cannot be written: the folder %2 does not exist")
                          .arg(state, folder.filePath(QStringLiteral("run")))))
        << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("orvanta-sim: the stand-in stops with its last changes not saved")))
        << said.toStdString();
}

// A second run on the state file of a run that goes on: its stand-in is refused before it opens a
// console, so the run says why in the stand-in's words and names no console (the one at the
// console's name is the first run's, which goes on untouched).
TEST(StandInConsole, ARunWhoseStandInIsRefusedAtStartNamesNoConsole) {
    // The application goes on until the test lets it end.
    const BuildTree tree("#!/bin/sh\n"
                         "while [ ! -e \"$ORV_SIM_STATE.end\" ]; do sleep 0.05; done\n");
    QTemporaryDir folder;
    const QString state = folder.filePath(QStringLiteral("state.json"));
    const QString console = folder.filePath(QStringLiteral("state.log"));
    QProcess first;
    startRun(first, tree, state);
    // Lets the first run's application end however the test ends.
    const std::unique_ptr<void, std::function<void(void*)>> letEnd(
        &first, [&](void*) { testsupport::writeFile(state + QStringLiteral(".end"), {}); });
    ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(state); })) << "the first run's first save";
    const QByteArray firstConsole = testsupport::readFile(console);

    QProcess second;
    startRun(second, tree, state);
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second run went on";
    const QString said =
        QString::fromLocal8Bit(second.readAllStandardError() + second.readAllStandardOutput());
    EXPECT_EQ(second.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("in use by the stand-in of process"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("did not start"))) << said.toStdString();
    EXPECT_FALSE(said.contains(console)) << said.toStdString();

    testsupport::writeFile(state + QStringLiteral(".end"), {});
    EXPECT_TRUE(first.waitForFinished(20000)) << "the first run went on";
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(testsupport::readFile(console).startsWith(firstConsole))
        << "the first run's console is its own";
}
