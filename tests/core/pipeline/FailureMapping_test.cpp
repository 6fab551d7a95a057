#include "Outcome.h"
#include "core/OrvantaAPIClient.h"
#include "kit/net/URLError.h"
#include "support/LoopbackPort.h"

#include <gtest/gtest.h>

namespace {

using pipelinetest::Outcome;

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
    client.setBaseURL(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    Outcome outcome;
    client.POST(QStringLiteral("tripcalculation"), QJsonObject{{"From", "here"}}, outcome.success(),
                outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.failureCalls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, QStringLiteral("ORVNetworkError"));
    EXPECT_EQ(outcome.error->code, 666);
    EXPECT_TRUE(outcome.error->userInfo.isEmpty());
}

} // namespace
