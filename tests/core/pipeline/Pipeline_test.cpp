/*
 * Checks that the shared API client builds every request the same way. The query carries GET and
 * DELETE parameters first, then format, apiKey, the signing user's credentials and deviceos last,
 * while POST and PUT send their parameters as a JSON body. Further tests cover the fixed client
 * headers and a per-request override. Cancelling drops only operations with the given method and
 * path. The server message handler runs after a caller's success, and also when no success
 * callback is given.
 */
#include "PipelineFixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using pipelinetest::Eva;
using pipelinetest::Olle;
using pipelinetest::Outcome;
using pipelinetest::PipelineTest;

// Every request's apiKey must equal this, since the tests never change the client's key.
const QString kProductionKey = QStringLiteral("brisvane-production-key");

// send issues the request; method and path choose the script and the recorded request; signedAs is
// whose credentials must be in the query; body is the JSON the service must receive.
struct RoundTripCase {
    const char* name;
    std::function<void(OrvantaAPIClient&, Outcome&)> send;
    const char* method;
    const char* path;
    std::optional<ORVRequestCredentials> signedAs;
    /// What the target starts with, after "/" and the path.
    const char* targetContinues;
    QJsonObject body;
};

class RoundTrip : public PipelineTest, public testing::WithParamInterface<RoundTripCase> {};

// The script answers {"Done": true}; if success is not called once, the error code is printed to
// help find why.
TEST_P(RoundTrip, SignsEveryRequestAndCarriesItsParameters) {
    const RoundTripCase& c = GetParam();
    service.script(QString::fromLatin1(c.method), QString::fromLatin1(c.path),
                   sim::Reply::json(QJsonObject{{"Done", true}}));
    Outcome outcome;
    c.send(client(), outcome);
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.successCalls, 1) << (outcome.error ? outcome.error->code : 0);
    EXPECT_EQ(outcome.body.toObject().value(QStringLiteral("Done")), true);

    const sim::Request request = received(QString::fromLatin1(c.method), QString::fromLatin1(c.path));
    // Matching a prefix fixes the order of the first query items, so each case pins where its
    // parameters sit relative to format and apiKey.
    EXPECT_TRUE(request.target.startsWith(QByteArray("/").append(c.path).append(c.targetContinues)))
        << request.target.constData();
    EXPECT_EQ(request.query.value(QStringLiteral("format")), QStringLiteral("json"));
    EXPECT_EQ(request.query.value(QStringLiteral("apiKey")), kProductionKey);
    EXPECT_EQ(request.query.value(QStringLiteral("deviceos")), QStringLiteral("ios"));
    // deviceos must be the last query item in every case.
    EXPECT_TRUE(request.target.endsWith("&deviceos=ios"));
    const auto user = c.signedAs;
    // u carries the username whenever a user signs. lt appears only when that user has a token,
    // and pw only when they have none, so the token user sends no password.
    EXPECT_EQ(request.query.value(QStringLiteral("u")), user ? user->username : QString());
    EXPECT_EQ(request.query.contains(QStringLiteral("lt")), user && !user->loginToken.isEmpty());
    EXPECT_EQ(request.query.value(QStringLiteral("pw")),
              user && user->loginToken.isEmpty() ? user->password : QString());
    EXPECT_EQ(request.jsonObject(), c.body);
}

const QJsonObject kParameters{{"Street", "Storgatan & Co"}, {"Number", 12}};

