/*
 * Runs the booking service on a loopback port and checks both its HTTP replies and what it records
 * about each request. The fixture has the service listen on any free port, then builds an
 * HttpClient on the resulting base URL. The tests cover the built-in endpoints and their
 * If-Modified-Since answers, resources that tests replace, unknown routes, and the request log
 * with its size limit. They also cover scripted replies that go ahead of the endpoints, path
 * placeholders, and delayed and held replies. Waits go through testsupport::waitFor so the
 * service's socket events keep being processed.
 */
#include "SimClient.h"

#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>

using simtest::HttpClient;
using simtest::Response;

namespace {

// The Last-Modified header the built-in client configuration is served with. Tests compare against
// it and send it back as If-Modified-Since to ask whether a copy is stale.
const QByteArray FixturesLastModified = "Mon, 15 Jan 2024 08:00:00 GMT";

// A body that is not a JSON object yields an empty QJsonObject, so a missing field shows up as an
// empty value in the checks rather than as a crash.
QJsonObject jsonObject(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

class BookingServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // listen(0) asks for any free port and returns the bound one. A zero result means nothing
        // was bound, and the fatal assertion ends the test before a client is built.
        ASSERT_NE(service.listen(0), 0);
        // The client is built only after listen, because baseUrl carries the port that was
        // actually bound.
        client = std::make_unique<HttpClient>(service.baseUrl());
    }

    sim::BookingService service;
    std::unique_ptr<HttpClient> client;
};

} // namespace

TEST_F(BookingServiceTest, ListensOnLoopbackAtTheBaseUrl) {
    // The base URL ends in a slash, so relative paths such as "clientconfig" resolve beneath it
    // rather than replacing its last segment.
    EXPECT_EQ(service.baseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(service.port())));
}

TEST_F(BookingServiceTest, ServesTheClientConfigurationAndRecordsTheRequest) {
    service.envelope().addUser(QStringLiteral("anna@brisvane.se"), QStringLiteral("s3cr&t"));
    const Response response = client->exchange(
        "GET",
        "clientconfig?format=json&apiKey=brisvane-stage-key&u=anna%40brisvane.se&pw=s3cr%26t&deviceos=ios",
        {}, {{"API-CLIENT-VERSION", "4"}});

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.headers.value("content-type"), "application/json");
    EXPECT_EQ(response.headers.value("last-modified"), FixturesLastModified);
    const QJsonObject config = jsonObject(response.body);
    // Pins the number of top-level keys in the served configuration, so adding or dropping a field
    // fails here.
    EXPECT_EQ(config.size(), 19);
    EXPECT_EQ(config.value("Brand").toString(), "brisvane");
    EXPECT_TRUE(config.value("PassengersOptions").toArray().first().toObject().contains("Value"));

    const std::optional<sim::Request> request = service.lastRequest("GET", "clientconfig");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.value("u"), "anna@brisvane.se");
    EXPECT_EQ(request->query.value("pw"), "s3cr&t");
    EXPECT_EQ(request->query.value("format"), "json");
    // The header was sent as API-CLIENT-VERSION and is read back in lower case, so the header
    // lookup ignores case.
    EXPECT_EQ(request->header("api-client-version"), "4");
    // Unlike path, target keeps the raw request target as it was sent, with its leading slash and
    // query.
    EXPECT_TRUE(request->target.startsWith("/clientconfig?format=json"));
}

TEST_F(BookingServiceTest, ServesTextsInSwedishEnglishAndNorwegian) {
    const QJsonObject strings = jsonObject(client->exchange("GET", "strings").body);
    for (const char* language : {"sv", "en", "nb"}) {
        EXPECT_FALSE(strings.value(language).toObject().isEmpty()) << language;
    }
}

// Each case pairs an If-Modified-Since value with the expected status. An equal or later time
// gives 304. The +0100 case is 08:30 GMT, half an hour after the served 08:00, and it also shows
// that a two-digit year is accepted. One second earlier gives 200, and an unparsable value is
// ignored, which also gives 200.
TEST_F(BookingServiceTest, AnswersNotModifiedWhenTheClientCopyIsNotOlder) {
    const struct {
        const char* ifModifiedSince;
        int status;
    } cases[] = {
        {"Mon, 15 Jan 2024 08:00:00 GMT", 304},
        {"Mon, 15 Jan 24 09:30:00 +0100", 304},
        {"Tue, 01 Apr 2025 10:00:00 GMT", 304},
        {"Mon, 15 Jan 2024 07:59:59 GMT", 200},
        {"not a date", 200},
    };
    for (const char* path : {"clientconfig", "strings"}) {
        for (const auto& c : cases) {
            const Response response =
                client->exchange("GET", path, {}, {{"If-Modified-Since", c.ifModifiedSince}});
            EXPECT_EQ(response.status, c.status) << path << " " << c.ifModifiedSince;
            // A 304 must come with an empty body, and a 200 must come with a non-empty one.
            EXPECT_EQ(response.body.isEmpty(), c.status == 304) << path << " " << c.ifModifiedSince;
        }
    }
}

