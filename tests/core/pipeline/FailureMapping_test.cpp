/*
 * Checks how failed requests reach callers through the shared API client. errorIsNetworkRelated
 * sorts transport error codes. A refused connection or a timeout becomes an error in the
 * ORVNetworkError domain with code 666 and no server response. Replies with a failing status, a
 * body that is not JSON, or JSON under another content type keep the transport error and attach
 * any parsed body as ORVServerResponse, while empty replies fail with no error value. The last
 * test captures Qt log output and error userInfo and checks that neither holds credentials, the
 * key or the service address.
 */
#include "PipelineFixture.h"
#include "core/OrvantaAPIClient.h"
#include "kit/net/URLError.h"
#include "support/LoopbackPort.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using pipelinetest::Outcome;
using pipelinetest::PipelineTest;

// Only the URL error domain counts: the same TimedOut code under another domain is not network
// related, as the check after the loop shows.
TEST(FailureMapping, KnowsWhichTransportErrorsAreNetworkRelated) {
    const std::pair<int, bool> cases[] = {
        {kit::URLError::TimedOut, true},
        {kit::URLError::NetworkConnectionLost, true},
        {kit::URLError::CannotConnectToHost, true},
        {kit::URLError::InternationalRoamingOff, true},
        {kit::URLError::CallIsActive, true},
        {kit::URLError::NotConnectedToInternet, true},
        {kit::URLError::DataNotAllowed, true},
        {kit::URLError::CannotFindHost, true},
        {kit::URLError::BadServerResponse, false},
        {kit::URLError::CannotDecodeContentData, false},
        {kit::URLError::CannotParseResponse, false},
        {kit::URLError::Cancelled, false},
        {kit::URLError::Unknown, false},
    };
    for (const auto& [code, networkRelated] : cases) {
        EXPECT_EQ(ORVHTTPRequestOperationManager::errorIsNetworkRelated(
                      kit::Error{kit::URLError::Domain, code, {}}),
                  networkRelated)
            << code;
    }
    EXPECT_FALSE(ORVHTTPRequestOperationManager::errorIsNetworkRelated(
        kit::Error{QStringLiteral("elsewhere"), kit::URLError::TimedOut, {}}));
}

TEST(FailureMapping, ARefusedConnectionIsANetworkError) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // No service answers on the port this helper returns, so the POST fails before any reply.
    client.setBaseURL(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    Outcome outcome;
    client.POST(QStringLiteral("tripcalculation"), QJsonObject{{"From", "here"}}, outcome.success(),
                outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.failureCalls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, QStringLiteral("ORVNetworkError"));
    EXPECT_EQ(outcome.error->code, 666);
    // No reply arrived, so the error carries no ORVServerResponse or other userInfo.
    EXPECT_TRUE(outcome.error->userInfo.isEmpty());
}

// name becomes the test's name; expect says whether the failure callback gets an error value; the
// status code the reply script sets is checked in every case.
struct FailureCase {
    const char* name;
    sim::Reply reply;
    enum class Expect { NoErrorValue, TransportError } expect;
    /// The "ORVServerResponse" the error carries; null when it carries none.
    QJsonValue serverResponse;
};

class ServerFailures : public PipelineTest, public testing::WithParamInterface<FailureCase> {};

// Even when no error value arrives, the failure callback still receives the response, so its
// status code is compared first.
TEST_P(ServerFailures, KeepTheTransportErrorAndTheServersJSON) {
    const FailureCase& c = GetParam();
    service.script(QStringLiteral("POST"), QStringLiteral("booking"), c.reply);
    Outcome outcome;
    client().POST(QStringLiteral("booking"), QJsonObject{}, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.failureCalls, 1);
    EXPECT_EQ(outcome.response.statusCode(), c.reply.status);
    if (c.expect == FailureCase::Expect::NoErrorValue) {
        EXPECT_FALSE(outcome.error.has_value());
        return;
    }
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, kit::URLError::Domain);
    EXPECT_FALSE(outcome.error->localizedDescription().isEmpty());
    const QVariant serverResponse = outcome.error->userInfo.value(QStringLiteral("ORVServerResponse"));
    // A null serverResponse in the case means the key must be absent, not present with an empty
    // value.
    if (c.serverResponse.isNull()) {
        EXPECT_FALSE(serverResponse.isValid());
    } else {
        EXPECT_EQ(QJsonValue::fromVariant(serverResponse), c.serverResponse);
    }
}

using Expect = FailureCase::Expect;

