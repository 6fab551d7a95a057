// The stand-in run as scripts/run runs it, with a state file: a path that is not a file of its
// own (at start or at any later save) is left as it is, a link is written through, a path changed
// while it saves is written only as it was judged, a path that comes to lead to another place
// during a run is written there unless another stand-in holds it (and a state file there that the
// run did not write is kept aside), what a save cannot write is said on the run's terminal once
// per reason, one stand-in holds a file however its path is spelled, and what it answered is in
// the file when it is asked to stop, also by a hang-up that comes twice.
#include "PathEntries.h"
#include "SimClient.h"
#include "SimProcess.h"

#include "sim/Envelope.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using simtest::entriesOf;
using simtest::Entry;
using simtest::entryAt;

const QByteArray kEmptyState = R"({"Version": 1, "Accounts": [], "Orders": []})";

QString inDataRoot(const QString& name) {
    return QDir(testsupport::dataRoot()).filePath(name);
}

/// Registers an account with `email`; the status of the answer.
int registerAccount(const QUrl& baseUrl, const QString& email) {
    simtest::HttpClient client(baseUrl);
    return client
        .exchange("POST", "user",
                  QJsonDocument(QJsonObject{{"Email", email}, {"Password", "secret"}}).toJson(),
                  {{"Content-Type", "application/json"}})
        .status;
}

/// Registers an account with `email` and sends each of `stopSignals`, `gap` apart, the moment the
/// answer's head has arrived (reading without pauses, so the first follows the answer within a
/// fraction of a millisecond); the answer's status.
int registerAccountThenSignal(simtest::SimProcess& sim, const QString& email,
                              std::initializer_list<int> stopSignals, std::chrono::microseconds gap = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(sim.baseUrl().port()));
    if (!socket.waitForConnected(5000)) {
        return 0;
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"Email", email}, {"Password", "secret"}}).toJson();
    socket.write("POST /user?apiKey=" + sim::Envelope().APIKeys().value(0).toUtf8() +
                 "&deviceos=ios HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 "Content-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray received;
    while (!received.contains("\r\n\r\n") && socket.waitForReadyRead(5000)) {
        received += socket.readAll();
    }
    const pid_t process = static_cast<pid_t>(sim.process().processId());
    bool first = true;
    for (const int signal : stopSignals) {
        // The real time between the signals, as a terminal's two hang-ups come (no clock of the
        // test's to drive).
        if (!first && gap.count() > 0) {
            std::this_thread::sleep_for(gap);
        }
        first = false;
        ::kill(process, signal);
    }
    return simtest::rawStatus(received);
}

/// The e-mail addresses of the accounts a state file holds.
QStringList accountsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList emails;
    for (const QJsonValue& account :
         QJsonDocument::fromJson(file.readAll()).object().value("Accounts").toArray()) {
        emails.append(account.toObject().value("Email").toString());
    }
    return emails;
}

/// The console lines that name `path`.
QStringList linesNaming(const QString& console, const QString& path) {
    return console.split(QLatin1Char('\n')).filter(path);
}

/// The console names `path` on one line, which says `why` and that the stand-in keeps what it
/// learns in memory only.
/// A run over `path` that registers an account and is stopped as the run script stops it.
void serveOneAccountOver(simtest::SimProcess& sim, const QString& path) {
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), path})) << sim.console().toStdString();
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200)
        << "it serves, keeping what it learns in memory";
    ASSERT_TRUE(sim.stop(SIGTERM));
}

void expectOneLineKeepingInMemory(const QString& console, const QString& path, const char* why) {
    const QStringList lines = linesNaming(console, path);
    ASSERT_EQ(lines.size(), 1) << console.toStdString();
    EXPECT_TRUE(lines.constFirst().contains(QLatin1String(why)) && lines.constFirst().contains("memory only"))
        << lines.constFirst().toStdString();
}

/// Flips `path` in a thread of its own, as fast as it can, between the file that lies there and
/// a symbolic link to `target` (each flip a rename, as another program swaps a file in), until it
/// is stopped; the file (or what replaced it there since) lies at the path again then.
class PathFlipper {
public:
    PathFlipper(const QString& path, const QString& target)
        : m_path(QFile::encodeName(path)), m_target(QFile::encodeName(target)),
          m_thread([this] { flipUntilStopped(); }) {}
    ~PathFlipper() { stop(); }
    /// Stops flipping; how many times the link lay at the path.
    int stop() {
        m_stopped = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_flips;
    }
    /// The step that failed and why; empty when none did.
    std::string failure() const { return m_failure; }

private:
    void flipUntilStopped() {
        const QByteArray link = m_path + ".link";
        const QByteArray kept = m_path + ".kept";
        while (!m_stopped) {
            // The file is kept under a second name while the link lies at the path; a file that a
            // save renames over the path meanwhile is gone before it has that name (ENOENT).
            if (::link(m_path.constData(), kept.constData()) != 0) {
                if (errno == ENOENT) {
                    continue;
                }
                step("link", -1);
                return;
            }
            if (!step("symlink", ::symlink(m_target.constData(), link.constData())) ||
                !step("rename the link", ::rename(link.constData(), m_path.constData()))) {
                return;
            }
            ++m_flips;
            if (!step("rename the file back", ::rename(kept.constData(), m_path.constData()))) {
                return;
            }
        }
    }
    bool step(const char* name, int result) {
        if (result != 0) {
            m_failure = std::string(name) + ": " + std::strerror(errno);
        }
        return result == 0;
    }

    const QByteArray m_path;
    const QByteArray m_target;
    std::atomic<bool> m_stopped = false;
    std::atomic<int> m_flips = 0;
    /// Written by the flipping thread only, read after it ended.
    std::string m_failure;
    std::thread m_thread;
};

/// Swaps in at `path` a link to `target`, as another program replaces a file.
bool swapInLink(const QString& path, const QString& target) {
    const QString swap = path + QStringLiteral(".swap");
    return QFile::link(target, swap) &&
           ::rename(QFile::encodeName(swap).constData(), QFile::encodeName(path).constData()) == 0;
}

/// "run" and "elsewhere", folders of the data root, and "via", a link to "run" there, on the way of
/// the state path "via/state.json".
struct ViaLink {
    QString run = inDataRoot(QStringLiteral("run"));
    QString elsewhere = inDataRoot(QStringLiteral("elsewhere"));
    QString path = inDataRoot(QStringLiteral("via/state.json"));

    bool make() const {
        return QDir().mkdir(run) && QDir().mkdir(elsewhere) &&
               QFile::link(QStringLiteral("run"), inDataRoot(QStringLiteral("via")));
    }
    /// Points "via" at `folder` (`run` or `elsewhere`).
    bool pointAt(const QString& folder) const {
        return swapInLink(inDataRoot(QStringLiteral("via")), QFileInfo(folder).fileName());
    }
};