TEST_F(BookingServiceTest, ResourcesCanBeChangedByTests) {
    // Replaces the served document and its timestamp. Later requests see only the new single-key
    // object.
    service.clientConfig().setDocument(QJsonDocument(QJsonObject{{"ContactPhone", "+46 8 000"}}));
    service.clientConfig().setLastModified(
        QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0, 750), QTimeZone::utc()));

    const Response stale =
        client->exchange("GET", "clientconfig", {}, {{"If-Modified-Since", FixturesLastModified}});
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(jsonObject(stale.body), QJsonObject({{"ContactPhone", "+46 8 000"}}));
    EXPECT_EQ(stale.headers.value("last-modified"), "Sun, 01 Jun 2025 12:00:00 GMT");
    const Response fresh = client->exchange("GET", "clientconfig", {},
                                            {{"If-Modified-Since", stale.headers.value("last-modified")}});
    EXPECT_EQ(fresh.status, 304);
}

TEST_F(BookingServiceTest, UnknownRoutesGetNotFoundWithAMessage) {
    for (const char* method : {"GET", "POST", "DELETE"}) {
        const Response response = client->exchange(method, "no/such/thing");
        EXPECT_EQ(response.status, 404) << method;
        EXPECT_FALSE(jsonObject(response.body).value("Message").toString().isEmpty()) << method;
    }
    // clientconfig exists only for GET, so a POST there is also 404. Routes match on the method as
    // well as the path.
    EXPECT_EQ(client->exchange("POST", "clientconfig").status, 404);
}

TEST_F(BookingServiceTest, RecordsJsonBodiesAndAnnouncesEveryRequest) {
    // QSignalSpy records each requestReceived emission, one per request, in the order the requests
    // arrived.
    QSignalSpy announced(&service, &sim::BookingService::requestReceived);
    client->exchange("POST", "booking", R"({"Trip":{"PassengersOption":4}})",
                     {{"Content-Type", "application/json"}});
    client->exchange("GET", "strings");

    ASSERT_EQ(announced.size(), 2);
    // announced[0][0] is the first argument of the first emission. Reading it back as sim::Request
    // needs that type to be known to QVariant.
    EXPECT_EQ(announced[0][0].value<sim::Request>().path, "booking");
    ASSERT_EQ(service.requests().size(), 2);
    const sim::Request& booking = service.requests().first();
    EXPECT_EQ(booking.method, "POST");
    EXPECT_EQ(booking.body, R"({"Trip":{"PassengersOption":4}})");
    EXPECT_EQ(booking.jsonObject().value("Trip").toObject().value("PassengersOption").toInt(), 4);
    EXPECT_EQ(service.requests("GET", "/strings").size(), 1);
    // The booking was a POST, so a lookup under GET finds nothing, even though the path matches.
    EXPECT_FALSE(service.lastRequest("GET", "booking").has_value());

    service.clearRequests();
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(BookingServiceTest, TheRequestLogKeepsOnlyTheNewestRequests) {
    EXPECT_EQ(service.requestLogLimit(), sim::BookingService::DefaultRequestLogLimit);
    // With a limit of 3 and five requests, the two oldest (1 and 2) are dropped and 3 to 5 stay in
    // arrival order.
    service.setRequestLogLimit(3);
    for (int index = 1; index <= 5; ++index) {
        client->exchange("GET", QStringLiteral("no/such/thing/%1").arg(index));
    }
    QStringList kept;
    for (const sim::Request& request : service.requests()) {
        kept << request.path;
    }
    EXPECT_EQ(kept, (QStringList{"no/such/thing/3", "no/such/thing/4", "no/such/thing/5"}));
    // Lowering the limit trims the existing log straight away, keeping only the newest request.
    service.setRequestLogLimit(1);
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests().first().path, "no/such/thing/5");
}

