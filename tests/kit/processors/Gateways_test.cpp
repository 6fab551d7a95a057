// The card processors' stand-ins, talking HTTP to the booking-service stand-in's processor routes.
#include "kit/net/NetworkActivityIndicator.h"
#include "kit/services/payments/BraintreeGateway.h"
#include "kit/services/payments/ProcessorRequest.h"
#include "kit/services/payments/StripeGateway.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Builds a client token as the gateway reads one: the object as compact JSON, then Base64. Base64
// output is plain ASCII, so reading it as Latin-1 changes no character.
QString tokenOf(const QJsonObject& fields) {
    return QString::fromLatin1(QJsonDocument(fields).toJson(QJsonDocument::Compact).toBase64());
}

/// What reached one completion.
template <class Value> struct Answer {
    // Set by the completion whatever it carries, so a call that ended with neither a value nor an
    // error still counts as finished.
    bool ended = false;
    std::optional<Value> value;
    std::optional<kit::Error> error;
    // The lambda captures this, so the Answer has to live until the completion has run; each test
    // keeps it on the stack until wait() returns. A second call would overwrite both value and
    // error.
    auto completion() {
        return [this](const std::optional<Value>& answered, const std::optional<kit::Error>& failed) {
            ended = true;
            value = answered;
            error = failed;
        };
    }
    // Returns the waiter's result, so a test can ASSERT on a timeout instead of going on to read
    // optionals that were never set.
    bool wait() {
        return testsupport::waitFor([this] { return ended; });
    }
};

class GatewayTest : public testing::Test {
protected:
    // A listen() result of 0 counts as a failure to bind; the ASSERT stops the test before any
    // request is made.
    void SetUp() override { ASSERT_NE(service.listen(), 0); }

    // The service issues a token that names its own base URL, so the client's requests reach this
    // test's server. A refused token fails the test with the gateway's description and returns an
    // empty pointer, which each caller checks with ASSERT_TRUE.
    std::shared_ptr<kit::BraintreeClient> braintreeClient() {
        std::optional<kit::Error> error;
        auto client =
            gateway.clientWithToken(service.cardProcessors().issueBraintreeToken(service.baseUrl()), &error);
        EXPECT_TRUE(client) << (error ? error->localizedDescription().toStdString() : "");
        return client;
    }

    // The expiry year is three past the current one, so the card is unexpired whenever the suite
    // runs.
    static kit::BraintreeCardRequest visa(const QString& number = "4111111111111111") {
        return {number, "12", QString::number(QDate::currentDate().year() + 3), "123", true};
    }

    sim::BookingService service;
    kit::BraintreeGatewayStandIn gateway;
    QObject context;
};

} // namespace

TEST_F(GatewayTest, OnlyWellFormedClientTokensMakeAClient) {
    // A token that is accepted: an https address, a known environment, a string authorization and
    // a boolean wallet flag. Each case below breaks exactly one of these.
    const QJsonObject good{{"environment", "production"},
                           {"gatewayAddress", "https://processor.invalid/"},
                           {"authorization", "a"},
                           {"walletEnabled", false}};
    // Copies the good object and changes one key. QJsonValue::Undefined removes the key instead of
    // setting it, so with("authorization", Undefined) gives a token with no authorization at all.
    auto with = [&good](const char* key, const QJsonValue& value) {
        QJsonObject changed = good;
        if (value.isUndefined()) {
            changed.remove(key);
        } else {
            changed.insert(key, value);
        }
        return tokenOf(changed);
    };
    std::optional<kit::Error> error;
    const auto client = gateway.clientWithToken(tokenOf(good), &error);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->environment(), kit::BraintreeEnvironment::Production);
    EXPECT_FALSE(client->isWalletEnabled());

    // The cases move outward in: bad Base64, bad JSON, a non-object, and then one field at a time.
    // Every one of them must end in the same domain and InvalidClientTokenCode.
    const struct {
        const char* name;
        QString token;
    } cases[] = {
        {"empty", ""},
        {"not base64", "%%%"},
        {"not JSON", QString::fromLatin1(QByteArray("{nope").toBase64())},
        {"an array", QString::fromLatin1(QByteArray("[1]").toBase64())},
        {"no authorization", with("authorization", QJsonValue::Undefined)},
        {"authorization of the wrong type", with("authorization", 7)},
        {"unknown environment", with("environment", "staging")},
        {"plain http elsewhere", with("gatewayAddress", "http://processor.invalid/")},
        {"another scheme", with("gatewayAddress", "ftp://processor.invalid/")},
        {"no address", with("gatewayAddress", QJsonValue::Undefined)},
        {"wallet flag of the wrong type", with("walletEnabled", "yes")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh optional for each case, so an error left over from an earlier case cannot
        // satisfy the ASSERT below.
        std::optional<kit::Error> refused;
        EXPECT_FALSE(gateway.clientWithToken(test.token, &refused));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->domain, kit::BraintreeGateway::ErrorDomain);
        EXPECT_EQ(refused->code, kit::BraintreeGateway::InvalidClientTokenCode);
    }
}

