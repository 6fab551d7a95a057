#include "kit/net/HTTPRequestOperationManager.h"
#include "kit/net/NetworkActivityIndicator.h"
#include "kit/net/URLError.h"
#include "support/LoopbackPort.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    bool finished = false;
    bool succeeded = false;
    QJsonValue body;
    std::optional<kit::Error> error;
};

class Transport : public testing::Test {
protected:
    std::shared_ptr<Outcome> send(kit::HTTPRequestOperationManager& manager, const QString& method,
                                  const QString& path, const QJsonValue& parameters = {}) {
        auto outcome = std::make_shared<Outcome>();
        const kit::URLRequest request =
            manager.requestSerializer().requestWithMethod(method, manager.URLStringForPath(path), parameters);
        manager.enqueueOperation(manager.HTTPRequestOperationWithRequest(
            request,
            [outcome](kit::HTTPRequestOperation&, const QJsonValue& body) {
                outcome->finished = outcome->succeeded = true;
                outcome->body = body;
            },
            [outcome](kit::HTTPRequestOperation&, const kit::Error& error) {
                outcome->finished = true;
                outcome->error = error;
            }));
        return outcome;
    }

    static bool finish(const std::shared_ptr<Outcome>& outcome) {
        return testsupport::waitFor([&] { return outcome->finished; });
    }
};

TEST_F(Transport, ARefusedConnectionCannotConnectToHost) {
    kit::HTTPRequestOperationManager manager(
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    kit::NetworkActivityIndicator::sharedManager().setEnabled(true);

    const auto outcome = send(manager, QStringLiteral("GET"), QStringLiteral("clientconfig"));
    EXPECT_EQ(manager.operations().size(), 1);
    EXPECT_TRUE(kit::NetworkActivityIndicator::sharedManager().isNetworkActivityIndicatorVisible());

    ASSERT_TRUE(finish(outcome));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->domain, kit::URLError::Domain);
    EXPECT_EQ(outcome->error->code, kit::URLError::CannotConnectToHost);
    EXPECT_FALSE(outcome->error->localizedDescription().contains(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(manager.operations().isEmpty());
    EXPECT_EQ(kit::NetworkActivityIndicator::sharedManager().activityCount(), 0);
}

} // namespace
