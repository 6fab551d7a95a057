#include "SimClient.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString simExecutable() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sim/orvanta-sim"));
}

} // namespace

TEST(OrvantaSimProcess, PrintsItsPortAndServesTheClientConfiguration) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QProcess process;
    process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("0")});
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
    EXPECT_EQ(client.exchange("GET", "clientconfig").status, 200);
    process.kill();
    process.waitForFinished();
}

TEST(OrvantaSimProcess, RefusesAPortThatIsNoPort) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QProcess process;
    process.start(simExecutable(), {QStringLiteral("--port"), QStringLiteral("70000")});
    ASSERT_TRUE(testsupport::waitFor([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitCode(), 2);
}