/// What a second stand-in started on `path` says on its standard error as it ends; a failure
/// when it went on instead.
QString secondStandInSays(const QString& path) {
    QProcess second;
    second.start(simtest::SimProcess::executable(),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), path});
    if (!second.waitForFinished(30000)) {
        second.kill();
        second.waitForFinished();
        ADD_FAILURE() << "the second stand-in went on";
    }
    return QString::fromLocal8Bit(second.readAllStandardError());
}

/// Whether a user other than the owner may reach `path`: it and every folder above it are open
/// to others.
bool reachableByOthers(const QString& path) {
    for (QString at = QFileInfo(path).absoluteFilePath();; at = QFileInfo(at).path()) {
        struct stat status = {};
        if (::stat(QFile::encodeName(at).constData(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (at == QStringLiteral("/")) {
            return true;
        }
    }
}

/// The user the stand-in runs as where the tester is the superuser, who may write and read any
/// file.
constexpr uid_t kNobody = 65534;

/// The child setup that starts the stand-in as a user the modes of files and folders apply to:
/// run by the superuser, as the user "nobody" (nothing when `folder` or the stand-in cannot be
/// reached by other users; a child that cannot take that user ends with 126); run by anyone
/// else, as the tester.
std::optional<std::function<void()>> asAUserModesApplyTo(const QString& folder) {
    if (::geteuid() != 0) {
        return std::function<void()>();
    }
    if (::chmod(QFile::encodeName(testsupport::dataRoot()).constData(), 0711) != 0 ||
        !reachableByOthers(folder) || !reachableByOthers(simtest::SimProcess::executable())) {
        return std::nullopt;
    }
    return std::function<void()>([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(126);
        }
    });
}

} // namespace

TEST(OrvantaSimState, APathThatIsNoRegularFileIsLeftAsItIsAndNeverWritten) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const char* const kNoRegularFile = "not a regular file";
    const char* const kLoop = "symbolic link that leads nowhere";
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* said;
    } cases[] = {
        {"a folder",
         [](const QString& path) {
             return QDir().mkdir(path) && QFile(QDir(path).filePath("kept.txt")).open(QIODevice::WriteOnly);
         },
         kNoRegularFile},
        {"a named pipe",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         kNoRegularFile},
        // The null device's own node, made in the test's folder (only the superuser may).
        {"a device node",
         [](const QString& path) {
             return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
         },
         kNoRegularFile},
        {"a symbolic link to itself", [](const QString& path) { return QFile::link(path, path); }, kLoop},
        {"two symbolic links that lead to each other",
         [](const QString& path) {
             const QString other = QDir(QFileInfo(path).path()).filePath(QStringLiteral("b"));
             return QFile::link(path, other) && QFile::link(other, path);
         },
         kLoop},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("state"));
        if (!c.make(path)) {
            std::printf("[  NOTE    ] %s cannot be made here (%s); that case is left out\n", c.name,
                        ::geteuid() == 0 ? "not allowed in this container" : "not run as the superuser");
            continue;
        }
        const Entry before = entryAt(path);
        const std::string beside = entriesOf(folder);
        const std::string inside = entriesOf(path);

        simtest::SimProcess sim;
        ASSERT_NO_FATAL_FAILURE(serveOneAccountOver(sim, path));

        EXPECT_EQ(entryAt(path), before) << "the path names what it named before, untouched";
        EXPECT_EQ(entriesOf(folder), beside) << "nothing is moved aside or written beside it";
        EXPECT_EQ(entriesOf(path), inside) << "nor into it";
        expectOneLineKeepingInMemory(sim.console(), path, c.said);
    }
}

// Only a regular file of its own that it may write is the stand-in's to move aside or replace;
// the file is judged as it is, also behind a link of the stand-in's own. Another user's file is
// made with chown, which only the superuser may do.
TEST(OrvantaSimState, AFileOfAnotherUserOrAReadOnlyFileIsLeftWhereItIsAndNeverWritten) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kOtherFile = "#!/bin/sh\necho hello\n";
    const uid_t kNobody = 65534;
    const auto giveAway = [kNobody](const QString& file) {
        return ::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        /// Makes the file at `target` as the case has it (written already) and the path to it.
        std::function<bool(const QString& target, const QString& path)> make;
        const char* said;
    } cases[] = {
        {"another user's readable file that is no state file", kOtherFile,
         [&](const QString& target, const QString& path) {
             return giveAway(target) && QFile::rename(target, path);
         },
         "belongs to another user"},
        {"another user's readable state file", kEmptyState,
         [&](const QString& target, const QString& path) {
             return giveAway(target) && QFile::rename(target, path);
         },
         "belongs to another user"},
        {"a link of its own to another user's file", kOtherFile,
         [&](const QString& target, const QString& path) {
             return giveAway(target) && QFile::link(target, path);
         },
         "belongs to another user"},
        {"a read-only file of its own", kOtherFile,
         [](const QString& target, const QString& path) {
             return QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther) &&
                    QFile::rename(target, path);
         },
         "is read-only"},
    };
    QStringList leftOut;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("kept")));
        const QString target = QDir(folder).filePath(QStringLiteral("kept/file"));
        const QString path = QDir(folder).filePath(QStringLiteral("orvanta-sim-state.json"));
        ASSERT_TRUE(testsupport::writeFile(target, c.bytes));
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther));
        if (!c.make(target, path)) {
            leftOut.append(QString::fromLatin1(c.name));
            continue;
        }
        const QString file = QFileInfo(path).canonicalFilePath();
        const Entry before = entryAt(path);
        const Entry fileBefore = entryAt(file);
        const std::string beside = entriesOf(folder);

        simtest::SimProcess sim;
        ASSERT_NO_FATAL_FAILURE(serveOneAccountOver(sim, path));

        EXPECT_EQ(entryAt(path), before) << "the path names what it named before";
        EXPECT_EQ(entryAt(file), fileBefore) << "the file is the same file, with its owner and mode";
        EXPECT_EQ(testsupport::readFile(file), c.bytes) << "it is never written";
        EXPECT_EQ(entriesOf(folder), beside) << "nothing is moved aside or written beside it";
        expectOneLineKeepingInMemory(sim.console(), path, c.said);
    }
    if (!leftOut.isEmpty()) {
        GTEST_SKIP() << "another user's file cannot be made here (chown is the superuser's); left out: "
                     << leftOut.join(QStringLiteral("; ")).toStdString();
    }
}