// A 500 HTML body keeps the error but parses to nothing. A 400 message, a 409 array with its
// Warning header, and JSON sent as text/plain with status 200 each keep their parsed body. Broken
// JSON under 200 gives an error with no body, and empty 304 and 503 replies fail without an error
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerFailures,
    testing::Values(FailureCase{"HTMLServerError",
                                sim::Reply::raw("<html>Internal error</html>", "text/html", 500),
                                Expect::TransportError,
                                {}},
                    FailureCase{"MessageKept", sim::Reply::message(400, QStringLiteral("Ogiltig adress.")),
                                Expect::TransportError, QJsonObject{{"Message", "Ogiltig adress."}}},
                    FailureCase{"PriceChanged",
                                sim::Reply::json(QJsonArray{QJsonObject{{"Price", 120}}}, 409)
                                    .withHeader("Warning", "pricehaschanged"),
                                Expect::TransportError, QJsonArray{QJsonObject{{"Price", 120}}}},
                    FailureCase{"JSONWithAnotherContentType",
                                sim::Reply::raw(R"({"Message":"x"})", "text/plain", 200),
                                Expect::TransportError, QJsonObject{{"Message", "x"}}},
                    FailureCase{"SuccessThatIsNoJSON",
                                sim::Reply::raw("{broken", "application/json", 200),
                                Expect::TransportError,
                                {}},
                    FailureCase{"EmptyNotModified", sim::Reply::empty(304), Expect::NoErrorValue, {}},
                    FailureCase{"EmptyUnavailable", sim::Reply::empty(503), Expect::NoErrorValue, {}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(PipelineTest, ATimedOutRequestIsANetworkError) {
    // hold keeps the request open. waitForRequests makes sure it reached the service before the
    // clock moves, and the request has not ended at 29 on the clock but has ended at 30.
    service.script(QStringLiteral("POST"), QStringLiteral("tripcalculation"), sim::Reply::hold());
    Outcome outcome;
    client().POST(QStringLiteral("tripcalculation"), QJsonObject{}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitForRequests(1));
    testsupport::advance(29);
    EXPECT_FALSE(outcome.ended());
    testsupport::advance(1);
    ASSERT_TRUE(outcome.ended());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, QStringLiteral("ORVNetworkError"));
    EXPECT_EQ(outcome.error->code, 666);
    EXPECT_FALSE(outcome.error->userInfo.contains(QStringLiteral("ORVServerResponse")));
}

TEST_F(PipelineTest, RefusedCredentialsArriveAsAnEmptyFailureWithTheWarning) {
    // A wrong password for the current user is refused with 401 and the warning header
    // invalidcredentials. The failure callback gets no error value, only the response.
    currentUser->user = ORVRequestCredentials{pipelinetest::Eva.username, QStringLiteral("wrong"), {}};
    Outcome outcome;
    client().GET(QStringLiteral("user/eva"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.failureCalls, 1);
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.response.statusCode(), 401);
    EXPECT_EQ(outcome.response.valueForHTTPHeaderField(QStringLiteral("warning")),
              QStringLiteral("invalidcredentials"));
}

TEST_F(PipelineTest, AnUnknownKeyIsRefusedWithAMessage) {
    // An unknown key is refused with 403, and the JSON Message body is attached as
    // ORVServerResponse.
    client().setAPIKey(QStringLiteral("not-a-key"));
    Outcome outcome;
    client().GET(QStringLiteral("clientconfig"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.response.statusCode(), 403);
    EXPECT_TRUE(outcome.error->userInfo.value(QStringLiteral("ORVServerResponse"))
                    .toJsonObject()
                    .contains("Message"));
}

// A Qt message handler is a plain function pointer that cannot capture state, so the list is
// reached through this global; it is null outside the test so messages are then dropped.
QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) {
        *capturedLog << message;
    }
}

// One request each takes the failure, timeout and success paths. The handler is restored and the
// pointer cleared before any assertion, so the local list is not reached after the test returns.
TEST_F(PipelineTest, NothingLogsCredentialsKeysOrRequestAddresses) {
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    service.script(QStringLiteral("POST"), QStringLiteral("booking"),
                   sim::Reply::raw("<html/>", "text/html", 500));
    service.script(QStringLiteral("GET"), QStringLiteral("booking/1"), sim::Reply::hold());
    Outcome failed, timedOut, succeeded;
    client().POST(QStringLiteral("booking"), QJsonObject{}, failed.success(), failed.failure());
    client().GET(QStringLiteral("booking/1"), {}, timedOut.success(), timedOut.failure());
    client().GET(QStringLiteral("clientconfig"), {}, succeeded.success(), succeeded.failure());
    // Only the failed and succeeded requests end by themselves; advancing 30 then ends the held
    // GET through the same timeout as the test above.
    const bool ended = failed.waitUntilEnded() && succeeded.waitUntilEnded();
    testsupport::advance(30);
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    ASSERT_TRUE(ended && timedOut.ended());
    const QString everything = log.join(QLatin1Char('\n'));
    for (const QString& secret :
         {pipelinetest::Eva.password, pipelinetest::Eva.username, QStringLiteral("brisvane-production-key"),
          service.baseUrl().toString(), QStringLiteral("apiKey")}) {
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
    }
    // The errors of both failures are checked too, so the loopback address must appear in neither
    // error's userInfo values.
    for (const std::optional<kit::Error>& error : {failed.error, timedOut.error}) {
        ASSERT_TRUE(error);
        for (const QVariant& value : error->userInfo) {
            EXPECT_FALSE(value.toString().contains(QStringLiteral("127.0.0.1")));
        }
    }
}

} // namespace
