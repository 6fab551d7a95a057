/*
 * Runs the sim executable with --push against an in-process PushChannel and checks, per case, the
 * child's exit code and how many payloads the channel's callback received. The callback records
 * each payload and returns applicationThere, which the loop sets before each run, so the channel
 * can report whether an application took the payload.
 */
#include "kit/services/push/PushChannel.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString simExecutable() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sim/orvanta-sim"));
}

} // namespace

TEST(PushCommand, HandsOnePayloadToARunningApplicationAndSaysHowItWent) {
    if (!QFileInfo::exists(simExecutable())) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    QList<QVariantMap> delivered;
    bool applicationThere = true;
    kit::PushChannel channel([&](const QVariantMap& payload) {
        delivered.append(payload);
        return applicationThere;
    });
    // The port the channel listens on is what each child is told, except in the case that passes
    // 0.
    const QString port = QString::number(channel.listen());

    struct Case {
        const char* name;
        QStringList arguments;
        bool applicationThere;
        int exitCode;
        qsizetype delivered;
    };
    // Exit code 0 when the payload was delivered, 1 when it reached the callback but the callback
    // returned false, and 2 when the arguments are refused before anything is sent.
    const Case cases[] = {
        {"delivered", {"--push", port, R"({"OrderId": 1042, "Action": "Feedback"})"}, true, 0, 1},
        {"nobody to deliver to", {"--push", port, R"({"OrderId": 1042})"}, false, 1, 1},
        {"not an object", {"--push", port, "[1042]"}, true, 2, 0},
        {"no payload", {"--push", port}, true, 2, 0},
        {"no port", {"--push", "0", "{}"}, true, 2, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        delivered.clear();
        applicationThere = test.applicationThere;
        QProcess process;
        process.start(simExecutable(), test.arguments);
        // The exit code and the delivered count are read only once the child has ended.
        ASSERT_TRUE(testsupport::waitFor([&] { return process.state() == QProcess::NotRunning; }));
        EXPECT_EQ(process.exitCode(), test.exitCode);
        EXPECT_EQ(delivered.size(), test.delivered);
    }
}