TEST_F(GatewayTest, VaultingAnswersANonceOrTheProcessorsRefusal) {
    const auto client = braintreeClient();
    ASSERT_TRUE(client);
    Answer<kit::BraintreePaymentMethod> vaulted;
    gateway.vaultCard(*client, visa(), &context, vaulted.completion());
    ASSERT_TRUE(vaulted.wait());
    ASSERT_TRUE(vaulted.value);
    EXPECT_TRUE(vaulted.value->nonce.startsWith("nonce_"));
    EXPECT_FALSE(vaulted.value->isWalletAccount);
    const QJsonObject sent = service.lastRequest("POST", "processors/braintree/cards")->jsonObject();
    EXPECT_EQ(sent.value("validate"), true);

    Answer<kit::BraintreePaymentMethod> declined;
    gateway.vaultCard(*client, visa("4000000000000002"), &context, declined.completion());
    ASSERT_TRUE(declined.wait());
    EXPECT_FALSE(declined.value);
    ASSERT_TRUE(declined.error);
    EXPECT_EQ(declined.error->domain, kit::BraintreeGateway::ErrorDomain);
    EXPECT_EQ(declined.error->userInfo.value(kit::ProcessorRequest::ProcessorCodeKey).toString(),
              "card_declined");
    // The text shown to the user must not echo the card number; looking for its first four digits
    // catches both a full echo and a partial one.
    EXPECT_FALSE(declined.error->localizedDescription().contains("4000"));

    Answer<kit::BraintreePaymentMethod> wallet;
    gateway.linkWallet(*client, "eva@wallet.example", &context, wallet.completion());
    ASSERT_TRUE(wallet.wait());
    ASSERT_TRUE(wallet.value);
    EXPECT_TRUE(wallet.value->isWalletAccount);
    EXPECT_EQ(wallet.value->email, "eva@wallet.example");

    // A wallet reply that names no e-mail is still a wallet account, with an empty address.
    service.script("POST", "processors/braintree/wallet",
                   sim::Reply::json(QJsonObject{{"nonce", "w"}, {"kind", "wallet"}}, 201));
    Answer<kit::BraintreePaymentMethod> withoutEmail;
    gateway.linkWallet(*client, "eva@wallet.example", &context, withoutEmail.completion());
    ASSERT_TRUE(withoutEmail.wait());
    ASSERT_TRUE(withoutEmail.value);
    EXPECT_TRUE(withoutEmail.value->isWalletAccount);
    EXPECT_EQ(withoutEmail.value->nonce, "w");
    EXPECT_TRUE(withoutEmail.value->email.isEmpty());
}