// One-shot scripts for the same method and path are used in the order they were added (401 first,
// then 503), after which the endpoint answers again with 200.
TEST_F(BookingServiceTest, ScriptedRepliesGoAheadOfTheEndpointsOnceOrAlways) {
    service.script("GET", "clientconfig",
                   sim::Reply::message(401, "Fel lösenord").withHeader("Warning", "invalidcredentials"));
    service.script("GET", "clientconfig", sim::Reply::raw("not json", "text/plain", 503));

    const Response first = client->exchange("GET", "clientconfig");
    EXPECT_EQ(first.status, 401);
    EXPECT_EQ(first.headers.value("warning"), "invalidcredentials");
    EXPECT_EQ(jsonObject(first.body).value("Message").toString(), QString::fromUtf8("Fel lösenord"));
    const Response second = client->exchange("GET", "clientconfig");
    EXPECT_EQ(second.status, 503);
    EXPECT_EQ(second.body, "not json");
    EXPECT_EQ(client->exchange("GET", "clientconfig").status, 200);

    // For vehicles, the one-shot [3] is served first. After that the later Always script ([2])
    // keeps answering instead of the earlier [1].
    service.script("GET", "vehicles", sim::Reply::json(QJsonArray{1}), sim::Repeat::Always);
    service.script("GET", "vehicles", sim::Reply::json(QJsonArray{2}), sim::Repeat::Always);
    service.script("GET", "vehicles", sim::Reply::json(QJsonArray{3}));
    EXPECT_EQ(client->exchange("GET", "vehicles").body, "[3]");
    EXPECT_EQ(client->exchange("GET", "vehicles").body, "[2]");
    EXPECT_EQ(client->exchange("GET", "vehicles").body, "[2]");

    service.clearScripts();
    EXPECT_EQ(client->exchange("GET", "vehicles").status, 404);
    // All four vehicle requests are logged, the scripted ones and the 404, so the log records
    // requests whatever answers them.
    EXPECT_EQ(service.requests("GET", "vehicles").size(), 4);
}

TEST_F(BookingServiceTest, RoutesAndScriptsMatchPlaceholders) {
    // <id> binds one non-empty path segment, percent-decoded into request.arguments, so A%2017
    // arrives as "A 17". An extra or empty segment does not match.
    service.route("GET", "booking/<id>/status", [](const sim::Request& request) {
        return sim::Reply::json(QJsonObject{{"OrderId", request.arguments.value("id")}});
    });
    EXPECT_EQ(jsonObject(client->exchange("GET", "booking/A%2017/status").body).value("OrderId").toString(),
              "A 17");
    EXPECT_EQ(client->exchange("GET", "booking/17/driver").status, 404);
    EXPECT_EQ(client->exchange("GET", "booking//status").status, 404);

    // Scripts accept the same placeholder syntax and go ahead of the route registered above.
    service.script("GET", "booking/<id>/status", sim::Reply::empty(204));
    EXPECT_EQ(client->exchange("GET", "booking/99/status").status, 204);
}

TEST_F(BookingServiceTest, DelayedRepliesArrive) {
    // The delayed reply still arrives complete, because exchange waits until the reply ends.
    service.script("GET", "vehicles", sim::Reply::json(QJsonArray{"car"}).withDelay(30));
    const Response response = client->exchange("GET", "vehicles");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"(["car"])");
}

TEST_F(BookingServiceTest, HeldRequestsStayUnansweredUntilTheScriptsAreCleared) {
    // A held reply never answers. A raw QTcpSocket is used so the test can see directly that no
    // byte comes back while the connection stays open.
    service.script("GET", "vehicles", sim::Reply::hold(), sim::Repeat::Always);
    QTcpSocket held;
    held.connectToHost(QHostAddress::LocalHost, service.port());
    held.write(
        "GET /vehicles?apiKey=brisvane-production-key&deviceos=ios HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // Waits until the service has logged the request, so the held state is in place before the
    // other checks.
    ASSERT_TRUE(testsupport::waitFor([&] { return service.lastRequest("GET", "vehicles").has_value(); }));

    EXPECT_EQ(client->exchange("GET", "strings").status, 200); // the others are answered meanwhile
    EXPECT_EQ(held.bytesAvailable(), 0);
    EXPECT_EQ(held.state(), QAbstractSocket::ConnectedState);

    // Clearing the scripts closes held connections without writing a reply, so the socket goes
    // unconnected with nothing to read.
    service.clearScripts();
    ASSERT_TRUE(testsupport::waitFor([&] { return held.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(held.readAll().isEmpty());
}

TEST_F(BookingServiceTest, HeldRequestsEndWithTheService) {
    // The service is owned through unique_ptr so the test can destroy it while a request is held.
    auto owned = std::make_unique<sim::BookingService>();
    owned->listen(0);
    owned->script("POST", "booking", sim::Reply::hold());
    HttpClient ownClient(owned->baseUrl());
    QNetworkReply* reply = ownClient.send("POST", "booking", "{}");
    ASSERT_TRUE(testsupport::waitFor([&] { return !owned->requests().isEmpty(); }));
    EXPECT_FALSE(reply->isFinished());

    // Destroying the service ends the held connection. The pending reply then finishes with a
    // network error and no HTTP status, so status is 0.
    owned.reset();
    const Response response = HttpClient::finished(reply);
    EXPECT_NE(response.error, QNetworkReply::NoError);
    EXPECT_EQ(response.status, 0);
}
