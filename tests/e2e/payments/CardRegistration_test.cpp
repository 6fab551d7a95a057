// A signed-in passenger registers cards through the payment service with each processor, end to
// end against the stand-ins.
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPaymentType.h"
#include "core/user/UserFixture.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/payments/StripeGateway.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "payments/ORVPaymentManager.h"

using namespace usertest;

namespace {

// Registers cards through the payment manager for each processor parameter, braintree and stripe,
// with the stripe gateway replaced in the shared registry by one pointed at the service. Each test
// signs in the fixture user. startRegistering gives the manager callbacks that overwrite a Saved
// record, so registerCard can wait on its ended flag and return the outcome. The tests check the
// saved method on the refreshed user, replacement, the brand rules of each processor, the expiry
// notice and refusals. They also check that ending the application waits for a pending
// registration or booking.
struct Saved {
    // Set by either callback, so waiting on it covers both success and failure.
    bool ended = false;
    // Empty when the failure came before any service response, as the declined-card case expects.
    std::optional<kit::HTTPURLResponse> response;
    std::optional<kit::Error> error;
    QJsonValue reply;
    bool succeeded = false;
};

class CardRegistration : public UserTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Points the stripe gateway at the service's processors/stripe/ path, so stripe tokens are
        // requested there.
        kit::SharedRegistry::instance().replace<kit::StripeGateway>(
            std::make_unique<kit::StripeGatewayStandIn>(
                service.baseUrl().resolved(QUrl("processors/stripe/"))));
        // The processor under test comes from the suite parameter.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"CreditCardPaymentsProvider", GetParam()}});
        signInEva();
    }

    Saved registerCard(const QString& number, const QString& cvv = "123",
                       std::optional<qint64> replaces = std::nullopt, int yearsAhead = 3, int month = 12) {
        Saved saved;
        startRegistering(saved, number, cvv, replaces, yearsAhead, month);
        EXPECT_TRUE(testsupport::waitFor([&saved] { return saved.ended; }));
        return saved;
    }

    /// Starts registering the card; `saved` holds the outcome once it has ended.
    static void startRegistering(Saved& saved, const QString& number, const QString& cvv = "123",
                                 std::optional<qint64> replaces = std::nullopt, int yearsAhead = 3,
                                 int month = 12) {
        // The callbacks capture saved by reference, so the caller's Saved must outlive the
        // registration. registerCard ensures this by waiting, and the termination test by keeping
        // it on its stack. Month and year are sent as text.
        ORVPaymentManager::sharedInstance().registerCardWithNumber(
            number, QString::number(month), QString::number(QDate::currentDate().year() + yearsAhead), cvv,
            QString(), true, QString(), replaces,
            [&saved](const kit::HTTPURLResponse& response, const QJsonValue& reply) {
                // Success records the response and reply. Failure keeps whatever response came
                // back, together with the error.
                saved = {true, response, std::nullopt, reply, true};
            },
            [&saved](const std::optional<kit::HTTPURLResponse>& response,
                     const std::optional<kit::Error>& error) {
                saved = {true, response, error, QJsonValue(), false};
            });
    }

    static std::shared_ptr<ORVPaymentType> method(qint64 id) {
        return manager().currentUser()->paymentTypeWithId(id);
    }
};

} // namespace

TEST_P(CardRegistration, ARegisteredCardAppearsInTheRefreshedUser) {
    const Saved saved = registerCard("5555 5555 5555 4444");
    ASSERT_TRUE(saved.succeeded) << (saved.error ? saved.error->localizedDescription().toStdString() : "");
    // The reply's Id names the new method on the refreshed current user.
    const qint64 id = saved.reply.toObject().value("Id").toInteger();
    const auto card = method(id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->type(), "external");
    EXPECT_EQ(card->brand(), "MasterCard");
    EXPECT_EQ(card->lastFour(), "4444");
    EXPECT_EQ(card->paymentTypeNotification(), nullptr);
    EXPECT_EQ(manager().currentUser()->defaultPaymentId(), id);
    const QJsonObject body = received("POST", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("ExternalProvider").toString(), GetParam());
    // Only the braintree request carries DeviceData, and the client token is fetched once.
    EXPECT_EQ(body.contains("DeviceData"), QString(GetParam()) == "braintree");
    EXPECT_EQ(service.requests("GET", "paymentclienttoken").size(), 1);

    // A replacing card takes the old one's place.
    const Saved replacing = registerCard("4111 1111 1111 1111", "123", id);
    ASSERT_TRUE(replacing.succeeded);
    EXPECT_FALSE(method(id));
    EXPECT_EQ(method(replacing.reply.toObject().value("Id").toInteger())->brand(), "Visa");
    EXPECT_EQ(service.requests("GET", "paymentclienttoken").size(), 1) << "the key is kept";
}

TEST_P(CardRegistration, ASavedCardShowsTheBrandItsProcessorsRulesGiveItsNumber) {
    struct Case {
        const char* name;
        const char* number;
        ORVPaymentBrand braintree;
        ORVPaymentBrand stripe;
    };
    // Each processor has its own brand rules, so every number expects a brand per parameter;
    // stripe gives unknown for both.
    const Case cases[] = {
        {"UnionPay", "6212 3456 7890 1232", ORVPaymentBrandUnionPay, ORVPaymentBrandUnknown},
        {"UK Maestro", "6759 6498 2643 8453", ORVPaymentBrandMaestro, ORVPaymentBrandUnknown},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Saved saved = registerCard(test.number);
        ASSERT_TRUE(saved.succeeded);
        const auto card = method(saved.reply.toObject().value("Id").toInteger());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->paymentBrandForPaymentType(),
                  QString(GetParam()) == "braintree" ? test.braintree : test.stripe);
    }
}

