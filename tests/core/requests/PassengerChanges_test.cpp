// Which requests carry a change the passenger made, or something the passenger sent for the
// service to act on: the application's end waits for those alone, each change whole, from its
// first request to the read that stores its result on the phone.
#include "core/user/UserFixture.h"

#include "account/ORVSMSValidationController.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

using namespace usertest;

namespace {

/// Any callback, which does nothing.
const auto ignored = [](auto&&...) {};

// Tests which requests carry the passenger-change mark, and that a sign-out during a change's
// request or its read stores nothing for the passenger who left, also across an application end.
class PassengerChanges : public UserTest {
protected:
    /// The next start, over the same data root and stand-in.
    void startAgain() {
        // The data root is read before the shared registry is reset and set again afterwards, so
        // the new start reads the files the previous one stored.
        const QString root = testsupport::dataRoot();
        kit::SharedRegistry::instance().reset();
        kit::Paths::setDataRoot(root);
        // Archive classes and the client's base URL are set up again after the reset, as a fresh
        // start would do, so reads of the stored user and later requests work.
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    }
};

TEST_F(PassengerChanges, TheRequestsThatCarryThemSaySoAndNoOthers) {
    // The tests below build request paths from this passenger's id and e-mail, so sign-in has to
    // have produced an id.
    const std::shared_ptr<ORVUser> eva = signInEva();
    ASSERT_TRUE(eva && eva->userId());
    const QString evaPath = QStringLiteral("user/%1").arg(*eva->userId());
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // The order is given id 4711 so that cancelling it is expected to send DELETE booking/4711.
    const auto order = NSManagedObjectContext_OrvantaLibrary::sharedContext().insertNewObject<DbOrder>();
    order->setOrderId(4711);
    const auto social =
        std::make_shared<ORVSocialNetworkManager>(std::weak_ptr<ORVSocialSignInManagerDelegate>(), nullptr);
    const QString claim = QStringLiteral("claimphonenumber/resetphonenumber");

    // The mark goes on changes to the account, bookings, ratings, cards and discounts, and on
    // requests that ask the service to act; searches, prices, code requests by SMS and the
    // anonymous registration go without it.
    const struct {
        const char* what;
        std::function<void()> send;
        QString request;
        bool carriesPassengerChange;
    } cases[] = {
        {"the profile", [&] { manager().updateUser(eva, eva, std::nullopt, ignored, ignored); },
         "PUT " + evaPath, true},
        {"a setting",
         [&] {
             manager().updateObjectsCurrentUser({{"Language", "sv"}}, ignored, ignored);
         },
         "PUT " + evaPath, true},
        {"the favourites", [&] { client.updateFavoriteAddresses({}, ignored, ignored); }, "PUT " + evaPath,
         true},
        {"a claimed number",
         [&] {
             // Constructed with true, the validation controller sends to the claim path;
             // constructed with false, below, it sends to userverification with the mark, while
             // requesting a code by SMS on the same path goes without it, so the mark depends on
             // the call and not only on the path.
             ORVSMSValidationController(true).validateCode("1234", "+46701234567", nullptr, ignored, ignored);
         },
         "POST " + claim, true},
        {"a reset number", [&] { client.resetPhoneNumber("+46701234567", "1234", ignored, ignored); },
         "POST resetphonenumber", true},
        {"a social binding", [&] { social->bindCurrentUserToSocialNetworkSuccess(ignored, ignored); },
         "POST socialconnect", true},
        {"a booking",
         [&] {
             ORVOrderManager::sharedManager().placeOrderWithOrderInformation(
                 std::make_shared<ORVOrderInformation>(), std::nullopt, ignored, ignored);
         },
         "POST booking", true},
        {"a cancelled booking",
         [&] { ORVOrderManager::sharedManager().cancelOrder(order, ignored, ignored); },
         "DELETE booking/4711", true},
        {"a rating", [&] { client.rateOrderId(4711, {}, "Bra", ignored, ignored); }, "POST feedback", true},
        {"a new card",
         [&] {
             client.createPaymentMethodWithToken("tok", {}, "Kort", "external", {}, true, {}, std::nullopt,
                                                 ignored, ignored);
         },
         "POST paymentmethod", true},
        {"a card's name", [&] { client.updatePaymentMethodWithId(31, "Jobb", false, ignored, ignored); },
         "PUT paymentmethod", true},
        {"a removed card", [&] { client.deletePaymentMethodWithId(31, ignored, ignored); },
         "DELETE paymentmethod/31", true},
        {"a discount code", [&] { client.redeemDiscountWithCode("SOMMAR", ignored, ignored); },
         "PUT discount", true},
        {"an address search",
         [&] { client.searchAddressesWithQuery("Kungsgatan", nullptr, QGeoCoordinate(), ignored, ignored); },
         "POST addresses", false},
        {"a price",
         [&] {
             client.tripCalculationForOrderInformation(std::make_shared<ORVOrderInformation>(), ignored,
                                                       ignored);
         },
         "POST tripcalculation", false},
        {"a code by SMS",
         [&] {
             client.requestVerificationCodeForPhoneNumber("+46701234567", "userverification", ignored,
                                                          ignored);
         },
         "POST userverification", false},
        // What the passenger sends for the service to act on.
        {"a checked code",
         [&] {
             ORVSMSValidationController(false).validateCode("1234", "+46701234567", nullptr, ignored,
                                                            ignored);
         },
         "POST userverification", true},
        {"a receipt by mail", [&] { client.sendTripConfirmationToEmail(kEvaEmail, 4711, ignored, ignored); },
         "POST BookingConfirmation", true},
        {"a password-reset mail", [&] { client.forgotPasswordWithEmail(kEvaEmail, ignored, ignored); },
         "POST ForgotPassword", true},
        {"the company form",
         [&] {
             client.sendRecruitmentTipWithCompanyName("Lind Bygg AB", "Eva", "", "", "", "", ignored,
                                                      ignored);
         },
         "POST RecruitmentTip", true},
        // Last: each may leave another passenger signed in.
        {"a new account", [&] { manager().registerNewUser(std::make_shared<ORVUser>(), ignored, ignored); },
         "POST user", true},
        {"the anonymous account", [&] { manager().registerAnonymousUser(ignored, ignored); }, "POST user",
         false},
    };
    // Waiting for idle before each send makes the first queued operation this case's request and
    // not one left over from the previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntilIdle());
        c.send();
        const auto operations = client.operations();
        ASSERT_FALSE(operations.isEmpty());
        const kit::URLRequest& request = operations.first()->request();
        // mid(1) drops the path's leading slash, so the text reads as "METHOD path", as in the
        // table.
        EXPECT_EQ(request.HTTPMethod() + ' ' + request.url().path().mid(1), c.request);
        EXPECT_EQ(request.carriesPassengerChange(), c.carriesPassengerChange);
    }
    // The last cases may leave requests running, so the test waits for them to finish before the
    // fixture tears down.
    ASSERT_TRUE(waitUntilIdle());
}