INSTANTIATE_TEST_SUITE_P(
    Verbs, RoundTrip,
    testing::Values(
        RoundTripCase{"GetContinuesItsQuery",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // GET sorts parameters by key before format, so Number=12 precedes
                          // Street and "Storgatan & Co" becomes Storgatan%20%26%20Co; the body
                          // stays empty.
                          client.GET(QStringLiteral("streetnumbers"), kParameters, o.success(), o.failure());
                      },
                      "GET",
                      "streetnumbers",
                      Eva,
                      "?Number=12&Street=Storgatan%20%26%20Co&format=json&apiKey=",
                      {}},
        RoundTripCase{
            "PostStartsTheQuery",
            [](OrvantaAPIClient& client, Outcome& o) {
                // POST sends the parameters as the JSON body, so the query starts at format and,
                // after the key, u= for the current user.
                client.POST(QStringLiteral("tripcalculation"), kParameters, o.success(), o.failure());
            },
            "POST", "tripcalculation", Eva, "?format=json&apiKey=brisvane-production-key&u=", kParameters},
        RoundTripCase{"Put",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          client.PUT(QStringLiteral("user/5"), kParameters, o.success(), o.failure());
                      },
                      "PUT", "user/5", Eva, "?format=json&apiKey=", kParameters},
        RoundTripCase{"Delete",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // DELETE places its parameters in the query as GET does, so Reason=late
                          // comes before format.
                          client.DELETE(QStringLiteral("booking/7"), QJsonObject{{"Reason", "late"}},
                                        o.success(), o.failure());
                      },
                      "DELETE",
                      "booking/7",
                      Eva,
                      "?Reason=late&format=json&apiKey=",
                      {}},
        RoundTripCase{"HeaderVerbPost",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // This overload takes an extra argument, left empty here, before the
                          // parameters; the parameters still travel as the JSON body.
                          client.POST(QStringLiteral("feedback"), {}, kParameters, o.success(), o.failure());
                      },
                      "POST", "feedback", Eva, "?format=json&apiKey=", kParameters},
        RoundTripCase{"GetIgnoringCachedData",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // The true flag, which the case name ties to ignoring cached data,
                          // leaves the target and query unchanged.
                          client.GET(QStringLiteral("strings"), {}, {}, true, o.success(), o.failure());
                      },
                      "GET",
                      "strings",
                      Eva,
                      "?format=json&apiKey=",
                      {}},
        RoundTripCase{"GetAsAnotherUserWithAToken",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // Signing as the token user sends that user's name, with @ encoded as
                          // %40, and lt, not the current user's credentials.
                          client.GETAsUser(QStringLiteral("user/olle"), Olle, {}, o.success(), o.failure());
                      },
                      "GET",
                      "user/olle",
                      Olle,
                      "?format=json&apiKey=brisvane-production-key&u=olle%40brisvane.se&lt=",
                      {}},
        RoundTripCase{"GetAsNoUserSendsNoCredentials",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // With nullopt the query has no u, pw or lt, so deviceos follows the key
                          // directly.
                          client.GETAsUser(QStringLiteral("user/x"), std::nullopt, {}, o.success(),
                                           o.failure());
                      },
                      "GET",
                      "user/x",
                      std::nullopt,
                      "?format=json&apiKey=brisvane-production-key&deviceos=ios",
                      {}},
        RoundTripCase{"PutAsAnotherUser",
                      [](OrvantaAPIClient& client, Outcome& o) {
                          // Signing as another user still puts the PUT parameters in the body.
                          client.PUTAsUser(QStringLiteral("user/olle"), Olle, kParameters, o.success(),
                                           o.failure());
                      },
                      "PUT", "user/olle", Olle, "?format=json&apiKey=", kParameters}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// With no current user the whole target is fixed: path, format, apiKey and deviceos, nothing else.
