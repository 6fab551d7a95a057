// SMS codes, forgotten passwords, masked e-mail, payment methods and discounts.
#include "core/user/UserFixture.h"

#include "core/ORVDiscountInformation.h"

using namespace usertest;

namespace {

/// What reached the callbacks of one request.
struct Calls {
    // Counts both success and done calls.
    int succeeded = 0;
    int failed = 0;
    // The JSON value the success callback last received.
    QJsonValue reply;
    int status = 0;
    // The response's Warning header in lower case; stays empty when the failure callback never
    // runs.
    QByteArray warning;
    /// Requests the stand-in had received when the success callback ran.
    qsizetype requestsAtSuccess = 0;

    // True once either callback has run; waitUntilEnded polls it.
    bool ended() const { return succeeded + failed > 0; }
    // The callbacks capture this and service by reference, so a Calls must outlive its request;
    // the request count is taken at the moment success runs.
    OrvantaAPIClient::Success success(const sim::BookingService& service) {
        return [this, &service](kit::HTTPRequestOperation&, const QJsonValue& value) {
            ++succeeded;
            reply = value;
            requestsAtSuccess = service.requests().size();
        };
    }
    // For calls that report completion with no value; this still counts as a success.
    OrvantaAPIClient::Done done() {
        return [this] { ++succeeded; };
    }
    OrvantaAPIClient::Failure failure() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
            ++failed;
            status = operation.response().statusCode();
            warning = operation.response().valueForHTTPHeaderField("Warning").toUtf8().toLower();
        };
    }
    // Returns false when waitFor gives up, which the tests turn into an assertion failure.
    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return ended(); });
    }
};

class AccountAndPaymentRequests : public UserTest {
protected:
    static OrvantaAPIClient& client() { return OrvantaAPIClient::sharedClient(); }
    const QString evaNumber = QStringLiteral("+46701234567");
};

TEST_F(AccountAndPaymentRequests, SMSCodesWithQuotaAndInvalidCodeWarnings) {
    Calls sentCode;
    // The code request posts a body holding only the phone number.
    client().requestVerificationCodeForPhoneNumber(evaNumber, "userverification", sentCode.success(service),
                                                   sentCode.failure());
    ASSERT_TRUE(sentCode.waitUntilEnded());
    EXPECT_EQ(sentCode.succeeded, 1);
    EXPECT_EQ(received("POST", "userverification").jsonObject(), (QJsonObject{{"PhoneNumber", evaNumber}}));

    struct Case {
        QString code;
        int succeeded;
        QByteArray warning;
    };
    // A wrong code fails with the invalidcode warning. The code the service actually issued
    // succeeds, and the warning stays empty because the failure callback never runs.
    for (const Case& test :
         {Case{"0000", 0, "invalidcode"}, Case{service.phoneVerification().code(), 1, ""}}) {
        Calls verified;
        client().verifyPhoneNumber(evaNumber, "userverification", test.code, verified.done(),
                                   verified.failure());
        ASSERT_TRUE(verified.waitUntilEnded());
        EXPECT_EQ(verified.succeeded, test.succeeded);
        EXPECT_EQ(verified.warning, test.warning);
    }

    // With the quota set to 1 after one code has already gone out, the next code request fails
    // with quotaexceeded, even on the smsverification/claimphonenumber path.
    service.phoneVerification().setQuota(1);
    Calls overQuota;
    client().requestVerificationCodeForPhoneNumber(evaNumber, "smsverification/claimphonenumber",
                                                   overQuota.success(service), overQuota.failure());
    ASSERT_TRUE(overQuota.waitUntilEnded());
    EXPECT_EQ(overQuota.warning, "quotaexceeded");
}