// A change is waited for whole: the request that stores its result on the phone (the read of
// the account), and the anonymous account a change waits on, are part of it. Each is held
// unanswered by the stand-in while its mark is read.
TEST_F(PassengerChanges, TheRequestsThatFinishAChangeCarryIt) {
    const std::shared_ptr<ORVUser> eva = signInEva();
    ASSERT_TRUE(eva && eva->userId());
    const QString evaRead = QStringLiteral("GET user/") + kEvaEmail;
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // The new account has its own username and password, so the read that finishes its
    // registration goes to that username's path.
    const auto newcomer = std::make_shared<ORVUser>();
    newcomer->setUsername(QStringLiteral("nils.holm@brisvane.se"));
    newcomer->setPassword(QStringLiteral("Fjäll&Dal=2024"));

    const struct {
        const char* what;
        std::function<void()> send;
        QString request;
    } cases[] = {
        {"the profile's read", [&] { manager().updateUser(eva, eva, std::nullopt, ignored, ignored); },
         evaRead},
        {"a setting's read",
         [&] {
             manager().updateObjectsCurrentUser({{"Language", "sv"}}, ignored, ignored);
         },
         evaRead},
        {"a card's read", [&] { client.updatePaymentMethodWithId(31, "Jobb", false, ignored, ignored); },
         evaRead},
        {"a discount code's read", [&] { client.redeemDiscountWithCode("VALLBY10", ignored, ignored); },
         evaRead},
        // Last: each leaves another passenger signed in, or none.
        {"a new account's read", [&] { manager().registerNewUser(newcomer, ignored, ignored); },
         "GET user/nils.holm@brisvane.se"},
        {"the anonymous account a discount code waits on",
         [&] {
             // With no signed-in passenger, redeeming a code has to register an anonymous account
             // first, and that POST user is the request checked for the mark.
             manager().clearAuthenticatedUser();
             client.redeemDiscountWithCode("SOMMAR", ignored, ignored);
         },
         "POST user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntilIdle());
        // The case string is split at its first space into method and path, matching how the
        // service is scripted.
        const qsizetype space = c.request.indexOf(' ');
        // Holding that request keeps its operation in the client's list long enough for the loop
        // below to find it and read its mark.
        service.script(c.request.left(space), c.request.mid(space + 1), sim::Reply::hold());
        c.send();
        std::shared_ptr<kit::HTTPRequestOperation> finishing;
        // Every operation is scanned, because the finishing request is queued after the change's
        // own request and is not the first one.
        ASSERT_TRUE(testsupport::waitFor([&] {
            for (const auto& operation : client.operations()) {
                const kit::URLRequest& request = operation->request();
                if (request.HTTPMethod() + ' ' + request.url().path().mid(1) == c.request) {
                    finishing = operation;
                }
            }
            return finishing != nullptr;
        }));
        EXPECT_TRUE(finishing->request().carriesPassengerChange());
        // The held operation is released before the next case so no reference to it is kept across
        // cases.
        finishing.reset();
        service.clearScripts();
    }
    ASSERT_TRUE(waitUntilIdle());
}

// An account change made just before the application ends is kept whole: the service holds
// the new e-mail address and password, and so does the phone, so the next start's read of the
// account is accepted (it would be refused with the old ones, and the passenger signed out).
TEST_F(PassengerChanges, AnAccountChangeJustBeforeTheEndIsKeptOnThePhone) {
    const std::shared_ptr<ORVUser> eva = signInEva();
    ASSERT_TRUE(eva && eva->userId());
    // The copy changes both the e-mail address used as username and the password, so a next start
    // using the old pair would be refused.
    const std::shared_ptr<ORVUser> changed = eva->copy();
    changed->setUsername(QStringLiteral("eva.berg@brisvane.se"));
    changed->setPassword(QStringLiteral("vinter&Sommar=2025"));
    Outcome outcome;
    manager().updateUser(eva, changed, std::nullopt, outcome.success(), outcome.failure());
    // terminate() returns only after waiting for running passenger changes, so the success
    // callback is expected to have run by the next line.
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(outcome.successCalls, 1) << "the change and its read ended during the end";

    startAgain();
    const std::shared_ptr<ORVUser> stored = manager().currentUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->username(), "eva.berg@brisvane.se");
    Outcome read;
    // The read uses the credentials stored on the phone, so its success shows that the service and
    // the phone hold the same pair.
    manager().updateUserFromAPI(stored, false, QString(), read.success(), read.failure());
    ASSERT_TRUE(read.waitUntilEnded());
    EXPECT_EQ(read.successCalls, 1) << "refused with status " << read.status;
}