// Another user's state file, readable by its owner only. Run by the superuser (who may read any
// file), the stand-in is run as the user "nobody" to meet such a file; run by anyone else, the
// file is the tester's own with no read permission at all.
TEST(OrvantaSimState, AStateFileItMayNotReadIsLeftWhereItIsAndNeverWritten) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const bool superuser = ::geteuid() == 0;
    // A folder anyone may write to (the stand-in could rename the file, as it once did).
    const QString folder = inDataRoot(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const QString path = QDir(folder).filePath(QStringLiteral("orvanta-sim-state.json"));
    ASSERT_TRUE(testsupport::writeFile(path, kEmptyState));
    ASSERT_TRUE(QFile::setPermissions(path, superuser ? (QFile::ReadOwner | QFile::WriteOwner)
                                                      : QFile::Permissions()));
    const std::optional<std::function<void()>> asAnotherUser = asAUserModesApplyTo(folder);
    if (!asAnotherUser) {
        GTEST_SKIP() << "the test's folder or orvanta-sim is closed to other users, so the stand-in "
                        "cannot be run as another user here";
    }
    const Entry before = entryAt(path);

    simtest::SimProcess sim;
    const bool started = sim.start({QStringLiteral("--state"), path}, *asAnotherUser);
    if (!started && sim.process().exitCode() == 126) {
        GTEST_SKIP() << "the stand-in cannot be run as another user here";
    }
    ASSERT_TRUE(started) << sim.console().toStdString();
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entryAt(path), before) << "the file stays where it is, as it was";
    EXPECT_EQ(entriesOf(folder), "orvanta-sim-state.json") << "nothing is moved aside";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(testsupport::readFile(path), kEmptyState) << "it is never written";
    expectOneLineKeepingInMemory(sim.console(), path, "cannot be read");
}

// Each save judges the path again, as the start does: what is swapped in at the path during a
// run (renamed over it, as another program replaces a file) and is not the stand-in's own file is
// left as it is, with one console line however many saves meet it. Another user's file is made
// with chown, which only the superuser may do.
TEST(OrvantaSimState, WhatIsSwappedInAtThePathDuringARunIsLeftAsItIsAtEverySave) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kOtherFile = "#!/bin/sh\necho hello\n";
    const struct {
        const char* name;
        /// Makes at `swap` what the case swaps in at `path`.
        std::function<bool(const QString& swap, const QString& path)> make;
        const char* said;
    } cases[] = {
        {"another user's file",
         [&](const QString& swap, const QString&) {
             const uid_t nobody = 65534;
             return testsupport::writeFile(swap, kOtherFile) &&
                    ::chown(QFile::encodeName(swap).constData(), nobody, nobody) == 0;
         },
         "belongs to another user"},
        {"a read-only file",
         [&](const QString& swap, const QString&) {
             return testsupport::writeFile(swap, kOtherFile) &&
                    QFile::setPermissions(swap, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "is read-only"},
        {"a symbolic link to itself",
         [](const QString& swap, const QString& path) { return QFile::link(path, swap); },
         "symbolic link that leads nowhere"},
    };
    QStringList leftOut;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("orvanta-sim-state.json"));
        const QString swap = QDir(folder).filePath(QStringLiteral("swap"));
        simtest::SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--state"), path})) << sim.console().toStdString();
        ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";
        if (!c.make(swap, path)) {
            leftOut.append(QString::fromLatin1(c.name));
            continue;
        }
        ASSERT_EQ(::rename(QFile::encodeName(swap).constData(), QFile::encodeName(path).constData()), 0);
        const Entry before = entryAt(path);
        const QByteArray bytes = QFileInfo(path).isSymLink() ? QByteArray() : testsupport::readFile(path);

        // Two changes, each saved, and the save as it stops.
        EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
        EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("nils@example.com")), 200);
        ASSERT_TRUE(sim.stop(SIGTERM));

        EXPECT_EQ(entryAt(path), before) << "the path names what was swapped in, with its owner and mode";
        if (!bytes.isEmpty()) {
            EXPECT_EQ(testsupport::readFile(path).toStdString(), bytes.toStdString())
                << "it is never written";
        }
        EXPECT_EQ(entriesOf(folder), "orvanta-sim-state.json") << "nothing is written beside it";
        expectOneLineKeepingInMemory(sim.console(), path, c.said);
    }
    if (!leftOut.isEmpty()) {
        GTEST_SKIP() << "another user's file cannot be made here (chown is the superuser's); left out: "
                     << leftOut.join(QStringLiteral("; ")).toStdString();
    }
}