TEST_F(AccountAndPaymentRequests, ForgottenPasswordBodies) {
    struct Case {
        std::function<void(Calls&)> send;
        QJsonObject body;
        int succeeded;
    };
    // Every way of asking posts to ForgotPassword, and forgotPasswordWithParams sends its object
    // as the body. An unknown address still reaches the service but ends in the failure callback,
    // so succeeded stays 0.
    const QList<Case> cases = {
        {[](Calls& calls) {
             client().forgotPasswordWithEmail("Eva.Lind@Brisvane.SE", calls.done(), calls.failure());
         },
         QJsonObject{{"Email", kEvaEmail}}, 1},
        {[this](Calls& calls) {
             client().forgotPasswordWithPhoneNumber(evaNumber, calls.done(), calls.failure());
         },
         QJsonObject{{"PhoneNumber", evaNumber}}, 1},
        {[](Calls& calls) {
             client().forgotPasswordWithParams(QJsonObject{{"Email", "Nobody@Brisvane.SE"}}, calls.done(),
                                               calls.failure());
         },
         QJsonObject{{"Email", "Nobody@Brisvane.SE"}}, 0},
    };
    for (const Case& test : cases) {
        Calls calls;
        test.send(calls);
        ASSERT_TRUE(calls.waitUntilEnded());
        EXPECT_EQ(calls.succeeded, test.succeeded);
        EXPECT_EQ(received("POST", "ForgotPassword").jsonObject(), test.body);
    }
}

