/*
 * Starts the built orvanta-sim executable as a child process and checks it only from outside,
 * through its standard streams, exit code and HTTP answers. The tests cover its port announcement,
 * its refusal of a bad --port or --lifeline with exit status 2, and a placed order that reaches
 * "completed". Each test skips when the executable is not found. Tests that talk to the process
 * first read standard output until the announcement matches, then point an HTTP client at the
 * captured port and kill the process at the end.
 */
#include "SimClient.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Resolved against the test binary's own folder, not the working directory, so the tests find the
// executable however the runner is started.
QString simExecutable() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sim/orvanta-sim"));
}

} // namespace

TEST(OrvantaSimProcess, PrintsItsPortAndServesTheClientConfiguration) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QProcess process;
    // Port 0 lets the system choose a free port, and the announcement line is the only way the
    // test learns which port that is.
    process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray output;
    const QRegularExpression announcement(QStringLiteral("^orvanta-sim listening on port (\\d+)\\n"));
    QRegularExpressionMatch match;
    // Output is appended across polls, because one read may hold only part of the line. The poll
    // also ends when the process exits, so a crash fails at once with its output instead of
    // waiting out the timeout.
    ASSERT_TRUE(testsupport::waitFor([&] {
        output += process.readAllStandardOutput();
        match = announcement.match(QString::fromLatin1(output));
        return match.hasMatch() || process.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();

    simtest::HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1))));
    EXPECT_EQ(client.exchange("GET", "clientconfig").status, 200);
    // Waiting after the kill reaps the child before the QProcess is destroyed.
    process.kill();
    process.waitForFinished();
}

TEST(OrvantaSimProcess, RefusesAPortThatIsNoPort) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QProcess process;
    // 70000 is above 65535, the largest TCP port, so the value parses as a number but is still
    // refused.
    process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("70000")});
    ASSERT_TRUE(testsupport::waitFor([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitCode(), 2);
}

// A lifeline it could not watch to its end is refused at start: a descriptor that is no number
// or is not open, or one open for writing, which would hold the pipe open itself.
TEST(OrvantaSimProcess, RefusesALifelineItCannotWatchToItsEnd) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const struct {
        const char* name;
        const char* descriptor;
        std::function<void()> childSetup;
    } cases[] = {
        {"no number", "three", [] {}},
        {"not open", "3", [] { ::close(3); }},
        {"the writing end of a pipe", "3",
         [] {
             // Both ends stay open in the child, and descriptor 3 becomes a copy of the writing
             // end.
             int ends[2];
             if (::pipe(ends) == 0) {
                 ::dup2(ends[1], 3);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        process.setChildProcessModifier(c.childSetup);
        process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("0"),
                                        QStringLiteral("--lifeline"), QString::fromLatin1(c.descriptor)});
        ASSERT_TRUE(testsupport::waitFor([&] { return process.state() == QProcess::NotRunning; }));
        EXPECT_EQ(process.exitCode(), 2);
        // The error must name the option, and the missing announcement shows the refusal comes
        // before the process listens.
        EXPECT_TRUE(process.readAllStandardError().contains("--lifeline"));
        EXPECT_FALSE(process.readAllStandardOutput().contains("listening"));
    }
}

TEST(OrvantaSimProcess, MovesAPlacedOrderToCompletedAtItsPace) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QProcess process;
    // A small pace, so the polling below sees the order finish within its wait.
    process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("0"),
                                    QStringLiteral("--order-pace"), QStringLiteral("0.05")});
    QByteArray output;
    const QRegularExpression announcement(QStringLiteral("^orvanta-sim listening on port (\\d+)\\n"));
    QRegularExpressionMatch match;
    ASSERT_TRUE(testsupport::waitFor([&] {
        output += process.readAllStandardOutput();
        match = announcement.match(QString::fromLatin1(output));
        return match.hasMatch() || process.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();

    simtest::HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1))));
    const QString envelope = QStringLiteral("apiKey=brisvane-stage-key&deviceos=ios");
    const QMap<QByteArray, QByteArray> json{{"Content-Type", "application/json"}};
    ASSERT_EQ(
        client.exchange("POST", "user?" + envelope, R"({"Email":"pace@example.se","Password":"pw"})", json)
            .status,
        200);
    // The sign-in travels as query parameters, with the '@' of the e-mail percent-encoded as %40.
    const QString signedIn = envelope + QStringLiteral("&u=pace%40example.se&pw=pw");
    const auto placed = client.exchange(
        "POST", "booking?" + signedIn,
        R"({"From":{"Id":101,"StreetNumber":3},"To":{"Id":103,"StreetNumber":12},"CollisionToken":"pace"})",
        json);
    ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
    // A missing OrderId reads as 0, and the polls below would then ask for booking/0.
    const qint64 id = QJsonDocument::fromJson(placed.body).object().value("OrderId").toInteger();
    QString status;
    // The last status seen is kept and printed if the order never reaches "completed".
    EXPECT_TRUE(testsupport::waitFor([&] {
        const auto order = client.exchange("GET", QStringLiteral("booking/%1?").arg(id) + signedIn);
        status = QJsonDocument::fromJson(order.body).object().value("Status").toString();
        return status == QStringLiteral("completed");
    })) << status.toStdString();
    process.kill();
    process.waitForFinished();
}