// The path flipped again and again while the stand-in saves one change after another, between
// its own file and a link to another user's file in another folder: every save writes the file it
// judged, in the folder it judged, or nothing, so the other user's file and folder stay as they
// were and the stand-in's own file gets the state. Another user's file is made with chown, which
// only the superuser may do.
TEST(OrvantaSimState, APathFlippedToALinkToAnotherUsersFileWhileItSavesIsNeverWrittenThrough) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kOtherFile = "#!/bin/sh\necho hello\n";
    const int kChanges = 200;
    const QString folder = inDataRoot(QStringLiteral("run"));
    const QString otherFolder = inDataRoot(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(otherFolder));
    const QString path = QDir(folder).filePath(QStringLiteral("orvanta-sim-state.json"));
    const QString other = QDir(otherFolder).filePath(QStringLiteral("file"));
    if (!simtest::makeAnotherUsersFile(other, kOtherFile)) {
        GTEST_SKIP() << "another user's file cannot be made here (chown is the superuser's)";
    }
    const Entry otherBefore = entryAt(other);
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), path})) << sim.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";

    QStringList emails;
    {
        PathFlipper flipper(path, other);
        for (int change = 1; change <= kChanges; ++change) {
            emails.append(QStringLiteral("flip-%1@example.com").arg(change));
            ASSERT_EQ(registerAccount(sim.baseUrl(), emails.constLast()), 200);
        }
        EXPECT_GT(flipper.stop(), 0) << "the link lay at the path while it saved";
        ASSERT_EQ(flipper.failure(), "");
    }
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entryAt(other), otherBefore)
        << "the other user's file is the same file, with its owner and mode";
    EXPECT_TRUE(testsupport::readFile(other) == kOtherFile) << "it is never written";
    EXPECT_EQ(entriesOf(otherFolder), "file") << "nothing is written beside it";
    const Entry own = entryAt(path);
    EXPECT_TRUE(S_ISREG(own.mode) && own.owner == ::geteuid() && (own.mode & 07777) == 0600);
    const QStringList saved = accountsIn(path);
    QStringList missing;
    for (const QString& email : emails) {
        if (!saved.contains(email)) {
            missing.append(email);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "the stand-in's own file holds every account; missing: "
                                   << missing.join(' ').toStdString();
    EXPECT_EQ(entriesOf(folder), "orvanta-sim-state.json") << "nothing is left beside the stand-in's file";
}

// When the path comes to lead to another place during a run (its folder removed or moved and made
// again, as a clean rebuild in another terminal does; a link to a file not made yet in another
// folder swapped in at it; a folder's link on the way pointed elsewhere), the next save takes that
// place for the run: what the stand-in holds, also what it learns from then on, is written there,
// with one console line, and the file it left is written no more. The run holds the new place: a
// second stand-in on the path is refused. A file there that the run did not write is moved aside
// first, never overwritten.
TEST(OrvantaSimState, WhenThePathComesToLeadElsewhereDuringARunWhatItLearnsAfterIsWrittenThere) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QByteArray kOtherFile = "#!/bin/sh\necho hello\n";
    const auto moveAndMakeAgain = [](const QString& folder) {
        return QDir(folder).rename(QStringLiteral("run"), QStringLiteral("moved")) &&
               QDir(folder).mkdir(QStringLiteral("run"));
    };
    const struct {
        const char* name;
        /// The path, in the case's folder, where "run" and "elsewhere" are folders at start and
        /// "via" a link to "run".
        const char* path;
        /// Changes, in the case's folder `folder`, where the path leads.
        std::function<bool(const QString& folder, const QString& path)> change;
        /// The file the path leads to then.
        const char* leadsTo;
        /// Where the file the run left lies then; null when it is gone.
        const char* left;
        /// What lay where the path leads, kept aside; empty when nothing did.
        QByteArray aside;
    } cases[] = {
        {"its folder removed and made again",
         "run/state.json",
         [](const QString& folder, const QString&) {
             return QDir(QDir(folder).filePath(QStringLiteral("run"))).removeRecursively() &&
                    QDir(folder).mkdir(QStringLiteral("run"));
         },
         "run/state.json",
         nullptr,
         {}},
        {"its folder moved and made again",
         "run/state.json",
         [&](const QString& folder, const QString&) { return moveAndMakeAgain(folder); },
         "run/state.json",
         "moved/state.json",
         {}},
        {"its folder moved and made again with a file that is no state file in it", "run/state.json",
         [&](const QString& folder, const QString& path) {
             return moveAndMakeAgain(folder) && testsupport::writeFile(path, kOtherFile);
         },
         "run/state.json", "moved/state.json", kOtherFile},
        {"a link to a file not made yet in another folder swapped in",
         "run/state.json",
         [](const QString& folder, const QString& path) {
             return swapInLink(path, QDir(folder).filePath(QStringLiteral("elsewhere/state.json")));
         },
         "elsewhere/state.json",
         nullptr,
         {}},
        {"a folder's link on the way pointed elsewhere",
         "via/state.json",
         [](const QString& folder, const QString&) {
             return swapInLink(QDir(folder).filePath(QStringLiteral("via")), QStringLiteral("elsewhere"));
         },
         "elsewhere/state.json",
         "run/state.json",
         {}},
    };
    const QString before = QStringLiteral("before@example.com");
    const QString after = QStringLiteral("after@example.com");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("run"))) &&
                    QDir(folder).mkdir(QStringLiteral("elsewhere")) &&
                    QFile::link(QStringLiteral("run"), QDir(folder).filePath(QStringLiteral("via"))));
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.path));
        const QString leadsTo = QDir(folder).filePath(QString::fromLatin1(c.leadsTo));
        simtest::SimProcess sim;
        ASSERT_TRUE(sim.start(
            {QStringLiteral("--state"), path, QStringLiteral("--order-pace"), QStringLiteral("86400")}))
            << sim.console().toStdString();
        ASSERT_EQ(registerAccount(sim.baseUrl(), before), 200);
        ASSERT_TRUE(testsupport::waitFor([&] { return accountsIn(path).contains(before); }));
        ASSERT_TRUE(c.change(folder, path));

        ASSERT_EQ(registerAccount(sim.baseUrl(), after), 200);
        EXPECT_TRUE(testsupport::waitFor([&] { return accountsIn(leadsTo).contains(after); }))
            << "what it learns after is written where the path leads: " << sim.console().toStdString();
        EXPECT_TRUE(secondStandInSays(path).contains(
            QStringLiteral("in use by the stand-in of process %1").arg(sim.process().processId())))
            << "the run holds the place it writes";
        ASSERT_TRUE(sim.stop(SIGTERM));

        EXPECT_TRUE(accountsIn(leadsTo).contains(before)) << "with what it learned before";
        if (c.left) {
            const QString left = QDir(folder).filePath(QString::fromLatin1(c.left));
            EXPECT_TRUE(accountsIn(left).contains(before));
            EXPECT_FALSE(accountsIn(left).contains(after)) << "the file it left is written no more";
        }
        if (!c.aside.isEmpty()) {
            const QStringList aside =
                QDir(QFileInfo(leadsTo).path()).entryList({QFileInfo(leadsTo).fileName() + ".kept-*"});
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(testsupport::readFile(QDir(QFileInfo(leadsTo).path()).filePath(aside.constFirst())),
                      c.aside)
                << "what lay there is kept aside";
        }
        const QStringList lines = linesNaming(sim.console(), path).filter(QStringLiteral("from now on"));
        EXPECT_EQ(lines.size(), 1) << sim.console().toStdString();
    }
}

