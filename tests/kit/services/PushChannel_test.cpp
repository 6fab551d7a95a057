/*
 * Tests the TCP push channel end to end. A ChannelClient connects to the port that
 * PushChannel::listen returns, writes one line at a time and reads back one answer line. The
 * channel's callback decides delivery, and its boolean return chooses between "ok" and the
 * no-application error. Later tests send a payload from sim::PushSender through the shared
 * PushService to the application delegate. They also check that a closed channel is reported as
 * undelivered, and that registering without the port variable leaves the channel closed.
 */
#include "kit/services/push/PushChannel.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"
#include "sim/PushSender.h"
#include "support/TestSupport.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using kit::PushChannel;

namespace {

// A client of the channel that writes bytes and reads the answer lines.
class ChannelClient {
public:
    // The connection is not awaited here; exchange waits only for the answer line.
    explicit ChannelClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    // Writes `bytes` and returns the next answer line, without its end.
    QByteArray exchange(const QByteArray& bytes) {
        m_socket.write(bytes);
        // If no whole line arrives within the wait, the sentinel text is returned, so the EXPECT
        // comparison fails with a readable value instead of blocking.
        if (!testsupport::waitFor([this] { return m_socket.canReadLine(); })) {
            return "(no answer)";
        }
        // trimmed strips the "\n" or "\r\n" ending, so answers compare as bare text such as "ok".
        return m_socket.readLine().trimmed();
    }

    // True once the channel has dropped the connection; false if the socket is still connected
    // when the wait ends.
    bool isClosed() {
        return testsupport::waitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
    }

private:
    QTcpSocket m_socket;
};

// One table row: the raw bytes written, the expected answer line, and how many payloads (0 or 1)
// the callback must receive for them.
struct Case {
    const char* name;
    QByteArray line;
    QByteArray answer;
    int delivered;
};

// Keeps every remote-notification payload it is handed, in arrival order.
struct PayloadRecorder : kit::ApplicationDelegate {
    QList<QVariantMap> payloads;
    void applicationDidReceiveRemoteNotification(kit::Application&, const QVariantMap& payload) override {
        payloads.append(payload);
    }
};

} // namespace

TEST(PushChannel, EachLineIsAnsweredAndOnlyJsonObjectsAreDelivered) {
    QList<QVariantMap> delivered;
    bool anyoneThere = true;
    // The callback's return value tells the channel whether anyone took the payload; setting
    // anyoneThere to false later turns the answer into the no-application error.
    PushChannel channel([&](const QVariantMap& payload) {
        if (anyoneThere) {
            delivered.append(payload);
        }
        return anyoneThere;
    });
    // A port of 0 means the channel could not listen, so the test stops there.
    const quint16 port = channel.listen();
    ASSERT_NE(port, 0);
    ChannelClient client(port);

    // The second row expects no answer for its leading blank CRLF line, otherwise every later row
    // would read an answer shifted by one. The failing rows are an array, a bare string, plain
    // text and a cut-off object.
    const Case cases[] = {
        {"object", "{\"OrderId\": 7, \"Action\": \"Feedback\"}\n", "ok", 1},
        {"crlf and blanks first", "\r\n  {\"OrderId\": \"A-8\"}\r\n", "ok", 1},
        {"array", "[1, 2]\n", "error: a payload is one JSON object", 0},
        {"text", "\"OrderId\"\n", "error: a payload is one JSON object", 0},
        {"garbage", "POST / HTTP/1.1\n", "error: a payload is one JSON object", 0},
        {"truncated", "{\"OrderId\": \n", "error: a payload is one JSON object", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Counting the difference checks each row on its own, whatever earlier rows delivered.
        const qsizetype before = delivered.size();
        EXPECT_EQ(client.exchange(test.line), test.answer);
        EXPECT_EQ(delivered.size() - before, test.delivered);
    }
    EXPECT_EQ(delivered.at(0), (QVariantMap{{"OrderId", 7}, {"Action", "Feedback"}}));
    EXPECT_EQ(delivered.at(1), (QVariantMap{{"OrderId", "A-8"}}));

    anyoneThere = false;
    // Even an empty object is refused once the callback reports nobody there, and the callback
    // skips the append.
    EXPECT_EQ(client.exchange("{}\n"), "error: no application to deliver to");
}

TEST(PushChannel, ALineLongerThanTheLimitIsRefusedAndTheConnectionClosed) {
    int delivered = 0;
    // The callback counts every call and always reports success, so delivered stays 0 only if the
    // channel never calls it.
    PushChannel channel([&](const QVariantMap&) { return ++delivered > 0; });
    ChannelClient client(channel.listen());
    // The string value alone is MaximumLineBytes long, so with the key, quotes, braces and newline
    // the line is a few bytes over the limit.
    const QByteArray huge = "{\"x\": \"" + QByteArray(PushChannel::MaximumLineBytes, 'a') + "\"}\n";
    EXPECT_EQ(client.exchange(huge), "error: payload too large");
    EXPECT_TRUE(client.isClosed());
    EXPECT_EQ(delivered, 0);
}

TEST(PushChannel, TheSimHandsAPayloadToTheApplicationThatRegistered) {
    auto recorder = std::make_shared<PayloadRecorder>();
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(recorder);
    kit::PushService& service = kit::PushService::sharedService();

    // Port "0" lets the channel take any free port, read back later through channel().port(). The
    // variable must still be set when advance(0) runs the queued registration, and is removed
    // afterwards so later registrations start without it.
    qputenv("ORVANTA_PUSH_PORT", "0");
    service.registerForRemoteNotifications(application);
    testsupport::advance(0);
    qunsetenv("ORVANTA_PUSH_PORT");
    ASSERT_TRUE(service.channel().isListening());

    sim::PushSender sender;
    std::optional<std::pair<bool, QString>> answer;
    // finished reports whether the channel accepted the payload, together with the channel's
    // answer text.
    QObject::connect(&sender, &sim::PushSender::finished, [&](bool delivered, const QString& text) {
        answer = {delivered, text};
    });
    sender.send(service.channel().port(), {{"OrderId", 1042}, {"Action", "Feedback"}});
    ASSERT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::make_pair(true, QString("ok")));
    ASSERT_EQ(recorder->payloads.size(), 1);
    EXPECT_EQ(recorder->payloads.first(), (QVariantMap{{"OrderId", 1042}, {"Action", "Feedback"}}));
}

TEST(PushChannel, TheSimReportsAChannelThatIsNotThere) {
    // The port was really bound and then released, so nothing listens there when the sender
    // connects.
    PushChannel channel([](const QVariantMap&) { return true; });
    const quint16 port = channel.listen();
    channel.close();

    sim::PushSender sender;
    std::optional<bool> delivered;
    QObject::connect(&sender, &sim::PushSender::finished, [&](bool ok, const QString&) { delivered = ok; });
    sender.send(port, {{"OrderId", 1}});
    ASSERT_TRUE(testsupport::waitFor([&] { return delivered.has_value(); }));
    EXPECT_FALSE(*delivered);
}

TEST(PushChannel, TheChannelStaysClosedWithoutAPortToListenOn) {
    kit::Application& application = kit::Application::sharedApplication();
    kit::PushService& service = kit::PushService::sharedService();
    // The port variable is not set here, so registration leaves the channel closed.
    service.registerForRemoteNotifications(application);
    testsupport::advance(0);
    EXPECT_FALSE(service.channel().isListening());
}
