// The payment service: choosing the processor, tokenising, saving, changing and deleting
// methods, device data and the processor keys, against the stand-in.
#include "payments/service/FakePaymentPlatform.h"

#include "core/ORVClientConfigManager.h"
#include "core/user/UserFixture.h"
#include "payments/ORVPaymentManager.h"

using namespace usertest;

namespace {

/// What reached the callbacks of one payment operation.
struct Result {
    // Counts rather than flags, so a callback that runs twice shows up as 2.
    int succeeded = 0;
    int failed = 0;
    // Empty when a failure comes before any request is sent, for example a processor refusal.
    std::optional<kit::HTTPURLResponse> response;
    std::optional<kit::Error> error;
    QJsonValue reply;

    // True once either callback has run, whichever outcome it was.
    bool ended() const { return succeeded + failed > 0; }
    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return ended(); });
    }
    ORVPaymentManager::SaveSuccess success() {
        return [this](const kit::HTTPURLResponse& head, const QJsonValue& value) {
            ++succeeded;
            response = head;
            reply = value;
        };
    }
    ORVPaymentManager::SaveFailure failure() {
        return
            [this](const std::optional<kit::HTTPURLResponse>& head, const std::optional<kit::Error>& value) {
                ++failed;
                response = head;
                error = value;
            };
    }
};

class PaymentManagerTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Only Braintree is given device data, so only saves through it can carry DeviceData;
        // Stripe's stays empty.
        braintree->deviceData = QStringLiteral("{\"device_session_id\":\"d-1\"}");
        for (FakePaymentPlatform* platform : {braintree.get(), stripe.get()}) {
            // Each fake token is a nonce registered with the simulated service's card processors
            // under that platform's UID, so the saved token is one the service knows.
            platform->makeToken = [this, platform] { return nonceOf(platform->UID()); };
        }
        // Both processors are registered first; useProvider(Undefined) then clears the config so
        // each test starts with the default choice.
        payments().registerPlatform(braintree);
        payments().registerPlatform(stripe);
        useProvider(QJsonValue::Undefined);
    }

    /// A single-use nonce of a Visa card held by `provider`'s stand-in.
    QString nonceOf(const QString& provider) {
        return service.cardProcessors().addTestMethod(
            {provider, "Visa", "4242", QDate(2040, 1, 31), QString(), false});
    }

    static ORVPaymentManager& payments() { return ORVPaymentManager::sharedInstance(); }

    // Undefined leaves the key out altogether, which is not the same as an empty string; each call
    // replaces the whole client config.
    static void useProvider(const QJsonValue& provider) {
        QJsonObject config;
        if (!provider.isUndefined()) {
            config.insert("CreditCardPaymentsProvider", provider);
        }
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(config);
    }

    /// Saves a token with the defaults of the add-card screen and waits for the outcome.
    Result save(const QString& name = {}, std::optional<qint64> replaces = std::nullopt,
                const QString& broadcast = {}) {
        Result result;
        // The nonce is made for whichever platform is current when the save starts, so a provider
        // change between saves gets a matching nonce.
        payments().savePaymentMethodWithToken(nonceOf(payments().paymentPlatform()->UID()), name,
                                              ORVPaymentManager::CreditCardType, true, broadcast, replaces,
                                              result.success(), result.failure());
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a
        // value; callers check the counts themselves.
        EXPECT_TRUE(result.waitUntilEnded());
        return result;
    }

    std::shared_ptr<FakePaymentPlatform> braintree = std::make_shared<FakePaymentPlatform>("braintree");
    std::shared_ptr<FakePaymentPlatform> stripe = std::make_shared<FakePaymentPlatform>("stripe");
};

} // namespace

// Any case of "stripe" selects Stripe; an absent, empty or unknown provider selects Braintree.
// Only Braintree saves are expected to carry DeviceData, equal to the processor's string.
TEST_F(PaymentManagerTest, TheConfiguredProviderChoosesTheProcessorOfEachSave) {
    signInEva();
    struct Case {
        QJsonValue provider;
        QString externalProvider;
    };
    // One after the other, so every change of provider between two saves is covered too.
    const QList<Case> cases = {
        {QJsonValue::Undefined, "braintree"},
        {"stripe", "stripe"},
        {"", "braintree"},
        {"STRIPE", "stripe"},
        {"adyen", "braintree"},
        {"StRiPe", "stripe"},
        {"braintree", "braintree"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.provider.toString("(absent)").toStdString());
        useProvider(test.provider);
        EXPECT_EQ(payments().paymentPlatform()->UID(), test.externalProvider);
        ASSERT_EQ(save().succeeded, 1);
        const QJsonObject body = received("POST", "paymentmethod").jsonObject();
        EXPECT_EQ(body.value("ExternalProvider").toString(), test.externalProvider);
        EXPECT_EQ(body.contains("DeviceData"), test.externalProvider == "braintree");
        if (test.externalProvider == "braintree") {
            EXPECT_EQ(body.value("DeviceData").toString(), *braintree->deviceData);
        }
    }
}