// When the path comes to lead to a state file the run did not write (another run's, where the
// path leads now), the run never replaces it: its next save, also the order pacer's with no
// request at all, moves it aside as "<name>.kept-<UTC time>", says where on the run's terminal
// (the standard error the stand-in was started with, its console in a file) and writes the run's
// own state there, what it learns next too. Neither run loses an account of the other's.
TEST(OrvantaSimState, WhenThePathComesToLeadToAnotherRunsStateThatStateIsKeptAside) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const struct {
        const char* name;
        /// The path, in the case's folder, where "run" and "other" are folders at start and "via"
        /// a link to "run".
        const char* path;
        /// Changes, in the case's folder `folder`, where the path leads.
        std::function<bool(QDir folder)> change;
        /// The file the path leads to then.
        const char* leadsTo;
    } cases[] = {
        {"a link on the way pointed at another run's folder", "via/state.json",
         [](QDir folder) {
             return swapInLink(folder.filePath(QStringLiteral("via")), QStringLiteral("other"));
         },
         "other/state.json"},
        {"its folder made again as a link to another run's folder", "run/state.json",
         [](QDir folder) {
             return folder.rename(QStringLiteral("run"), QStringLiteral("moved")) &&
                    QFile::link(QStringLiteral("other"), folder.filePath(QStringLiteral("run")));
         },
         "other/state.json"},
        {"its folder made again where another run keeps its state", "run/state.json",
         [](QDir folder) {
             return folder.rename(QStringLiteral("run"), QStringLiteral("moved")) &&
                    folder.rename(QStringLiteral("other"), QStringLiteral("run"));
         },
         "run/state.json"},
    };
    const QString others = QStringLiteral("other-run@example.com");
    const QString before = QStringLiteral("before@example.com");
    const QString after = QStringLiteral("after@example.com");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir folder(inDataRoot(QStringLiteral("case-%1").arg(++index)));
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("run"))) &&
                    folder.mkdir(QStringLiteral("other")) &&
                    QFile::link(QStringLiteral("run"), folder.filePath(QStringLiteral("via"))));
        // The other run, over and done with, left its state in "other".
        {
            simtest::SimProcess other;
            ASSERT_TRUE(
                other.start({QStringLiteral("--state"), folder.filePath(QStringLiteral("other/state.json"))}))
                << other.console().toStdString();
            ASSERT_EQ(registerAccount(other.baseUrl(), others), 200);
            ASSERT_TRUE(other.stop(SIGTERM));
        }
        const QByteArray othersState =
            testsupport::readFile(folder.filePath(QStringLiteral("other/state.json")));
        ASSERT_TRUE(othersState.contains(others.toUtf8()));
        const QString path = folder.filePath(QString::fromLatin1(c.path));
        const QString leadsTo = folder.filePath(QString::fromLatin1(c.leadsTo));
        simtest::SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--state"), path, QStringLiteral("--console"),
                               folder.filePath(QStringLiteral("console.log")), QStringLiteral("--order-pace"),
                               QStringLiteral("0.05")}))
            << sim.console().toStdString();
        ASSERT_EQ(registerAccount(sim.baseUrl(), before), 200);
        ASSERT_TRUE(testsupport::waitFor([&] { return accountsIn(path).contains(before); }));
        ASSERT_TRUE(c.change(folder));

        const QDir besideIt(QFileInfo(leadsTo).path());
        const QString keptName = QFileInfo(leadsTo).fileName() + QStringLiteral(".kept-*");
        EXPECT_TRUE(testsupport::waitFor([&] { return !besideIt.entryList({keptName}).isEmpty(); }))
            << "the pacer's save keeps the other run's state aside: " << sim.console().toStdString();
        ASSERT_EQ(registerAccount(sim.baseUrl(), after), 200);
        EXPECT_TRUE(testsupport::waitFor([&] { return accountsIn(leadsTo).contains(after); }))
            << "what it learns next is written where the path leads";
        ASSERT_TRUE(sim.stop(SIGTERM));

        const QStringList kept = besideIt.entryList({keptName});
        ASSERT_EQ(kept.size(), 1);
        const QString keptFile = besideIt.filePath(kept.constFirst());
        EXPECT_EQ(testsupport::readFile(keptFile), othersState) << "the other run's state, as it left it";
        const QStringList own = accountsIn(leadsTo);
        EXPECT_TRUE(own.contains(before) && own.contains(after) && !own.contains(others))
            << "the run's own state: " << own.join(' ').toStdString();
        const QStringList said = linesNaming(sim.console(), kept.constFirst());
        EXPECT_EQ(said.size(), 1) << "the terminal hears where it went: " << sim.console().toStdString();
        EXPECT_TRUE(!said.isEmpty() && said.constFirst().contains(path)) << sim.console().toStdString();
    }
}

// The file a run wrote is its own wherever the path leads: a link on the way pointed elsewhere and
// back leads the run to the file it last wrote where it was, which it replaces, keeping nothing
// aside.
TEST(OrvantaSimState, WhenThePathComesBackToWhereTheRunWroteItsFileThatFileIsReplaced) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const ViaLink via;
    ASSERT_TRUE(via.make());
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start(
        {QStringLiteral("--state"), via.path, QStringLiteral("--order-pace"), QStringLiteral("86400")}))
        << sim.console().toStdString();
    const QStringList emails{QStringLiteral("in-run@example.com"), QStringLiteral("elsewhere@example.com"),
                             QStringLiteral("back@example.com")};
    const QStringList folders{via.run, via.elsewhere, via.run};
    for (qsizetype at = 0; at < emails.size(); ++at) {
        if (at > 0) {
            ASSERT_TRUE(via.pointAt(folders.at(at)));
        }
        ASSERT_EQ(registerAccount(sim.baseUrl(), emails.at(at)), 200);
        const QString file = QDir(folders.at(at)).filePath(QStringLiteral("state.json"));
        EXPECT_TRUE(testsupport::waitFor([&] { return accountsIn(file).contains(emails.at(at)); }))
            << file.toStdString() << ": " << sim.console().toStdString();
    }
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entriesOf(via.run), "state.json") << "nothing is kept aside where it came back";
    EXPECT_EQ(entriesOf(via.elsewhere), "state.json");
    const QStringList saved = accountsIn(QDir(via.run).filePath(QStringLiteral("state.json")));
    for (const QString& email : emails) {
        EXPECT_TRUE(saved.contains(email)) << email.toStdString();
    }
}

// A run takes another place only while no other stand-in holds it: when the path comes to lead to
// a file another stand-in serves, nothing is written there (that file keeps what its own stand-in
// learns) nor where the run was, and one console line names the process that holds it, however
// many saves meet it. The run lets go of the place it left: a stand-in started there serves it.
TEST(OrvantaSimState, APlaceAnotherStandInHoldsIsNotWrittenWhenThePathComesToLeadThere) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const ViaLink via;
    ASSERT_TRUE(via.make());
    const QString othersFile = QDir(via.elsewhere).filePath(QStringLiteral("state.json"));
    simtest::SimProcess other;
    ASSERT_TRUE(other.start({QStringLiteral("--state"), othersFile})) << other.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(othersFile); })) << "its first save";
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), via.path})) << sim.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(via.path); })) << "its first save";
    ASSERT_TRUE(via.pointAt(via.elsewhere));
    const Entry othersBefore = entryAt(othersFile);

    // Two changes, each saved, and the save as it stops.
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("nils@example.com")), 200);
    {
        simtest::SimProcess where;
        EXPECT_TRUE(
            where.start({QStringLiteral("--state"), QDir(via.run).filePath(QStringLiteral("state.json"))}))
            << "the place the run left is free: " << where.console().toStdString();
    }
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entryAt(othersFile), othersBefore) << "the other stand-in's file is the same file";
    EXPECT_FALSE(accountsIn(othersFile).contains("nils@example.com")) << "nothing is written there";
    EXPECT_FALSE(
        accountsIn(QDir(via.run).filePath(QStringLiteral("state.json"))).contains("nils@example.com"))
        << "nor where the run was";
    EXPECT_EQ(entriesOf(via.elsewhere), "state.json") << "nor beside it";
    const QStringList lines = linesNaming(sim.console(), via.path);
    ASSERT_EQ(lines.size(), 1) << sim.console().toStdString();
    EXPECT_TRUE(lines.constFirst().contains(
        QStringLiteral("the stand-in of process %1 holds").arg(other.process().processId())))
        << lines.constFirst().toStdString();
}

