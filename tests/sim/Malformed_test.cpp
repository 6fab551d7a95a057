// The stand-in answers whatever a client sends: garbage gets 400 with a "Message", and nothing a
// client does stops it from answering the others.
#include "SimClient.h"

#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <sys/socket.h>

using simtest::HttpClient;
using simtest::rawBody;
using simtest::rawExchange;
using simtest::rawStatus;

namespace {

// Fixture with the service on a free port and its envelope off, plus an HTTP client for the same
// service that each test uses to prove the service still answers.
class MalformedRequestTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(service.listen(0), 0);
        // The framing is under test here, not the envelope: raw requests carry no key.
        service.envelope().setEnforced(false);
        client = std::make_unique<HttpClient>(service.baseUrl());
    }

    // A plain clientconfig GET answered with 200 shows the service kept serving after whatever
    // came before.
    void expectStillServing() { EXPECT_EQ(client->exchange("GET", "clientconfig").status, 200); }

    sim::BookingService service;
    std::unique_ptr<HttpClient> client;
};

// The raw answer must be a 400 whose JSON body has a non-empty Message. Only the first 80 bytes of
// what was sent label a failure, which keeps long or binary inputs short in the log.
void expectBadRequestWithMessage(const QByteArray& response, const QByteArray& sent) {
    EXPECT_EQ(rawStatus(response), 400) << sent.left(80).toStdString();
    EXPECT_FALSE(QJsonDocument::fromJson(rawBody(response)).object().value("Message").toString().isEmpty())
        << sent.left(80).toStdString();
}

// 512 bytes from a fixed arithmetic pattern, so every run sends the same bytes.
QByteArray binaryGarbage() {
    QByteArray bytes;
    for (int i = 0; i < 512; ++i) {
        bytes += static_cast<char>((i * 73 + 11) % 256);
    }
    return bytes;
}

} // namespace

TEST_F(MalformedRequestTest, GarbageGetsBadRequestAndTheServiceGoesOn) {
    // 101 extra headers, which the service must refuse as too many.
    const QByteArray tooManyHeaders = [] {
        QByteArray request = "GET /strings HTTP/1.1\r\n";
        for (int i = 0; i < 101; ++i) {
            request += "X-" + QByteArray::number(i) + ": 1\r\n";
        }
        request += "\r\n";
        return request;
    }();
    // Each entry breaks one rule of the framing. The list covers: no line ending, binary bytes, no
    // HTTP version, an unsupported version, a doubled space, and bad bytes in the method, path or
    // header value. It also covers an oversized path or header, a header without a colon or folded
    // onto the next line, and too many headers. Then come a negative, duplicated or overflowing
    // Content-Length, chunked encoding, paths that climb above the root, bad percent escapes, a
    // path without a leading slash, truncated JSON, and a body of raw non-text bytes.
    const QByteArray sent[] = {
        "GARBAGE\r\n\r\n",
        "GARBAGE\n\n",
        binaryGarbage(),
        "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03",
        "GET /strings\r\n\r\n",
        "GET /strings HTTP/2.0\r\n\r\n",
        "GET  /strings HTTP/1.1\r\n\r\n",
        "G(T /strings HTTP/1.1\r\n\r\n",
        "GET /str\x01ngs HTTP/1.1\r\n\r\n",
        "GET /" + QByteArray(10000, 'a') + " HTTP/1.1\r\n\r\n",
        "GET /strings HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n",
        "GET /strings HTTP/1.1\r\nHost: a\r\n folded\r\n\r\n",
        "GET /strings HTTP/1.1\r\nX-Bad: a\x01z\r\n\r\n",
        "GET /strings HTTP/1.1\r\nX-Long: " + QByteArray(9000, 'v') + "\r\n\r\n",
        tooManyHeaders,
        "POST /booking HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
        "POST /booking HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
        "POST /booking HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "POST /booking HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
        "GET /../../etc/passwd HTTP/1.1\r\n\r\n",
        "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n\r\n",
        "GET /strings%ZZ HTTP/1.1\r\n\r\n",
        "GET /strings?u=%E4 HTTP/1.1\r\n\r\n",
        "GET strings HTTP/1.1\r\n\r\n",
        "POST /booking HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 8\r\n\r\n{\"Trip\":",
        QByteArray("PUT /user HTTP/1.1\r\nContent-Length: 4\r\n\r\n") + QByteArray("\xff\xfe\x00\x01", 4),
    };
    for (const QByteArray& bytes : sent) {
        expectBadRequestWithMessage(rawExchange(service.port(), bytes), bytes);
    }
    // None of these reached a route, so refused framing leaves the request log empty.
    EXPECT_TRUE(service.requests().isEmpty());
    expectStillServing();
}