TEST_F(PaymentManagerTest, TheSaveBodyCarriesANameAndAReplacedIdOnlyWhenGiven) {
    signInEva();
    struct Case {
        const char* name;
        QString methodName;
        std::optional<qint64> replaces;
        QJsonObject expected;
    };
    // Every body has these four fields; Name and ReplacesId are added only when given. The Token
    // is taken out before comparing, because its value differs on each save.
    const QJsonObject common{{"ExternalProvider", "braintree"},
                             {"Type", "creditcard"},
                             {"IsDefault", true},
                             {"DeviceData", *braintree->deviceData}};
    auto with = [&common](const QJsonObject& extra) {
        QJsonObject body = common;
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            body.insert(it.key(), it.value());
        }
        return body;
    };
    const QList<Case> cases = {
        {"neither", QString(), std::nullopt, common},
        {"a name", "Resor", std::nullopt, with({{"Name", "Resor"}})},
        {"a replaced id", QString(), 31, with({{"ReplacesId", 31}})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(save(test.methodName, test.replaces).succeeded, 1);
        QJsonObject body = received("POST", "paymentmethod").jsonObject();
        EXPECT_TRUE(body.take("Token").toString().startsWith("nonce_"));
        EXPECT_EQ(body, test.expected);
    }
    // Saving with ReplacesId 31 is expected to leave the current user without method 31 after the
    // save.
    EXPECT_FALSE(manager().currentUser()->paymentTypeWithId(31)) << "the replaced method went";
}

// When a broadcast identifier is passed, the refresh after the save posts that identifier carrying
// the new method's Id and no UserWasUpdated; a save without one posts UserWasUpdated with empty
// userInfo.
TEST_F(PaymentManagerTest, TheRefreshAfterASaveBroadcastsTheIdentifierWithTheNewId) {
    signInEva();
    Posted confirmation(ORVUserManager::ConfirmationViewBroadcastIdentifier);
    Posted updated(ORVUserManager::UserWasUpdatedNotification);

    const Result first = save({}, std::nullopt, ORVUserManager::ConfirmationViewBroadcastIdentifier);
    ASSERT_EQ(first.succeeded, 1);
    ASSERT_EQ(confirmation.notifications.size(), 1);
    EXPECT_EQ(confirmation.notifications[0].userInfo.value(ORVUserManager::UserInfoPaymentIdKey).toLongLong(),
              first.reply.toObject().value("Id").toInteger());
    EXPECT_TRUE(updated.notifications.isEmpty());

    ASSERT_EQ(save().succeeded, 1);
    ASSERT_EQ(updated.notifications.size(), 1);
    EXPECT_TRUE(updated.notifications[0].userInfo.isEmpty());
    EXPECT_EQ(confirmation.notifications.size(), 1);
}

// A declined card ends in failure with the processor's own error and no response, and no request
// reaches the service.
TEST_F(PaymentManagerTest, ACardTheProcessorRefusesIsNeverSent) {
    signInEva();
    service.clearRequests();
    braintree->declined = true;
    braintree->error = kit::Error{"processor", 2000, {}};
    Result result;
    payments().registerCardWithNumber("4000 0000 0000 0002", "12", "2030", "123", QString(), true, QString(),
                                      std::nullopt, result.success(), result.failure());
    ASSERT_TRUE(result.ended());
    EXPECT_EQ(result.failed, 1);
    EXPECT_FALSE(result.response.has_value());
    EXPECT_EQ(result.error, braintree->error);
    EXPECT_TRUE(service.requests().isEmpty());
}

