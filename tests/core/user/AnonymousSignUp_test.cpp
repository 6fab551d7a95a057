// Requests that need a current user register the anonymous account first, at most once per call.
#include "UserFixture.h"

#include "core/ORVAnonymousSignUp.h"
#include "kit/foundation/SharedRegistry.h"

using namespace usertest;

namespace {

/// A user manager whose store keeps nothing it is given.
class ForgetfulUserManager : public ORVUserManager {
public:
    // Drops every user it is asked to persist, so a registration completes but leaves no current
    // user.
    void persistUser(const ORVUser&) override {}
};

class AnonymousSignUp : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Answers every price request with success unless a test scripts tripcalculation again.
        service.script("POST", "tripcalculation", sim::Reply::json(QJsonObject{{"TotalAmount", 250}}),
                       sim::Repeat::Always);
    }

    /// Sends POST "tripcalculation" through `start`, as the price request does, and waits for the outcome.
    void price(void (*start)(ORVAnonymousSignUp::Send, ORVAnonymousSignUp::Failure)) {
        // The first callback sends the request and passes refusals to the call's
        // failureRegisteringOnRefusal. The second records the final failure with its status and
        // error.
        start(
            [this](const std::shared_ptr<ORVAnonymousSignUp>& call) {
                OrvantaAPIClient::sharedClient().POST(
                    "tripcalculation", QJsonObject{{"From", QJsonObject{}}},
                    [this](kit::HTTPRequestOperation&, const QJsonValue&) { ++succeeded; },
                    call->failureRegisteringOnRefusal());
            },
            [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
                ++failed;
                status = operation.response().statusCode();
                error = value;
            });
        // Waits for either outcome, then for the service to go idle, so that every request of the
        // call appears in sent().
        ASSERT_TRUE(testsupport::waitFor([this] { return succeeded + failed > 0; }));
        ASSERT_TRUE(waitUntilIdle());
    }

    int succeeded = 0;
    int failed = 0;
    int status = 0;
    std::optional<kit::Error> error;
};

} // namespace

TEST_F(AnonymousSignUp, WithoutACurrentUserTheAnonymousAccountIsRegisteredFirst) {
    price(&ORVAnonymousSignUp::sendWithCurrentUser);
    EXPECT_EQ(succeeded, 1);
    const QString name = manager().anonymousUserName();
    // Registration is POST user then GET user/name, and only then does the price request go out,
    // carrying the anonymous name as its u query value.
    EXPECT_EQ(sent(), (QStringList{"POST user", "GET user/" + name, "POST tripcalculation"}));
    EXPECT_EQ(received("POST", "tripcalculation").query.value("u"), name);

    // With a current user the request goes out at once.
    service.clearRequests();
    price(&ORVAnonymousSignUp::sendWithCurrentUser);
    // The earlier registration left a current user, so nothing comes before this request.
    EXPECT_EQ(sent(), QStringList{"POST tripcalculation"});
}

TEST_F(AnonymousSignUp, ARefusalWithoutACurrentUserRegistersAndSendsAgainOnce) {
    service.script("POST", "tripcalculation", sim::Reply::empty(401), sim::Repeat::Always);
    // The request goes out first. The 401 triggers one registration and one resend, and the
    // resend's 401 fails the call instead of registering again.
    price(&ORVAnonymousSignUp::sendRegisteringOnRefusal);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(status, 401);
    const QString name = manager().anonymousUserName();
    EXPECT_EQ(sent(),
              (QStringList{"POST tripcalculation", "POST user", "GET user/" + name, "POST tripcalculation"}));
}

TEST_F(AnonymousSignUp, ARegistrationThatLeavesNoCurrentUserFailsTheCall) {
    kit::SharedRegistry::instance().replace<ORVUserManager>(std::make_unique<ForgetfulUserManager>());
    service.script("POST", "tripcalculation", sim::Reply::empty(401), sim::Repeat::Always);
    // Requests and the failure count are reset on each pass, so the checks after the loop concern
    // only sendRegisteringOnRefusal.
    for (const auto start :
         {&ORVAnonymousSignUp::sendWithCurrentUser, &ORVAnonymousSignUp::sendRegisteringOnRefusal}) {
        service.clearRequests();
        failed = 0;
        price(start);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(service.requests("POST", "user").size(), 1) << "one registration per call";
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, ORVAnonymousSignUp::ErrorDomain);
    EXPECT_EQ(error->code, ORVAnonymousSignUp::NoCurrentUserAfterRegistration);
    // That call sends once, is refused, registers, finds no current user and fails.
    EXPECT_EQ(service.requests("POST", "tripcalculation").size(), 1) << "refused once, then the call failed";
}

TEST_F(AnonymousSignUp, AFailedRegistrationFailsTheCall) {
    // The GET that follows POST user answers 500, so registration fails and the price request is
    // never sent.
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    price(&ORVAnonymousSignUp::sendWithCurrentUser);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(status, 500);
    EXPECT_TRUE(service.requests("POST", "tripcalculation").isEmpty());
}