// A link into a folder that does not exist swapped in at the path during a run: nothing is
// written where it leads, no folder is made, and one console line says so, however many saves meet
// it.
TEST(OrvantaSimState, WhenThePathLeadsIntoAFolderThatDoesNotExistDuringARunNothingIsWrittenThere) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString run = inDataRoot(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkdir(run));
    const QString path = QDir(run).filePath(QStringLiteral("state.json"));
    const QString missing = inDataRoot(QStringLiteral("missing"));
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), path})) << sim.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";
    ASSERT_TRUE(swapInLink(path, QDir(missing).filePath(QStringLiteral("state.json"))));
    const Entry at = entryAt(path);

    // Two changes, each saved, and the save as it stops.
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("nils@example.com")), 200);
    ASSERT_TRUE(sim.stop(SIGTERM));

    EXPECT_EQ(entryAt(path), at) << "what the path names stays as it was";
    EXPECT_FALSE(QFileInfo::exists(missing)) << "no folder is made";
    EXPECT_EQ(entriesOf(run), "state.json") << "nothing is written beside it";
    const QStringList lines = linesNaming(sim.console(), path);
    EXPECT_EQ(lines.size(), 1) << sim.console().toStdString();
    EXPECT_TRUE(!lines.isEmpty() && lines.constFirst().contains(QLatin1String("does not exist")))
        << sim.console().toStdString();
}

// With its console in a file, the stand-in says on its standard error too (the run's terminal)
// when a save cannot be written, and as it stops that its last changes are not saved: the console
// file may lie in the folder that went.
TEST(OrvantaSimState, ASaveThatCannotBeWrittenIsSaidOnTheStandardErrorBesidesTheConsoleFile) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString run = inDataRoot(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkdir(run));
    const QString path = QDir(run).filePath(QStringLiteral("state.json"));
    const QString console = inDataRoot(QStringLiteral("state.log"));
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--state"), path, QStringLiteral("--console"), console}))
        << sim.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";
    ASSERT_TRUE(QDir().rename(run, inDataRoot(QStringLiteral("gone"))));

    const QString line = QStringLiteral("%1 cannot be written: the folder %2 does not exist").arg(path, run);
    ASSERT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
    EXPECT_TRUE(testsupport::waitFor([&] { return sim.console().contains(line); }))
        << "said as the save fails: " << sim.console().toStdString();
    ASSERT_TRUE(sim.stop(SIGTERM));
    EXPECT_TRUE(sim.console().contains(QStringLiteral("stops with its last changes not saved")))
        << sim.console().toStdString();
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(console)).contains(line))
        << "and on the console, as every line";
}

// Why a save cannot be written is said on the run's terminal with the reason, once for each new
// reason, however many saves meet it (each change's and the order pacer's, here every 50 ms), and
// so is that saving works again: a folder the stand-in may not write, then gone, then back.
TEST(OrvantaSimState, ASaveThatCannotBeWrittenIsSaidOnTheTerminalOncePerReasonAndWhenItWorksAgain) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    // The stand-in's own folder, with its console in it, and in that its state file's folder.
    const QString home = inDataRoot(QStringLiteral("home"));
    const QString run = QDir(home).filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(run));
    const std::optional<std::function<void()>> asAUser = asAUserModesApplyTo(home);
    if (!asAUser) {
        GTEST_SKIP() << "the test's folder or orvanta-sim is closed to other users, so the stand-in "
                        "cannot be run where modes apply to it";
    }
    if (::geteuid() == 0) {
        for (const QString& folder : {home, run}) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
        }
    }
    const QString path = QDir(run).filePath(QStringLiteral("state.json"));
    simtest::SimProcess sim;
    const bool started = sim.start({QStringLiteral("--state"), path, QStringLiteral("--console"),
                                    QDir(home).filePath(QStringLiteral("state.log")),
                                    QStringLiteral("--order-pace"), QStringLiteral("0.05")},
                                   *asAUser);
    if (!started && sim.process().exitCode() == 126) {
        GTEST_SKIP() << "the stand-in cannot be run as another user here";
    }
    ASSERT_TRUE(started) << sim.console().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";
    int registered = 0;
    const auto registerSome = [&] {
        for (int change = 0; change < 3; ++change) {
            ASSERT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("p%1@example.com").arg(++registered)),
                      200);
        }
    };
    const auto saidOnTheTerminal = [&](const QString& line) {
        return testsupport::waitFor([&] { return sim.console().contains(line); });
    };

    const QString notAllowed =
        QStringLiteral("%1 cannot be written (%2)").arg(path, QString::fromLocal8Bit(std::strerror(EACCES)));
    ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::ExeOwner));
    registerSome();
    EXPECT_TRUE(saidOnTheTerminal(notAllowed)) << sim.console().toStdString();
    registerSome();

    const QString gone = inDataRoot(QStringLiteral("gone"));
    const QString noFolder =
        QStringLiteral("%1 cannot be written: the folder %2 does not exist").arg(path, run);
    ASSERT_TRUE(QDir().rename(run, gone));
    registerSome();
    EXPECT_TRUE(saidOnTheTerminal(noFolder)) << sim.console().toStdString();
    registerSome();

    ASSERT_TRUE(QFile::setPermissions(gone, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir().rename(gone, run));
    registerSome();
    const QString writtenAgain = QStringLiteral("%1 is written again").arg(path);
    EXPECT_TRUE(saidOnTheTerminal(writtenAgain)) << sim.console().toStdString();
    registerSome();
    ASSERT_TRUE(sim.stop(SIGTERM));

    const QStringList lines = linesNaming(sim.console(), path);
    ASSERT_EQ(lines.size(), 3) << sim.console().toStdString();
    EXPECT_TRUE(lines.at(0).contains(notAllowed)) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).contains(noFolder)) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).contains(writtenAgain)) << lines.at(2).toStdString();
    const QStringList saved = accountsIn(path);
    for (int passenger = 1; passenger <= registered; ++passenger) {
        EXPECT_TRUE(saved.contains(QStringLiteral("p%1@example.com").arg(passenger)))
            << "what it learned meanwhile is saved: p" << passenger;
    }
}