TEST_F(AccountAndPaymentRequests, MaskedEmail) {
    struct Case {
        sim::Reply reply;
        QString expected;
    };
    // A reply without MaskedEmail still goes to the success callback, with a null QString; a reply
    // with it passes the text on. The "unset" sentinel tells a call with a null string apart from
    // no call at all.
    for (const Case& test :
         {Case{sim::Reply::json(QJsonObject{{"Other", 1}}), QString()},
          Case{sim::Reply::json(QJsonObject{{"MaskedEmail", "e***@brisvane.se"}}), "e***@brisvane.se"}}) {
        service.script("GET", "emailaddress", test.reply);
        QString masked = "unset";
        client().getMaskedEmailForPhoneNumber(
            evaNumber, [&](const QString& text) { masked = text; },
            [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { ADD_FAILURE(); });
        ASSERT_TRUE(testsupport::waitFor([&] { return masked != "unset"; }));
        EXPECT_EQ(masked, test.expected);
        // QString() compares equal to an empty string, so nullness is checked separately.
        EXPECT_EQ(masked.isNull(), test.expected.isNull());
    }
    // The stand-in's own answer.
    QString masked;
    // Unscripted, the service answers with its own masked address and gets the phone number in the
    // query.
    client().getMaskedEmailForPhoneNumber(
        evaNumber, [&](const QString& text) { masked = text; },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
    ASSERT_TRUE(testsupport::waitFor([&] { return !masked.isEmpty(); }));
    EXPECT_EQ(masked, "e***@brisvane.se");
    EXPECT_EQ(received("GET", "emailaddress").query.value("PhoneNumber"), evaNumber);
}

TEST_F(AccountAndPaymentRequests, FavouritesAreSentOnlyWithACurrentUser) {
    Calls calls;
    // With no current user nothing is sent and neither callback runs, as the same Calls shows
    // exactly one success after the second attempt.
    client().updateFavoriteAddresses({}, calls.success(service), calls.failure());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests().isEmpty());

    const auto eva = signInEva();
    client().updateFavoriteAddresses({}, calls.success(service), calls.failure());
    ASSERT_TRUE(calls.waitUntilEnded());
    EXPECT_EQ(calls.succeeded, 1);
    // Once signed in, the list goes out as PUT user/<id>, with the user's e-mail as u and an empty
    // AddressList.
    const sim::Request request = received("PUT", QStringLiteral("user/%1").arg(*eva->userId()));
    EXPECT_EQ(request.query.value("u"), kEvaEmail);
    EXPECT_EQ(request.jsonObject().value("AddressList"), QJsonArray{});
}

TEST_F(AccountAndPaymentRequests, AddingACardSendsTheMinimalBodyAndSucceedsAfterTheRefresh) {
    signInEva();
    // Drops the sign-in traffic, so sent() lists only this flow.
    service.clearRequests();
    Posted posted(ORVUserManager::ConfirmationViewBroadcastIdentifier);
    Calls calls;
    const QString nonce = service.cardProcessors().addTestMethod(
        {"braintree", "Visa", "4242", QDate(2040, 1, 31), QString(), false});
    // The null strings and std::nullopt add no keys: the body holds only Token, ExternalProvider,
    // Type and IsDefault.
    client().createPaymentMethodWithToken(nonce, "braintree", QString(), "creditcard", QString(), true,
                                          ORVUserManager::ConfirmationViewBroadcastIdentifier, std::nullopt,
                                          calls.success(service), calls.failure());
    ASSERT_TRUE(calls.waitUntilEnded());
    EXPECT_EQ(calls.succeeded, 1);
    EXPECT_EQ(received("POST", "paymentmethod").jsonObject(), (QJsonObject{{"Token", nonce},
                                                                           {"ExternalProvider", "braintree"},
                                                                           {"Type", "creditcard"},
                                                                           {"IsDefault", true}}));
    // The POST is followed by a GET of the user; requestsAtSuccess being 2 shows that the success
    // callback waits for that refresh.
    EXPECT_EQ(sent(), (QStringList{"POST paymentmethod", "GET user/" + kEvaEmail}));
    EXPECT_EQ(calls.requestsAtSuccess, 2) << "success only after the refresh";
    // The new method's Id from the reply must match the payment id in the single broadcast and
    // must now be on the current user.
    const qint64 newId = calls.reply.toObject().value("Id").toInteger();
    ASSERT_EQ(posted.notifications.size(), 1);
    EXPECT_EQ(posted.notifications[0].userInfo.value(ORVUserManager::UserInfoPaymentIdKey).toLongLong(),
              newId);
    EXPECT_TRUE(manager().currentUser()->paymentTypeWithId(newId));
}

// A change is held until its refresh ends; a client that goes away while the change is still in
// flight drops it, and nothing keeps the change's operation alive after that.
TEST_F(AccountAndPaymentRequests, AChangeStillInFlightGoesWithItsClient) {
    signInEva();
    // A separate client, so destroying it leaves the shared one untouched.
    auto owner = std::make_unique<OrvantaAPIClient>(client().baseURL());
    Calls calls;
    owner->updatePaymentMethodWithId(31, "Resor", true, calls.success(service), calls.failure());
    ASSERT_EQ(owner->operations().size(), 1);
    // Kept as a weak_ptr so the test itself does not keep the operation alive.
    const std::weak_ptr<kit::HTTPRequestOperation> change = owner->operations().front();
    owner.reset();
    EXPECT_TRUE(change.expired());
    EXPECT_FALSE(calls.ended()) << "dropped without calling back";
}

TEST_F(AccountAndPaymentRequests, EditingAndDeletingRefreshTheUser) {
    signInEva();
    struct Case {
        const char* name;
        std::function<void(Calls&)> send;
        QString method;
        QString path;
    };
    // An edit goes as PUT to paymentmethod and a delete to paymentmethod/<id>; each is followed by
    // a GET of the user.
    const QList<Case> cases = {
        {"edit",
         [this](Calls& calls) {
             client().updatePaymentMethodWithId(31, "Resor", true, calls.success(service), calls.failure());
         },
         "PUT", "paymentmethod"},
        {"delete",
         [this](Calls& calls) {
             client().deletePaymentMethodWithId(31, calls.success(service), calls.failure());
         },
         "DELETE", "paymentmethod/31"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, so sent() holds only that case's requests.
        service.clearRequests();
        Calls calls;
        test.send(calls);
        ASSERT_TRUE(calls.waitUntilEnded());
        EXPECT_EQ(calls.succeeded, 1);
        EXPECT_EQ(sent(), (QStringList{test.method + " " + test.path, "GET user/" + kEvaEmail}));
    }
    EXPECT_TRUE(received("DELETE", "paymentmethod/31").body.isEmpty()) << "DELETE goes without a body";
    // The refresh after deleting 31 has removed it from the current user.
    EXPECT_FALSE(manager().currentUser()->paymentTypeWithId(31));

    // A failed refresh after the change reaches the failure callback.
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    Calls calls;
    client().deletePaymentMethodWithId(32, calls.success(service), calls.failure());
    ASSERT_TRUE(calls.waitUntilEnded());
    EXPECT_EQ(calls.failed, 1);
    // The status reported is the refresh's 500.
    EXPECT_EQ(calls.status, 500);
}

TEST_F(AccountAndPaymentRequests, ARefusalWithoutACurrentUserRegistersAndAsksAgainOnce) {
    struct Case {
        const char* name;
        std::function<void(Calls&)> send;
        QString method;
        QString path;
    };
    const QList<Case> cases = {
        {"client token",
         [this](Calls& calls) {
             client().getPaymentClientTokenWithId("braintree", calls.success(service), calls.failure());
         },
         "GET", "paymentclienttoken"},
        {"discount code",
         [](Calls& calls) { client().redeemDiscountWithCode("VALLBY10", calls.done(), calls.failure()); },
         "PUT", "discount"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Starting without a user, the first request is refused; the client registers once with
        // POST user and repeats the request, so the method and path appear twice and success still
        // runs.
        manager().clearAnonymousUser();
        service.clearRequests();
        Calls calls;
        test.send(calls);
        ASSERT_TRUE(calls.waitUntilEnded());
        EXPECT_EQ(calls.succeeded, 1);
        EXPECT_EQ(service.requests(test.method, test.path).size(), 2);
        EXPECT_EQ(service.requests("POST", "user").size(), 1);

        // With a current user a refusal fails.
        service.script(test.method, test.path, sim::Reply::empty(401));
        // Now that a user exists, a 401 goes to the failure callback and no second registration
        // follows.
        Calls refused;
        test.send(refused);
        ASSERT_TRUE(refused.waitUntilEnded());
        EXPECT_EQ(refused.failed, 1);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(service.requests("POST", "user").size(), 1);
    }
}

TEST_F(AccountAndPaymentRequests, TheDiscountCardIsStoredOrClearedByStatus) {
    const auto eva = signInEva();
    Calls redeemed;
    // Redeems a code first; the unscripted fetch below then returns the card VB-10.
    client().redeemDiscountWithCode("vallby10", redeemed.done(), redeemed.failure());
    ASSERT_TRUE(redeemed.waitUntilEnded());

    struct Case {
        std::optional<sim::Reply> scripted;
        QString identifier;
    };
    // A 204 or a JSON array clears the card, a numeric Identifier 7 is stored as the text "7", and
    // every case reports success.
    const QList<Case> cases = {
        {std::nullopt, "VB-10"},
        {sim::Reply::empty(204), QString()},
        {sim::Reply::json(QJsonObject{{"Identifier", 7}}), "7"},
        {sim::Reply::json(QJsonArray{}), QString()},
    };
    for (const Case& test : cases) {
        if (test.scripted) {
            service.script("GET", "discount", *test.scripted);
        }
        Calls calls;
        client().fetchDiscountInformationWithSuccess(calls.success(service), calls.failure());
        ASSERT_TRUE(calls.waitUntilEnded());
        EXPECT_EQ(calls.succeeded, 1);
        const auto card = manager().currentUser()->discountInformation();
        EXPECT_EQ(card ? card->identifier() : QString(), test.identifier);
    }

    // A failure leaves the card as it was.
    service.script("GET", "discount", sim::Reply::json(QJsonObject{{"Identifier", "X"}}));
    // Stores card X first, so the failed fetch below has a card to leave in place.
    Calls stored;
    client().fetchDiscountInformationWithSuccess(stored.success(service), stored.failure());
    ASSERT_TRUE(stored.waitUntilEnded());
    service.script("GET", "discount", sim::Reply::raw("<html>", "text/html", 500));
    Calls failed;
    client().fetchDiscountInformationWithSuccess(failed.success(service), failed.failure());
    ASSERT_TRUE(failed.waitUntilEnded());
    EXPECT_EQ(failed.failed, 1);
    EXPECT_EQ(manager().currentUser()->discountInformation()->identifier(), "X");
}

TEST_F(AccountAndPaymentRequests, AnUnknownOrIneligibleDiscountCodeFailsWithItsStatus) {
    signInEva();
    const struct {
        const char* code;
        int status;
        const char* warning;
    } cases[] = {{"NOPE", 406, ""}, {"FORETAG", 400, "not-eligible-for-discount"}};
    // An unknown code fails with 406 and no warning; an ineligible one fails with 400 and a
    // warning.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Calls calls;
        client().redeemDiscountWithCode(c.code, calls.done(), calls.failure());
        ASSERT_TRUE(calls.waitUntilEnded());
        EXPECT_EQ(calls.failed, 1);
        EXPECT_EQ(calls.status, c.status);
        EXPECT_EQ(calls.warning, c.warning);
    }
    // Neither failed redeem adds a user refresh to the count.
    EXPECT_EQ(service.requests("GET", "user/" + kEvaEmail).size(), 1) << "no refresh after a failed change";
}

} // namespace
