// The stand-in's console file (--console): only a regular file of its own is made afresh, and one
// with other names too is replaced, not emptied under them; whatever else lies at its place is
// left as it is, and the stand-in says why and does not start.
#include "PathEntries.h"
#include "SimProcess.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using simtest::entriesOf;
using simtest::entryAt;

QString inDataRoot(const QString& name) {
    return QDir(testsupport::dataRoot()).filePath(name);
}

} // namespace

// A link (to a file or to nothing), a named pipe (which no one reads: an open for writing would
// wait), a folder, another user's file or a read-only file at the console's place: the stand-in
// says so on its standard error in one line, at once, and ends with 1, having touched nothing
// there (nor made its state file). A file of its own there is made afresh. Another user's file is
// made with chown, which only the superuser may do.
TEST(OrvantaSimConsole, OnlyAFileOfItsOwnAtTheConsolesPlaceIsMadeAfresh) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kKept = "kept as it was\n";
    const auto keptFile = [&](const QString& path) { return testsupport::writeFile(path, kKept); };
    const char* const kNotRegular = "is not a regular file";
    const struct {
        const char* name;
        /// Makes what the case puts at `console`; `kept` names a file of the case's beside it.
        std::function<bool(const QString& console, const QString& kept)> make;
        /// What the stand-in says; null when it starts.
        const char* said;
    } cases[] = {
        {"a symbolic link to a file of its own",
         [&](const QString& console, const QString& kept) {
             return keptFile(kept) && QFile::link(kept, console);
         },
         "is a symbolic link"},
        {"a symbolic link to nothing",
         [](const QString& console, const QString& kept) { return QFile::link(kept, console); },
         "is a symbolic link"},
        {"a named pipe",
         [](const QString& console, const QString&) {
             return ::mkfifo(QFile::encodeName(console).constData(), 0600) == 0;
         },
         kNotRegular},
        {"a folder",
         [&](const QString& console, const QString&) {
             return QDir().mkdir(console) && keptFile(QDir(console).filePath(QStringLiteral("inside")));
         },
         kNotRegular},
        {"another user's file",
         [&](const QString& console, const QString&) {
             return simtest::makeAnotherUsersFile(console, kKept);
         },
         "belongs to another user"},
        {"a read-only file of its own",
         [&](const QString& console, const QString&) {
             return keptFile(console) && QFile::setPermissions(console, QFile::ReadOwner);
         },
         "is read-only"},
        {"a file of its own", [&](const QString& console, const QString&) { return keptFile(console); },
         nullptr},
    };
    QStringList leftOut;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString console = QDir(folder).filePath(QStringLiteral("state.log"));
        const QString kept = QDir(folder).filePath(QStringLiteral("kept.log"));
        if (!c.make(console, kept)) {
            leftOut.append(QString::fromLatin1(c.name));
            continue;
        }
        const simtest::Entry before = entryAt(console);
        const std::string beside = entriesOf(folder);
        const std::string inside = entriesOf(console);

        simtest::SimProcess sim;
        const bool started =
            sim.start({QStringLiteral("--state"), QDir(folder).filePath(QStringLiteral("state.json")),
                       QStringLiteral("--console"), console});
        if (!c.said) {
            ASSERT_TRUE(started) << sim.console().toStdString();
            ASSERT_TRUE(sim.stop(SIGTERM));
            EXPECT_EQ(entryAt(console), before) << "the same file";
            EXPECT_TRUE(testsupport::readFile(console).startsWith("orvanta-sim listening on port"))
                << testsupport::readFile(console).toStdString();
            continue;
        }
        EXPECT_FALSE(started) << "it started";
        EXPECT_EQ(sim.process().state(), QProcess::NotRunning) << "it waits";
        EXPECT_EQ(sim.process().exitCode(), 1);
        const QStringList said = sim.console().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(said.size(), 1) << sim.console().toStdString();
        EXPECT_TRUE(!said.isEmpty() && said.constFirst().contains(console) &&
                    said.constFirst().contains(QLatin1String(c.said)))
            << sim.console().toStdString();
        sim.process().kill();
        sim.process().waitForFinished();

        EXPECT_EQ(entryAt(console), before) << "what lies there is as it was";
        EXPECT_EQ(entriesOf(console), inside) << "and so is what a folder there holds";
        EXPECT_EQ(entriesOf(folder), beside) << "nothing is made beside it, nor the state file";
        if (QFile::exists(kept)) {
            EXPECT_EQ(testsupport::readFile(kept), kKept) << "the file a link leads to is not written";
        }
        if (S_ISREG(before.mode)) {
            EXPECT_EQ(testsupport::readFile(console), kKept) << "it is not written";
        }
    }
    if (!leftOut.isEmpty()) {
        GTEST_SKIP() << "another user's file cannot be made here (chown is the superuser's); left out: "
                     << leftOut.join(QStringLiteral("; ")).toStdString();
    }
}

// A console file of its own that has another name too (a hard link): a new file takes the
// console's name, and the file under the other name keeps what it held.
TEST(OrvantaSimConsole, AConsoleFileWithAnotherNameIsMadeAfreshLeavingTheOtherName) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kKept = "kept as it was\n";
    const QString folder = inDataRoot(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString console = QDir(folder).filePath(QStringLiteral("state.log"));
    const QString other = QDir(folder).filePath(QStringLiteral("other.log"));
    ASSERT_TRUE(testsupport::writeFile(other, kKept));
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(console).constData()), 0);
    const simtest::Entry before = entryAt(other);

    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), inDataRoot(QStringLiteral("state.json")),
                           QStringLiteral("--console"), console}))
        << sim.console().toStdString();
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entryAt(other), before) << "the other name names the same file";
    EXPECT_EQ(testsupport::readFile(other).toStdString(), kKept.toStdString()) << "as it was";
    const simtest::Entry made = entryAt(console);
    EXPECT_NE(made.inode, before.inode) << "the console is a file of its own";
    EXPECT_EQ(made.mode & 07777, 0600);
    EXPECT_TRUE(testsupport::readFile(console).startsWith("orvanta-sim listening on port"))
        << testsupport::readFile(console).toStdString();
    EXPECT_EQ(entriesOf(folder), "other.log state.log") << "nothing is left beside them";
}