TEST(OrvantaSimState, AStateFileBehindASymbolicLinkIsWrittenThroughIt) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const struct {
        const char* name;
        bool targetExists;
    } cases[] = {{"a link to a file not made yet", false}, {"a link to a state file", true}};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("kept")));
        const QString target = QDir(folder).filePath(QStringLiteral("kept/state.json"));
        if (c.targetExists) {
            ASSERT_TRUE(testsupport::writeFile(target, kEmptyState));
        }
        const QString link = QDir(folder).filePath(QStringLiteral("orvanta-sim-state.json"));
        ASSERT_TRUE(QFile::link(target, link));

        simtest::SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--state"), link})) << sim.console().toStdString();
        ASSERT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
        EXPECT_TRUE(testsupport::waitFor([&] { return accountsIn(target).contains("eva@example.com"); }))
            << "the account is written through the link";
        ASSERT_TRUE(sim.stop(SIGTERM));

        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link stays as it was";
        EXPECT_TRUE(QFileInfo(target).isFile() && !QFileInfo(target).isSymLink());
        EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0) << "owner only";
        EXPECT_EQ(entriesOf(folder), "kept orvanta-sim-state.json") << "nothing is moved aside";
        EXPECT_EQ(entriesOf(QFileInfo(target).path()), "state.json");
        EXPECT_TRUE(linesNaming(sim.console(), link).isEmpty()) << sim.console().toStdString();
    }
}

TEST(OrvantaSimState, AChangeAnsweredJustBeforeTheStandInIsAskedToStopIsInTheFile) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGTERM (the run command's end)", SIGTERM},
                 {"SIGINT (Ctrl-C)", SIGINT},
                 {"SIGHUP (the terminal that ran it closed)", SIGHUP}};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = inDataRoot(QStringLiteral("state-%1.json").arg(++index));
        const QString email = QStringLiteral("stop-%1@example.com").arg(index);
        simtest::SimProcess sim;
        // As a terminal starts it, whatever the test runner ignores.
        const int signal = c.signal;
        ASSERT_TRUE(sim.start({QStringLiteral("--state"), path}, [signal] { ::signal(signal, SIG_DFL); }))
            << sim.console().toStdString();
        ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";

        ASSERT_EQ(registerAccountThenSignal(sim, email, {c.signal}), 200);
        ASSERT_TRUE(testsupport::waitFor([&] { return sim.process().state() == QProcess::NotRunning; }))
            << "it ends";

        EXPECT_TRUE(accountsIn(path).contains(email)) << "the answered change is in the file";
        EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim.process().exitCode(), 0);
    }
}

// Started with a lifeline (the reading end of a pipe whose writing end only the run that started
// it holds), the stand-in serves until the pipe reaches its end, when the run is gone however it
// ended, and then stops as on SIGTERM, with what it answered in its file. What is written into the
// pipe changes nothing.
TEST(OrvantaSimState, WhenItsLifelineEndsTheStandInStopsWithWhatItAnsweredInTheFile) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    const int readingEnd = pipeEnds[0];
    const QString path = inDataRoot(QStringLiteral("state.json"));
    simtest::SimProcess sim;
    // The reading end, and it alone, as descriptor 3 of the stand-in.
    const bool started = sim.start(
        {QStringLiteral("--state"), path, QStringLiteral("--lifeline"), QStringLiteral("3")}, [readingEnd] {
            if (readingEnd == 3) {
                ::fcntl(3, F_SETFD, 0);
            } else {
                ::dup2(readingEnd, 3);
            }
        });
    ::close(readingEnd);
    ASSERT_TRUE(started) << sim.console().toStdString();
    ASSERT_EQ(::write(pipeEnds[1], "run\n", 4), 4);
    const QString email = QStringLiteral("lifeline@example.com");
    EXPECT_EQ(registerAccount(sim.baseUrl(), email), 200);
    EXPECT_EQ(sim.process().state(), QProcess::Running);

    ::close(pipeEnds[1]);
    ASSERT_TRUE(testsupport::waitFor([&] { return sim.process().state() == QProcess::NotRunning; }))
        << "it went on after its lifeline ended";
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0) << sim.console().toStdString();
    EXPECT_TRUE(accountsIn(path).contains(email)) << "the answered change is in the file";
    EXPECT_EQ(entriesOf(QFileInfo(path).path()), "state.json");
}

// A closed terminal hangs up twice, a few milliseconds apart (the shell to its jobs, then the
// kernel to the foreground group as the shell ends): one hang-up, which ends the stand-in as the
// first asked. A few rounds of each, so the second signal meets every step of the end.
TEST(OrvantaSimState, AHangUpThatComesTwiceEndsTheStandInCleanlyWithTheAnsweredChangeInTheFile) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    using std::chrono::microseconds;
    const struct {
        const char* name;
        microseconds gap;
    } cases[] = {{"back to back", microseconds(0)}, {"2 ms apart", microseconds(2000)}};
    const int kRounds = 4;
    int index = 0;
    for (const auto& c : cases) {
        for (int round = 1; round <= kRounds; ++round) {
            SCOPED_TRACE(testing::Message() << c.name << ", round " << round);
            const QString folder = inDataRoot(QStringLiteral("case-%1").arg(++index));
            ASSERT_TRUE(QDir().mkdir(folder));
            const QString path = QDir(folder).filePath(QStringLiteral("state.json"));
            const QString email = QStringLiteral("hangup-%1@example.com").arg(index);
            simtest::SimProcess sim;
            // As a terminal starts it, whatever the test runner ignores.
            ASSERT_TRUE(sim.start({QStringLiteral("--state"), path}, [] { ::signal(SIGHUP, SIG_DFL); }))
                << sim.console().toStdString();
            ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(path); })) << "its first save";

            ASSERT_EQ(registerAccountThenSignal(sim, email, {SIGHUP, SIGHUP}, c.gap), 200);
            ASSERT_TRUE(testsupport::waitFor([&] { return sim.process().state() == QProcess::NotRunning; }))
                << "it ends";

            EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit)
                << "the second hang-up cut nothing short";
            EXPECT_EQ(sim.process().exitCode(), 0);
            EXPECT_TRUE(accountsIn(path).contains(email)) << "the answered change is in the file";
            EXPECT_EQ(entriesOf(folder), "state.json") << "and nothing is left beside it";
        }
    }
}