TEST_F(MalformedRequestTest, BodiesOverOneMebibyteAreRefused) {
    // One byte over 1 MiB, with a Content-Length that says so.
    const QByteArray huge(1024 * 1024 + 1, ' ');
    const QByteArray request =
        "POST /booking HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
        QByteArray::number(huge.size()) + "\r\n\r\n" + huge;
    expectBadRequestWithMessage(rawExchange(service.port(), request), "huge body");

    // The same body sent through the HTTP client must be refused too, and also kept out of the
    // request log.
    const simtest::Response viaClient =
        client->exchange("POST", "booking", huge, {{"Content-Type", "application/json"}});
    EXPECT_EQ(viaClient.status, 400);
    EXPECT_TRUE(service.requests().isEmpty());

    // Exactly 1 MiB: two brackets around 1048574 spaces make a valid JSON array right at the
    // limit.
    QByteArray largest = "[" + QByteArray(1024 * 1024 - 2, ' ') + "]";
    // A path without an endpoint: the body got through whole when the route table answers 404.
    EXPECT_EQ(client->exchange("POST", "unrouted", largest, {{"Content-Type", "application/json"}}).status,
              404);
    // The 404 is recorded, so this is the only logged request in the test.
    EXPECT_EQ(service.requests().size(), 1);
    expectStillServing();
}

TEST_F(MalformedRequestTest, BadJsonViaTheNetworkClientIsRefused) {
    // Well-framed HTTP with truncated JSON is refused at the body, before any route records it.
    const simtest::Response response =
        client->exchange("POST", "booking", "{\"Trip\": [1,", {{"Content-Type", "application/json"}});
    EXPECT_EQ(response.status, 400);
    EXPECT_TRUE(QJsonDocument::fromJson(response.body).object().contains("Message"));
    EXPECT_TRUE(service.requests().isEmpty());
}

// One client stops after 4 of the 100 body bytes it promised, and another connects without sending
// anything. Neither may delay the answer to a third client.
TEST_F(MalformedRequestTest, AHalfSentRequestHoldsUpNobodyElse) {
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, service.port());
    slow.write("POST /booking HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"Tr");
    // Waiting until nothing is left to write means the partial request has left this socket before
    // the other clients start.
    ASSERT_TRUE(testsupport::waitFor([&] { return slow.bytesToWrite() == 0; }));
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, service.port());
    ASSERT_TRUE(testsupport::waitFor([&] { return silent.state() == QAbstractSocket::ConnectedState; }));

    expectStillServing();
    // The slow connection stays open rather than being dropped while others are served.
    EXPECT_EQ(slow.state(), QAbstractSocket::ConnectedState);
}

TEST_F(MalformedRequestTest, ClientsThatHangUpEarlyDoNoHarm) {
    // The delayed vehicles answer lets the GET client abort before its answer is written.
    service.script("GET", "vehicles", sim::Reply::empty(200).withDelay(20));
    // One client hangs up while awaiting its answer, the other in the middle of a body.
    for (const QByteArray& bytes : {QByteArray("GET /vehicles HTTP/1.1\r\n\r\n"),
                                    QByteArray("POST /booking HTTP/1.1\r\nContent-Length: 50\r\n\r\n{")}) {
        QTcpSocket gone;
        gone.connectToHost(QHostAddress::LocalHost, service.port());
        gone.write(bytes);
        ASSERT_TRUE(testsupport::waitFor([&] { return gone.bytesToWrite() == 0; }));
        gone.abort();
    }
    // The GET is still recorded after its client has gone, and waiting for that record means the
    // hang-ups were handled before the liveness check.
    ASSERT_TRUE(testsupport::waitFor([&] { return !service.requests().isEmpty(); }));
    expectStillServing();
}

TEST_F(MalformedRequestTest, ClientsThatHalfCloseAfterTheirRequestGetTheirAnswer) {
    for (const QByteArray& bytes :
         {QByteArray("GET /strings HTTP/1.1\r\n\r\n"), QByteArray("GARBAGE\r\n\r\n")}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        ASSERT_TRUE(testsupport::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write(bytes);
        socket.flush();
        ::shutdown(static_cast<int>(socket.socketDescriptor()), SHUT_WR);
        QByteArray received;
        // The loop reads until the server closes, since the half-closed client cannot end the
        // exchange itself.
        ASSERT_TRUE(testsupport::waitFor([&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }));
        received += socket.readAll();
        EXPECT_EQ(rawStatus(received), bytes.startsWith("GET") ? 200 : 400) << bytes.toStdString();
    }
}

TEST_F(MalformedRequestTest, RequestsOnOneConnectionAreAnsweredInOrder) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, service.port());
    // Four pipelined requests go out in one write, with a stray blank line after the first that
    // must not count as a request. The last asks for close so the read loop ends.
    socket.write("GET /nothing HTTP/1.1\r\n\r\n\r\nGET /strings HTTP/1.1\r\n\r\nGET /%zz HTTP/1.1\r\n\r\n"
                 "GET /strings HTTP/1.1\r\nConnection: close\r\n\r\n");
    QByteArray received;
    ASSERT_TRUE(testsupport::waitFor([&] {
        received += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }));
    received += socket.readAll();
    QList<QByteArray> statuses;
    // Each status is the three bytes after "HTTP/1.1 ", and searching from at + 1 moves on to the
    // next answer.
    for (qsizetype at = received.indexOf("HTTP/1.1 "); at >= 0; at = received.indexOf("HTTP/1.1 ", at + 1)) {
        statuses << received.mid(at + 9, 3);
    }
    // 404 for the unrouted path, 400 for the bad escape, and the answers arrive in the order sent.
    EXPECT_EQ(statuses, QList<QByteArray>({"404", "200", "400", "200"}));
}
