// One client cannot starve the others: an idle connection is dropped after its timeout, a
// connection at the cap takes the place of the oldest one still waiting for its request, and
// one beyond the cap is answered 503 only while every open one is being answered.
#include "SimClient.h"

#include "kit/foundation/Scheduler.h"
#include "sim/BookingService.h"
#include "sim/http/HttpServer.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

using simtest::rawBody;
using simtest::rawExchange;
using simtest::rawStatus;

namespace {

const QByteArray kWellFormed = "GET /clientconfig HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class ConnectionLimits : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(service.listen(0), 0);
        service.envelope().setEnforced(false);
        // The idle timeout runs on the test's virtual time.
        service.httpServer().setTimerSource(
            [](QObject* context, int milliseconds, std::function<void()> callback) {
                kit::Scheduler::shared().after(milliseconds / 1000.0, context, std::move(callback));
            });
    }

    /// A client connected and accepted by the server, that has sent nothing yet.
    std::unique_ptr<QTcpSocket> connectClient() {
        auto socket = std::make_unique<QTcpSocket>();
        const int before = service.httpServer().openConnections();
        socket->connectToHost(QHostAddress::LocalHost, service.port());
        EXPECT_TRUE(testsupport::waitFor([&] {
            return socket->state() == QAbstractSocket::ConnectedState &&
                   service.httpServer().openConnections() == before + 1;
        }));
        return socket;
    }

    static bool isDropped(QTcpSocket& socket) {
        return testsupport::waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                    2000);
    }

    /// Sends `request` on `socket` and returns the status of the answer.
    static int exchangeOn(QTcpSocket& socket, const QByteArray& request) {
        socket.write(request);
        QByteArray answer;
        testsupport::waitFor([&] {
            answer += socket.readAll();
            const qsizetype headEnd = answer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                return false;
            }
            const QRegularExpressionMatch length =
                QRegularExpression("content-length: *(\\d+)", QRegularExpression::CaseInsensitiveOption)
                    .match(QString::fromLatin1(answer.left(headEnd)));
            return !length.hasMatch() || answer.size() - headEnd - 4 >= length.captured(1).toLongLong();
        });
        return rawStatus(answer);
    }

    sim::BookingService service;
};

} // namespace

TEST_F(ConnectionLimits, AClientWithoutACompleteRequestIsDroppedAfterTheIdleTimeout) {
    ASSERT_EQ(service.httpServer().idleTimeout(), 10000);
    auto silent = connectClient();
    auto slow = connectClient();
    slow->write("GET /clientconfig HTTP/1.1\r\nHo"); // never finished
    auto busy = connectClient();

    testsupport::advance(6);
    ASSERT_EQ(exchangeOn(*busy, kWellFormed), 200); // its timeout starts again after the answer
    testsupport::advance(3.9);
    EXPECT_EQ(silent->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(slow->state(), QAbstractSocket::ConnectedState);

    testsupport::advance(0.2);
    EXPECT_TRUE(isDropped(*silent));
    EXPECT_TRUE(isDropped(*slow));
    EXPECT_EQ(busy->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(service.httpServer().openConnections(), 1);

    testsupport::advance(6);
    EXPECT_TRUE(isDropped(*busy));
}

TEST_F(ConnectionLimits, AtTheCapANewClientTakesThePlaceOfTheOldestOneStillWaitingForItsRequest) {
    service.httpServer().setMaxConnections(3);
    service.script("GET", "slow", sim::Reply::hold());
    auto held = connectClient(); // oldest, but its request is being answered: it stays
    held->write("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(testsupport::waitFor([&] { return !service.requests("GET", "slow").empty(); }));
    auto silent = connectClient();
    auto slow = connectClient();
    slow->write("GET /clientconfig HTTP/1.1\r\nHo"); // never finished

    // Slow clients that keep coming back cannot keep a newcomer out.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(rawStatus(rawExchange(service.port(), kWellFormed)), 200);
    }
    EXPECT_TRUE(isDropped(*silent));
    EXPECT_TRUE(isDropped(*slow));
    EXPECT_EQ(held->state(), QAbstractSocket::ConnectedState);
}

TEST_F(ConnectionLimits, AConnectionBeyondTheCapIsAnswered503WhenEveryOpenOneIsBeingAnswered) {
    service.httpServer().setMaxConnections(2);
    service.script("GET", "slow", sim::Reply::hold(), sim::Repeat::Always);
    auto first = connectClient();
    auto second = connectClient();
    for (QTcpSocket* socket : {first.get(), second.get()}) {
        socket->write("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return service.requests("GET", "slow").size() == 2; }));

    const QByteArray refused = rawExchange(service.port(), kWellFormed);
    EXPECT_EQ(rawStatus(refused), 503);
    EXPECT_FALSE(QJsonDocument::fromJson(rawBody(refused)).object().value("Message").toString().isEmpty());
    EXPECT_EQ(service.httpServer().openConnections(), 2);
    EXPECT_EQ(first->state(), QAbstractSocket::ConnectedState);

    first->disconnectFromHost();
    ASSERT_TRUE(testsupport::waitFor([&] { return service.httpServer().openConnections() == 1; }));
    EXPECT_EQ(rawStatus(rawExchange(service.port(), kWellFormed)), 200);
}