TEST_F(PipelineTest, WithoutACurrentUserRequestsCarryOnlyTheKey) {
    currentUser->user.reset();
    Outcome outcome;
    client().GET(QStringLiteral("clientconfig"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.successCalls, 1);
    EXPECT_EQ(received(QStringLiteral("GET"), QStringLiteral("clientconfig")).target,
              "/clientconfig?format=json&apiKey=brisvane-production-key&deviceos=ios");
}

TEST_F(PipelineTest, SendsTheClientHeadersAndLetsOneRequestReplaceOne) {
    // Repeat::Always lets the script answer both GETs below; the first sets Accept to text/plain
    // for itself only.
    service.script(QStringLiteral("GET"), QStringLiteral("strings"), sim::Reply::json(QJsonObject{}),
                   sim::Repeat::Always);
    Outcome overridden;
    client().GET(QStringLiteral("strings"), {{QStringLiteral("Accept"), QStringLiteral("text/plain")}}, {},
                 overridden.success(), overridden.failure());
    ASSERT_TRUE(overridden.waitUntilEnded());
    EXPECT_EQ(received(QStringLiteral("GET"), QStringLiteral("strings")).header("Accept"), "text/plain");

    Outcome plain;
    // This plain request follows the override and must carry the default headers, so the override
    // did not stay on the client.
    client().GET(QStringLiteral("strings"), {}, plain.success(), plain.failure());
    ASSERT_TRUE(plain.waitUntilEnded());
    const sim::Request request = received(QStringLiteral("GET"), QStringLiteral("strings"));
    const std::pair<const char*, const char*> expected[] = {
        {"Accept", "application/json"}, {"API-CLIENT-VERSION", "4"}, {"APP-CLIENT", "se.brisvane.taxi"},
        {"APP-VERSION", "4.2.0"},       {"APP-PLATFORM", "iphone"},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(request.header(field), QByteArray(value)) << field;
    }
    // The device id has no fixed value, so it is compared with what the client's serializer holds.
    EXPECT_EQ(request.header("OV-DEVICEID"),
              client().requestSerializer().valueForHTTPHeaderField(QStringLiteral("OV-DEVICEID")).toLatin1());
    EXPECT_TRUE(request.header("User-Agent").startsWith("brisvane/4.2.0 ("));
    EXPECT_FALSE(request.header("Accept-Language").isEmpty());
}

TEST_F(PipelineTest, CancellingSilencesOnlyThatMethodAndPath) {
    for (const char* method : {"GET", "POST"}) {
        for (const char* path : {"tripcalculation", "vehicles"}) {
            // Each of the four method and path pairs holds its request open, so all four stay in
            // flight until the scripts are cleared.
            service.script(QString::fromLatin1(method), QString::fromLatin1(path), sim::Reply::hold(),
                           sim::Repeat::Always);
        }
    }
    Outcome first, second, otherPath, otherMethod;
    client().POST(QStringLiteral("tripcalculation"), QJsonObject{}, first.success(), first.failure());
    client().POST(QStringLiteral("tripcalculation"), QJsonObject{}, second.success(), second.failure());
    client().POST(QStringLiteral("vehicles"), QJsonObject{}, otherPath.success(), otherPath.failure());
    client().GET(QStringLiteral("tripcalculation"), {}, otherMethod.success(), otherMethod.failure());
    ASSERT_TRUE(waitForRequests(4));

    // Both POST tripcalculation operations are removed, so of the four only the other path and the
    // other method remain.
    client().cancelHTTPOperationsWithMethod(QStringLiteral("POST"), QStringLiteral("tripcalculation"));
    EXPECT_EQ(client().operations().size(), 2);

    // processEvents gives any late callback of the cancelled requests a chance to run, and the
    // checks show none does.
    service.clearScripts(); // the held requests that are left now end in a failure
    ASSERT_TRUE(otherPath.waitUntilEnded());
    ASSERT_TRUE(otherMethod.waitUntilEnded());
    testsupport::processEvents();
    EXPECT_EQ(otherPath.failureCalls + otherMethod.failureCalls, 2);
    for (const Outcome* cancelled : {&first, &second}) {
        EXPECT_EQ(cancelled->successCalls + cancelled->failureCalls, 0);
    }
    EXPECT_TRUE(client().operations().isEmpty());
}

TEST_F(PipelineTest, ServerMessagesAreHandledAfterTheCallersSuccessOnly) {
    QStringList events;
    QJsonValue handledBody;
    QString handledPath;
    // The handler logs to the same events list the wrapped success callback uses, so their order
    // can be compared.
    client().setServerMessageHandler([&](const QJsonValue& body, kit::HTTPRequestOperation& operation) {
        events << QStringLiteral("server message");
        handledBody = body;
        handledPath = operation.request().url().path();
    });
    const QJsonObject message{{"APIMessage", QJsonObject{{"Title", "Hej"}}}};
    service.script(QStringLiteral("POST"), QStringLiteral("tripcalculation"), sim::Reply::json(message),
                   sim::Repeat::Always);
    service.script(QStringLiteral("POST"), QStringLiteral("vehicles"),
                   sim::Reply::message(400, QStringLiteral("No")));

    Outcome succeeded;
    client().POST(
        QStringLiteral("tripcalculation"), QJsonObject{},
        [&](kit::HTTPRequestOperation& operation, const QJsonValue& body) {
            events << QStringLiteral("success");
            succeeded.success()(operation, body);
        },
        succeeded.failure());
    ASSERT_TRUE(succeeded.waitUntilEnded());
    // The handler runs after the caller's success and receives the whole body and the operation of
    // that request.
    EXPECT_EQ(events, QStringList({"success", "server message"}));
    EXPECT_EQ(handledBody.toObject(), message);
    EXPECT_EQ(handledPath, QStringLiteral("/tripcalculation"));

    Outcome failed;
    // The 400 reply from vehicles ends in failure and adds no server message event.
    client().POST(QStringLiteral("vehicles"), QJsonObject{}, failed.success(), failed.failure());
    ASSERT_TRUE(failed.waitUntilEnded());
    // With no success callback the handler still runs, so the events grow from two to three.
    client().POST(QStringLiteral("tripcalculation"), QJsonObject{}, nullptr, failed.failure());
    ASSERT_TRUE(testsupport::waitFor([&] { return events.size() == 3; }));
    EXPECT_EQ(events, QStringList({"success", "server message", "server message"}));
}

} // namespace
