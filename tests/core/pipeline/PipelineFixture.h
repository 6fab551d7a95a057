/*
 * Fixture for the pipeline tests. Each test starts a local booking service and registers two users
 * there, one with a password and one with only a login token. It points the shared client at the
 * service and makes the password user current. Outcome here keeps the whole HTTP response and an
 * events list.
 */
#pragma once

#include "core/ORVCurrentUserProvider.h"
#include "core/OrvantaAPIClient.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace pipelinetest {

/// What reached the callbacks of one request.
struct Outcome {
    int successCalls = 0;
    int failureCalls = 0;
    QJsonValue body;
    std::optional<kit::Error> error;
    kit::HTTPURLResponse response;
    QStringList events;

    bool ended() const { return successCalls + failureCalls > 0; }
    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return ended(); });
    }

    ORVHTTPRequestOperationManager::Success success() {
        return [this](kit::HTTPRequestOperation& operation, const QJsonValue& responseObject) {
            ++successCalls;
            body = responseObject;
            response = operation.response();
            events << QStringLiteral("success");
        };
    }
    ORVHTTPRequestOperationManager::Failure failure() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
            ++failureCalls;
            error = value;
            response = operation.response();
            events << QStringLiteral("failure");
        };
    }
};

/// A current user that tests set and change.
class TestUser : public ORVCurrentUserProvider {
public:
    std::optional<ORVRequestCredentials> user;
    // Returns whatever the test last set, so changing user takes effect on the next request
    // without re-registering.
    std::optional<ORVRequestCredentials> currentUserCredentials() const override { return user; }
};

// The password holds characters that need escaping in a query, so the signed target shows whether
// credentials are encoded.
inline const ORVRequestCredentials Eva{QStringLiteral("eva@brisvane.se"), QStringLiteral("pa&s=s.ö"), {}};
inline const ORVRequestCredentials Olle{QStringLiteral("olle@brisvane.se"), QStringLiteral("pw"),
                                        QStringLiteral("social-token")};

/// The shared client pointed at a fresh stand-in that knows Eva and Olle; Eva is the current user.
class PipelineTest : public testing::Test {
protected:
    void SetUp() override {
        // listen returns the port it bound, and 0 means the service could not start, so the test
        // stops there.
        ASSERT_NE(service.listen(), 0);
        service.envelope().addUser(Eva.username, Eva.password);
        // This user has an empty password, so a request signed as them can carry only the login
        // token.
        service.envelope().addUser(Olle.username, {}, Olle.loginToken);
        client().setBaseURL(service.baseUrl());
        currentUser->user = Eva;
        // The client shares ownership of the provider, so the fixture and the client see the same
        // user object.
        client().setCurrentUserProvider(currentUser);
    }

    static OrvantaAPIClient& client() { return OrvantaAPIClient::sharedClient(); }

    /// The last request the service received for `method` and `path`.
    sim::Request received(const QString& method, const QString& path) const {
        const std::optional<sim::Request> request = service.lastRequest(method, path);
        EXPECT_TRUE(request.has_value()) << method.toStdString() << " " << path.toStdString();
        return request.value_or(sim::Request{});
    }

    // Counts every request the service received, whatever its method or path.
    bool waitForRequests(qsizetype count) {
        return testsupport::waitFor([&] { return service.requests().size() >= count; });
    }

    sim::BookingService service;
    std::shared_ptr<TestUser> currentUser = std::make_shared<TestUser>();
};

} // namespace pipelinetest