// A passenger who signs out while the change's own request is under way stays signed out: the
// change was made for them, so the read that would store its result is never sent, whether the
// application goes on or ends (the end waits for the change and runs its callback). Nothing is
// called back for the passenger who left.
TEST_F(PassengerChanges, ASignOutWhileAChangesOwnRequestIsUnderWayStaysASignOut) {
    // Registering an anonymous account first gives the next start an account to fall back to after
    // the sign-out, which is what the last check expects.
    registerAnonymous();
    const struct {
        const char* what;
        QString method;
        QString path;
        // send gets the signed-in passenger and a counter; each change routes both of its
        // callbacks to that counter, so any callback at all is caught.
        std::function<void(const std::shared_ptr<ORVUser>& eva, const std::function<void()>& called)> send;
    } changes[] = {
        {"a setting", "PUT", "user/<id>",
         [](const auto&, const auto& called) {
             manager().updateObjectWithApiKeyForCurrentUser(
                 "SMSNotification", "true", [called](auto&&...) { called(); },
                 [called](auto&&...) { called(); });
         }},
        {"the default payment method", "PUT", "user/<id>",
         [](const auto&, const auto& called) {
             manager().updateDefaultPaymentIdForCurrentUser(
                 31, [called](auto&&...) { called(); }, [called](auto&&...) { called(); });
         }},
        {"the personal details", "PUT", "user/<id>",
         [](const auto& eva, const auto& called) {
             const std::shared_ptr<ORVUser> changed = eva->copy();
             changed->setLastName("Berg");
             manager().updateUser(
                 eva, changed, std::nullopt, [called](auto&&...) { called(); },
                 [called](auto&&...) { called(); });
         }},
        {"a card's name", "PUT", "paymentmethod",
         [](const auto&, const auto& called) {
             OrvantaAPIClient::sharedClient().updatePaymentMethodWithId(
                 31, "Jobb", true, [called](auto&&...) { called(); }, [called](auto&&...) { called(); });
         }},
    };
    for (const bool ending : {false, true}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.what) + (ending ? ", and the application ends" : ""));
            const std::shared_ptr<ORVUser> eva = signInEva();
            ASSERT_TRUE(eva && eva->userId());
            service.clearRequests();
            // The 300 ms delay keeps the change's own request under way while the sign-out
            // happens.
            service.script(change.method, change.path, sim::Reply::json(QJsonObject{}).withDelay(300));
            int called = 0;
            change.send(eva, [&called] { ++called; });
            // Exactly one operation means only the change's own request is running and no read has
            // started yet.
            ASSERT_EQ(OrvantaAPIClient::sharedClient().operations().size(), 1);

            manager().clearAuthenticatedUser();
            if (ending) {
                kit::Application::sharedApplication().terminate();
            } else {
                ASSERT_TRUE(waitUntilIdle());
            }
            // The service log holds only the change, so the read that would store its result was
            // never sent.
            EXPECT_EQ(service.requests().size(), 1) << "only the change reached the service";
            EXPECT_EQ(called, 0) << "nothing is told to the passenger who left";
            EXPECT_FALSE(manager().getAuthenticatedUser()) << "the change signed the passenger in again";

            startAgain();
            ASSERT_TRUE(manager().currentUser());
            EXPECT_TRUE(manager().currentUser()->isAnonymous())
                << "the next start is signed in as " << manager().currentUser()->username().toStdString();
            service.clearScripts();
        }
    }
}