// Someone who wants the stand-in to end now sends SIGINT or SIGTERM after the first stop signal
// (of any kind): that one ends it at once. The stand-in is held (SIGSTOP) while both are sent, so
// the second meets the first's handling however fast the end would be.
TEST(OrvantaSimState, ASIGINTOrSIGTERMAfterAFirstStopSignalEndsTheStandInAtOnce) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const struct {
        const char* name;
        int first;
        int second;
    } cases[] = {{"a hang-up, then SIGTERM", SIGHUP, SIGTERM},
                 {"a hang-up, then Ctrl-C", SIGHUP, SIGINT},
                 {"Ctrl-C, then SIGTERM", SIGINT, SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simtest::SimProcess sim;
        ASSERT_TRUE(sim.start({}, [] {
            for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
                ::signal(signal, SIG_DFL);
            }
        })) << sim.console().toStdString();
        const pid_t process = static_cast<pid_t>(sim.process().processId());
        ::kill(process, SIGSTOP);
        ::kill(process, c.first);
        ::kill(process, c.second);
        ::kill(process, SIGCONT);
        ASSERT_TRUE(testsupport::waitFor([&] { return sim.process().state() == QProcess::NotRunning; }));

        EXPECT_EQ(sim.process().exitStatus(), QProcess::CrashExit) << "ended by the signal itself";
        EXPECT_EQ(sim.process().exitCode(), c.second);
    }
}

// Started under nohup (SIGHUP ignored), the stand-in outlives the terminal that ran it.
TEST(OrvantaSimState, UnderNohupTheStandInKeepsIgnoringSIGHUP) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.start({}, [] { ::signal(SIGHUP, SIG_IGN); })) << sim.console().toStdString();
    const QByteArray status =
        testsupport::readFile(QStringLiteral("/proc/%1/status").arg(sim.process().processId()));
    const QRegularExpression ignored(QStringLiteral("\\nSigIgn:\\s*([0-9a-f]+)\\n"));
    const QRegularExpressionMatch match = ignored.match(QString::fromLatin1(status));
    ASSERT_TRUE(match.hasMatch()) << status.toStdString();
    EXPECT_TRUE(match.captured(1).toULongLong(nullptr, 16) & (1ULL << (SIGHUP - 1)))
        << "SIGHUP stays ignored";

    ::kill(static_cast<pid_t>(sim.process().processId()), SIGHUP);
    EXPECT_EQ(registerAccount(sim.baseUrl(), QStringLiteral("eva@example.com")), 200);
    EXPECT_EQ(sim.process().state(), QProcess::Running);
}

// One stand-in per state file, as a database holds its data folder: a second one started on the
// file (by the same path, through a link, or by a path spelled otherwise) says which process
// holds it and ends with a status that is not 0, having read and written nothing there (not even
// its console); a path that leads to another file is another stand-in's to serve. A path leads
// where the system takes it: ".." after a folder's link goes back from the folder the link leads
// to, not from the link's own folder, and so does a link's target that starts with "../". However
// the first ended (SIGKILL too), the file is free for the next one then.
TEST(OrvantaSimState, ASecondStandInOnTheSameStateFileSaysWhoHoldsItAndEndsWritingNothing) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    // run/state.json, the first stand-in's file; run/inner and other/inner, folders; deep, a link
    // to run/inner; run/away, a link to other/inner; run/inner/up.json, a link to
    // ../state.json (run/state.json).
    const QString folder = inDataRoot(QStringLiteral("run"));
    const QString other = inDataRoot(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("inner"))) &&
                QDir().mkpath(QDir(other).filePath(QStringLiteral("inner"))));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("run/inner"), inDataRoot(QStringLiteral("deep"))) &&
        QFile::link(QStringLiteral("../other/inner"), QDir(folder).filePath(QStringLiteral("away"))) &&
        QFile::link(QStringLiteral("../state.json"), QDir(folder).filePath(QStringLiteral("inner/up.json"))));
    const QString path = QDir(folder).filePath(QStringLiteral("state.json"));
    const QString link = inDataRoot(QStringLiteral("link.json"));
    ASSERT_TRUE(QFile::link(path, link));
    const QString console = inDataRoot(QStringLiteral("second.log"));
    simtest::SimProcess first;
    ASSERT_TRUE(first.start(
        {QStringLiteral("--state"), path, QStringLiteral("--order-pace"), QStringLiteral("86400")}))
        << first.console().toStdString();
    const QString email = QStringLiteral("first@example.com");
    ASSERT_EQ(registerAccount(first.baseUrl(), email), 200);
    ASSERT_TRUE(testsupport::waitFor([&] { return accountsIn(path).contains(email); }));
    const Entry kept = entryAt(path);
    const QByteArray contents = testsupport::readFile(path);
    const std::string beside = entriesOf(folder);

    const struct {
        const char* name;
        QString spelled;
        /// The file the path leads to, when it is not the first stand-in's.
        QString another;
    } spellings[] = {
        {"the same path", path, {}},
        {"a link to it", link, {}},
        {"with \"..\" and \".\"", QDir(folder).filePath(QStringLiteral("../run/./state.json")), {}},
        {"\"..\" after a folder's link", inDataRoot(QStringLiteral("deep/../state.json")), {}},
        {"a link to \"../state.json\" in a linked folder", inDataRoot(QStringLiteral("deep/up.json")), {}},
        {"\"..\" after a folder's link that leads to another folder",
         QDir(folder).filePath(QStringLiteral("away/../state.json")),
         QDir(other).filePath(QStringLiteral("state.json"))},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        if (!spelling.another.isEmpty()) {
            simtest::SimProcess second;
            ASSERT_TRUE(second.start({QStringLiteral("--state"), spelling.spelled}))
                << second.console().toStdString();
            const QString secondEmail = QStringLiteral("second@example.com");
            EXPECT_EQ(registerAccount(second.baseUrl(), secondEmail), 200);
            ASSERT_TRUE(second.stop(SIGTERM));
            EXPECT_TRUE(accountsIn(spelling.another).contains(secondEmail)) << "it serves its own file";
        } else {
            QProcess second;
            second.start(simtest::SimProcess::executable(),
                         {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"),
                          spelling.spelled, QStringLiteral("--console"), console});
            ASSERT_TRUE(second.waitForFinished(30000)) << "the second stand-in went on";
            EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
            EXPECT_NE(second.exitCode(), 0);
            const QString said = QString::fromLocal8Bit(second.readAllStandardError());
            EXPECT_TRUE(said.contains(
                QStringLiteral("in use by the stand-in of process %1").arg(first.process().processId())))
                << said.toStdString();
            EXPECT_TRUE(second.readAllStandardOutput().isEmpty()) << "it tells no port";
            EXPECT_FALSE(QFileInfo::exists(console)) << "it wrote a console";
        }
        EXPECT_EQ(entryAt(path), kept);
        EXPECT_EQ(testsupport::readFile(path), contents);
        EXPECT_EQ(entriesOf(folder), beside);
    }

    ASSERT_TRUE(first.stop(SIGKILL));
    simtest::SimProcess next;
    ASSERT_TRUE(next.start({QStringLiteral("--state"), link})) << next.console().toStdString();
    EXPECT_TRUE(accountsIn(path).contains(email));
}