TEST_F(GatewayTest, RepliesThatAreNoMethodFailCleanly) {
    const auto client = braintreeClient();
    ASSERT_TRUE(client);
    // Each reply must end with no value and some error, whether it is well-formed JSON with a bad
    // nonce or email, a non-object, non-JSON, truncated JSON, or a plain-text 503.
    const struct {
        const char* name;
        sim::Reply reply;
    } cases[] = {
        {"no nonce", sim::Reply::json(QJsonObject{{"kind", "card"}}, 201)},
        {"empty nonce", sim::Reply::json(QJsonObject{{"nonce", ""}, {"kind", "card"}}, 201)},
        {"nonce of the wrong type", sim::Reply::json(QJsonObject{{"nonce", 12}, {"kind", "card"}}, 201)},
        {"e-mail of the wrong type",
         sim::Reply::json(QJsonObject{{"nonce", "n"}, {"kind", "wallet"}, {"email", 1}})},
        {"an array", sim::Reply::json(QJsonArray{1, 2})},
        {"not JSON", sim::Reply::raw("<html>oops</html>", "text/html")},
        {"JSON that does not parse", sim::Reply::raw("{\"nonce\":", "application/json")},
        {"a refusal without JSON", sim::Reply::raw("busy", "text/plain", 503)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Scripted before each call, so every case sees only its own reply.
        service.script("POST", "processors/braintree/cards", test.reply);
        Answer<kit::BraintreePaymentMethod> answer;
        gateway.vaultCard(*client, visa(), &context, answer.completion());
        ASSERT_TRUE(answer.wait());
        EXPECT_FALSE(answer.value);
        EXPECT_TRUE(answer.error);
    }
}

TEST_F(GatewayTest, NoAnswerReachesAContextThatIsGone) {
    const auto client = braintreeClient();
    ASSERT_TRUE(client);
    auto gone = std::make_unique<QObject>();
    bool answered = false;
    // The lambda holds answered by reference. If it ran after the test returned, it would write to
    // a dead local, which is why the test waits for the request to finish before it ends.
    gateway.vaultCard(*client, visa(), gone.get(), [&](const auto&, const auto&) { answered = true; });
    // The context is deleted while the request is still outstanding.
    gone.reset();
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return !service.requests("POST", "processors/braintree/cards").isEmpty(); }));
    // The request ends (and lets go of itself) when its answer arrives, unheard.
    ASSERT_TRUE(testsupport::waitFor(
        [] { return kit::NetworkActivityIndicator::sharedManager().activityCount() == 0; }));
    // Flushes any delivery still queued after the activity count fell to zero, so a late call to
    // the completion would be seen.
    testsupport::processEvents();
    EXPECT_FALSE(answered);
}

TEST_F(GatewayTest, StripeTokensWithTheInstalledKeyOnly) {
    kit::StripeGatewayStandIn stripe(service.baseUrl().resolved(QUrl("processors/stripe/")));
    const kit::StripeCardParams card{"4242424242424242", 12, QDate::currentDate().year() + 2, "123"};

    Answer<QString> keyless;
    // Without a publishable key, the call fails before any request: ended is already true here
    // with no wait.
    stripe.createTokenWithCard(card, &context, keyless.completion());
    ASSERT_TRUE(keyless.ended);
    EXPECT_EQ(keyless.error->code, kit::StripeGateway::NoPublishableKeyCode);

    stripe.setDefaultPublishableKey(service.cardProcessors().issueStripeKey());
    Answer<QString> made;
    stripe.createTokenWithCard(card, &context, made.completion());
    ASSERT_TRUE(made.wait());
    ASSERT_TRUE(made.value);
    EXPECT_TRUE(made.value->startsWith("tok_"));
    // The expiry month goes out as a JSON number, not as text.
    EXPECT_EQ(service.lastRequest("POST", "processors/stripe/tokens")->jsonObject().value("expMonth"), 12);

    stripe.setDefaultPublishableKey("pk_test_forged");
    Answer<QString> forged;
    stripe.createTokenWithCard(card, &context, forged.completion());
    ASSERT_TRUE(forged.wait());
    EXPECT_EQ(forged.error->code, 401);

    // Card data never goes to a plain-http address off this machine.
    service.clearRequests();
    kit::StripeGatewayStandIn elsewhere(QUrl("http://processor.invalid/"));
    elsewhere.setDefaultPublishableKey("pk_test_x");
    Answer<QString> refused;
    elsewhere.createTokenWithCard(card, &context, refused.completion());
    ASSERT_TRUE(refused.ended);
    EXPECT_EQ(refused.error->code, kit::ProcessorRequest::RefusedAddressCode);
}

TEST_F(GatewayTest, TheStripeAddressIsABundleSettingBesideTheBookingService) {
    const kit::StripeGatewayStandIn stripe;
    EXPECT_EQ(stripe.address(), QUrl("https://booking.brisvane.invalid/processors/stripe/"));
}