TEST_P(CardRegistration, ACardExpiringThisMonthShowsItsNotice) {
    const Saved saved =
        registerCard("4111111111111111", "123", std::nullopt, 0, QDate::currentDate().month());
    ASSERT_TRUE(saved.succeeded);
    const auto card = method(saved.reply.toObject().value("Id").toInteger());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->hasPaymentTypeNotificationWarning());
    EXPECT_LE(card->paymentTypeNotification()->daysLeft(), 30);
}

TEST_P(CardRegistration, RefusedCardsAreNotSaved) {
    // A declined card fails at the processor: there is no service response, there is an error, and
    // no payment-method POST is sent.
    const Saved declined = registerCard("4000 0000 0000 0002");
    EXPECT_FALSE(declined.succeeded);
    EXPECT_FALSE(declined.response.has_value());
    EXPECT_TRUE(declined.error.has_value());
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());

    // A refused code reaches the service, which answers with a Warning header naming the invalid
    // code. The user's external cards stay at the one already present.
    const Saved refusedCode = registerCard("4111 1111 1111 1111", "200");
    EXPECT_FALSE(refusedCode.succeeded);
    ASSERT_TRUE(refusedCode.response.has_value());
    EXPECT_EQ(refusedCode.response->valueForHTTPHeaderField("Warning"), "paymentinvalidcvvcode");
    int cards = 0;
    const ORVUser::PaymentTypes methods =
        manager().currentUser()->paymentTypes().value_or(ORVUser::PaymentTypes());
    for (const auto& method : methods) {
        cards += method->type() == "external" ? 1 : 0;
    }
    EXPECT_EQ(cards, 1) << "Eva's own card only";
}

// A card added as the application ends is kept: the end comes while the processor makes the
// card's token, and waits for the token, the card sent to the service and the phone's copy of
// the account that holds it.
TEST_P(CardRegistration, ACardAddedAsTheApplicationEndsIsKept) {
    const bool braintree = QString(GetParam()) == "braintree";
    // Registers a token with the service's card processors and scripts the processor's token
    // endpoint to return it after a delay of 300, so the registration is still waiting when the
    // application ends.
    const QString token = service.cardProcessors().addTestMethod(
        {GetParam(), "Visa", "1111", QDate(QDate::currentDate().year() + 3, 12, 31), QString(), false});
    const QString tokenPath = braintree ? "processors/braintree/cards" : "processors/stripe/tokens";
    service.script("POST", tokenPath,
                   sim::Reply::json(braintree ? QJsonObject{{"nonce", token}, {"kind", "card"}}
                                              : QJsonObject{{"id", token}})
                       .withDelay(300));
    Saved saved;
    startRegistering(saved, "4111 1111 1111 1111");
    // Once the token request is out but not yet answered, saved.ended must still be false.
    ASSERT_TRUE(testsupport::waitFor([&] { return !service.requests("POST", tokenPath).isEmpty(); }));
    ASSERT_FALSE(saved.ended);

    // terminate returns only after the registration has finished, so ended and succeeded are
    // checked right after it with no wait.
    kit::Application::sharedApplication().terminate();
    ASSERT_TRUE(saved.ended) << "the end waited for the whole change";
    ASSERT_TRUE(saved.succeeded) << (saved.error ? saved.error->localizedDescription().toStdString() : "");
    EXPECT_EQ(received("POST", "paymentmethod").jsonObject().value("Token").toString(), token);
    const auto card = method(saved.reply.toObject().value("Id").toInteger());
    ASSERT_TRUE(card) << "the phone's copy of the account holds it";
    EXPECT_EQ(card->lastFour(), "1111");
}

// A booking paid with a card as the application ends is sent: the end comes as BOOK is pressed,
// while the processor's key for the device data (the first card booking of a run) is under way.
TEST_P(CardRegistration, ACardBookingAsTheApplicationEndsIsSent) {
    const bool braintree = QString(GetParam()) == "braintree";
    // Uses the fixture user's method stored under id 31, which must be an external card.
    const auto card = method(31);
    ASSERT_TRUE(card && card->isTypeExternalPaymentProvider());
    const auto booking = ORVOrderInformation::orderInformation();
    booking->setPaymentType(card);
    // Both callbacks ignore their arguments; only what reaches the service is checked.
    ORVOrderManager::sharedManager().placeOrderWithOrderInformation(
        booking, [](auto&&...) {}, [](auto&&...) {});

    kit::Application::sharedApplication().terminate();
    // A braintree booking fetches one client token for its device data before posting, and stripe
    // fetches none. terminate has to wait for that, so exactly one booking is posted, carrying
    // PaymentDeviceData only for braintree.
    EXPECT_EQ(service.requests("GET", "paymentclienttoken").size(), braintree ? 1 : 0);
    const QList<sim::Request> sent = service.requests("POST", "booking");
    ASSERT_EQ(sent.size(), 1) << "the end waited for the booking's key";
    EXPECT_EQ(sent.first().jsonObject().contains("PaymentDeviceData"), braintree);
}

// Runs every test once per processor.
INSTANTIATE_TEST_SUITE_P(Processors, CardRegistration, testing::Values("braintree", "stripe"));