// A passenger who signs out while the read that stores a change is under way stays signed out:
// its answer, whether the record or a failure, stores nothing for them and calls nothing back
// (no alert, no refresh tried again), whether the application goes on or ends (the end waits for
// the read).
TEST_F(PassengerChanges, ASignOutWhileAChangesReadIsUnderWayStoresNothingForThePassengerWhoLeft) {
    // The read is delayed by 300 ms and either answered or failed, and the sign-out happens while
    // it is under way; no callback may run and the read must not be sent again.
    const struct {
        const char* what;
        std::function<void(const std::function<void()>& called)> send;
    } changes[] = {
        {"a setting",
         [](const auto& called) {
             manager().updateObjectsCurrentUser(
                 {{"Language", "sv"}}, [called](auto&&...) { called(); }, [called](auto&&...) { called(); });
         }},
        // A new card's refresh is tried once more after a failure.
        {"a new card",
         [this](const auto& called) {
             // Answering the card creation with an id makes it succeed, so its refresh read
             // follows.
             service.script("POST", "paymentmethod", sim::Reply::json(QJsonObject{{"Id", 77}}));
             OrvantaAPIClient::sharedClient().createPaymentMethodWithToken(
                 "tok", {}, "Kort", "external", {}, true, {}, std::nullopt, [called](auto&&...) { called(); },
                 [called](auto&&...) { called(); });
         }},
    };
    for (const bool ending : {false, true}) {
        for (const bool answered : {true, false}) {
            for (const auto& change : changes) {
                SCOPED_TRACE(std::string(change.what) +
                             (answered ? ", the read answered" : ", the read failed") +
                             (ending ? ", and the application ends" : ""));
                const std::shared_ptr<ORVUser> eva = signInEva();
                ASSERT_TRUE(eva && eva->userId());
                // The record matches the setting that was just changed, so an answered read would
                // have something to store if the sign-out were ignored.
                const QJsonObject record{{"Id", *eva->userId()},
                                         {"Email", kEvaEmail},
                                         {"FirstName", "Eva"},
                                         {"LastName", "Lind"},
                                         {"Language", "sv"}};
                service.script(
                    "GET", "user/" + kEvaEmail,
                    (answered ? sim::Reply::json(record) : sim::Reply::message(500, "Oops")).withDelay(300));
                service.clearRequests();
                int called = 0;
                change.send([&called] { ++called; });
                // Signing out only once a GET is among the client's operations places the sign-out
                // after the change's own request and during its read.
                ASSERT_TRUE(testsupport::waitFor([] {
                    const auto operations = OrvantaAPIClient::sharedClient().operations();
                    return std::any_of(operations.begin(), operations.end(), [](const auto& operation) {
                        return operation->request().HTTPMethod() == "GET";
                    });
                }));

                manager().clearAuthenticatedUser();
                if (ending) {
                    kit::Application::sharedApplication().terminate();
                } else {
                    ASSERT_TRUE(waitUntilIdle());
                }
                EXPECT_EQ(called, 0) << "nothing is told to the passenger who left";
                // One read only: for the new card, whose refresh is otherwise tried again after a
                // failure, a second GET would show a retry for the passenger who left.
                EXPECT_EQ(service.requests("GET", "user/" + kEvaEmail).size(), 1)
                    << "the read is not sent again";
                EXPECT_FALSE(manager().getAuthenticatedUser()) << "the read signed the passenger in again";

                startAgain();
                const std::shared_ptr<ORVUser> next = manager().currentUser();
                // No anonymous account is registered in this test, so the next start may have no
                // user at all, or an anonymous one.
                EXPECT_TRUE(!next || next->isAnonymous())
                    << "the next start is signed in as " << next->username().toStdString();
                service.clearScripts();
            }
        }
    }
}

} // namespace