// The card number with spaces is tokenised and its last four digits reach the processor;
// getPaymentTokenWithNumber only tokenises, so the paymentmethod POST count stays at one.
TEST_F(PaymentManagerTest, ARegisteredCardIsTokenisedAndSavedAsACard) {
    signInEva();
    Result result;
    payments().registerCardWithNumber("4111 1111 1111 1111", "12", "2030", "123", QString(), true, QString(),
                                      std::nullopt, result.success(), result.failure());
    ASSERT_TRUE(result.waitUntilEnded());
    EXPECT_EQ(result.succeeded, 1);
    EXPECT_EQ(result.response->statusCode(), 200);
    EXPECT_EQ(braintree->lastCardEnding, "1111");
    const QJsonObject body = received("POST", "paymentmethod").jsonObject();
    EXPECT_TRUE(body.value("Token").toString().startsWith("nonce_"));
    EXPECT_EQ(body.value("Type").toString(), "creditcard");

    ORVPaymentToken token;
    bool tokenised = false;
    payments().getPaymentTokenWithNumber(
        "4111111111111111", "12", "2030", "123",
        [&](const ORVPaymentToken& made) {
            token = made;
            tokenised = true;
        },
        nullptr);
    EXPECT_TRUE(tokenised);
    EXPECT_FALSE(token.tokenId().isEmpty());
    EXPECT_EQ(service.requests("POST", "paymentmethod").size(), 1) << "tokenising alone sends nothing";
}

// When Braintree's device data fails, the save stops with that error before any request is sent.
TEST_F(PaymentManagerTest, WithoutDeviceDataNothingIsSaved) {
    signInEva();
    service.clearRequests();
    braintree->deviceDataFails = true;
    braintree->error = kit::Error{"processor", 7, {}};
    const Result result = save();
    EXPECT_EQ(result.failed, 1);
    EXPECT_FALSE(result.response.has_value());
    EXPECT_EQ(result.error, braintree->error);
    EXPECT_TRUE(service.requests().isEmpty());
}

// Each case scripts one or two failed GET user replies before a save; the save is still reported
// as succeeded, with the POST's response and reply, and two GET user requests are expected either
// way.
TEST_F(PaymentManagerTest, ASavedMethodIsReportedSavedEvenWhenTheRefreshesFail) {
    signInEva();
    struct Case {
        const char* name;
        int failedRefreshes;
    };
    for (const Case& test : {Case{"one failed refresh", 1}, Case{"two failed refreshes", 2}}) {
        SCOPED_TRACE(test.name);
        for (int refresh = 0; refresh < test.failedRefreshes; ++refresh) {
            service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
        }
        service.clearRequests();
        const Result result = save();
        EXPECT_EQ(result.succeeded, 1);
        EXPECT_EQ(result.response->url().path(), "/paymentmethod") << "the answer of the save";
        EXPECT_TRUE(result.reply.toObject().contains("Id"));
        EXPECT_EQ(service.requests("GET", "user/" + kEvaEmail).size(), 2);
    }
    // A change that fails itself still fails, and says so.
    service.script("POST", "paymentmethod", sim::Reply::message(500, "Oops"));
    const Result refused = save();
    EXPECT_EQ(refused.failed, 1);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->userInfo.value(OrvantaAPIClient::FailedStepKey).toString(), "change");
}

// A hook signs the user out as soon as the POST arrives; the save is still reported as succeeded
// with its reply, and no user is left to refresh.
TEST_F(PaymentManagerTest, AMethodSavedWhileThePassengerSignedOutIsReportedSaved) {
    signInEva();
    QObject context;
    QObject::connect(&service, &sim::BookingService::requestReceived, &context,
                     [](const sim::Request& request) {
                         if (request.method == "POST" && request.path == "paymentmethod") {
                             manager().clearAuthenticatedUser();
                         }
                     });
    const Result result = save();
    EXPECT_EQ(result.succeeded, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(result.reply.toObject().contains("Id"));
    EXPECT_FALSE(manager().currentUser()) << "nobody to refresh";
}

// An update sends only Id, Name and IsDefault. A failed refresh afterwards is reported with status
// 500 and FailedStepKey "refresh". Deleting the unknown id 999 and the known 31 both complete
// exactly once.
TEST_F(PaymentManagerTest, ChangesAndDeletions) {
    signInEva();
    int updated = 0;
    payments().updatePaymentMethodWithId(
        31, "Resor", true, [&] { ++updated; }, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return updated == 1; }));
    EXPECT_EQ(received("PUT", "paymentmethod").jsonObject(),
              (QJsonObject{{"Id", 31}, {"Name", "Resor"}, {"IsDefault", true}}));

    // A failed refresh after a change is a failure that names the refresh.
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    std::optional<kit::Error> error;
    int status = 0;
    payments().updatePaymentMethodWithId(
        31, "Resor", false, nullptr,
        [&](const kit::HTTPURLResponse& response, const std::optional<kit::Error>& value) {
            status = response.statusCode();
            error = value;
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return status != 0; }));
    EXPECT_EQ(status, 500);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->userInfo.value(OrvantaAPIClient::FailedStepKey).toString(), "refresh");

    // Deleting tells nothing of the outcome: an unknown id completes as a known one does.
    for (const qint64 id : {qint64(999), qint64(31)}) {
        int completed = 0;
        payments().deleteCardWithId(id, [&] { ++completed; });
        ASSERT_TRUE(testsupport::waitFor([&] { return completed == 1; })) << id;
    }
    EXPECT_EQ(service.requests("DELETE", "paymentmethod/999").size(), 1);
    EXPECT_FALSE(manager().currentUser()->paymentTypeWithId(31));
}

// Only a text "Token" field yields a key. A reply without it, or with a non-text value, fails with
// no error; an HTTP 500 fails with an error. Each request names the asking platform in its
// ExternalProvider query.
TEST_F(PaymentManagerTest, TheProcessorKeyComesFromTheTokenOfTheReply) {
    signInEva();
    struct Case {
        const char* name;
        std::optional<sim::Reply> reply;
        bool succeeds;
        bool hasError;
    };
    const QList<Case> cases = {
        {"issued", std::nullopt, true, false},
        {"no Token", sim::Reply::json(QJsonObject{{"ClientToken", "old-form"}}), false, false},
        {"a Token that is no text", sim::Reply::json(QJsonObject{{"Token", 42}}), false, false},
        {"refused", sim::Reply::message(500, "Oops"), false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.reply) {
            service.script("GET", "paymentclienttoken", *test.reply);
        }
        std::optional<QString> key;
        std::optional<std::optional<kit::Error>> failure;
        payments().paymentPlatformRequestClientToken(
            *stripe, [&](const QString& value) { key = value; },
            [&](const std::optional<kit::Error>& error) { failure = error; });
        ASSERT_TRUE(testsupport::waitFor([&] { return key || failure; }));
        EXPECT_EQ(key.has_value(), test.succeeds);
        if (!test.succeeds) {
            EXPECT_EQ(failure->has_value(), test.hasError);
        }
        EXPECT_EQ(received("GET", "paymentclienttoken").query.value("ExternalProvider"), "stripe");
    }
}

// With nobody signed in, the first key request is refused; the manager registers one user with
// POST user and asks again, so two key requests are seen and a non-empty key arrives.
TEST_F(PaymentManagerTest, AKeyRefusedForWantOfAUserRegistersOnceAndAsksAgain) {
    service.clearRequests();
    std::optional<QString> key;
    payments().paymentPlatformRequestClientToken(
        *braintree, [&](const QString& value) { key = value; }, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return key.has_value(); }));
    EXPECT_FALSE(key->isEmpty());
    EXPECT_EQ(service.requests("POST", "user").size(), 1);
    EXPECT_EQ(service.requests("GET", "paymentclienttoken").size(), 2);
}

// The production answer follows the API client's setting for each value.
TEST_F(PaymentManagerTest, TheEnvironmentIsTheClients) {
    for (const bool production : {true, false}) {
        OrvantaAPIClient::sharedClient().setUseProduction(production);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        EXPECT_EQ(payments().paymentPlatformUseProductionEnvironment(*stripe), production);
    }
}

// Device data comes from the active processor: Braintree's string first, then nullopt for Stripe,
// which has none. The entry screen request reaches Stripe alone and its failure runs once.
TEST_F(PaymentManagerTest, DeviceDataAndEntryScreensComeFromTheActiveProcessor) {
    std::optional<QString> deviceData = QStringLiteral("unset");
    payments().getAntiFraudInfoWithSuccess([&](const std::optional<QString>& value) { deviceData = value; },
                                           nullptr);
    EXPECT_EQ(deviceData, braintree->deviceData);

    useProvider("stripe");
    payments().getAntiFraudInfoWithSuccess([&](const std::optional<QString>& value) { deviceData = value; },
                                           nullptr);
    EXPECT_EQ(deviceData, std::nullopt);

    int failures = 0;
    payments().getPaymentInfoEntryViewControllerForType(1, {}, nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(stripe->screenKinds, QList<unsigned>{1});
    EXPECT_TRUE(braintree->screenKinds.isEmpty());
}
