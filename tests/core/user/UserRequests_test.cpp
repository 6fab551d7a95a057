// The user manager's requests against the stand-in: refresh, sign-in, anonymous registration,
// registration and conversion, account updates, and the reaction to becoming active.
#include "UserFixture.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

using namespace usertest;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

// Shorthand for the standard defaults store; the tests set HasDoneAnonymousBookingKey here and
// read SignInLastKnownEmailKey back to see how the manager used them.
kit::UserDefaults& defaults() {
    return kit::UserDefaults::standardUserDefaults();
}

// Keeps only the names of the events the shared analytics instance recorded, in recorded order, so
// a test can check with contains that an event was logged without looking at its payload or how
// often it was logged.
QStringList usageEvents() {
    QStringList names;
    for (const auto& event : kit::UsageAnalytics::sharedInstance().events()) {
        names << event.name;
    }
    return names;
}

/// The path of a user's record as the client sends it (letters and digits kept).
QString recordPath(const QString& username) {
    // The name is not encoded here: sent() and received() compare against this plain form, while
    // the checks on a request's raw target expect "@" written as %40.
    return "user/" + username;
}

// Inserts an order owned by the given e-mail and saves it at once, so it is in the store before
// the manager acts; the conversion tests then see which owners' orders the manager removes.
void storeOrder(qint64 orderId, const QString& owner) {
    auto order = sharedContext().insertNewObject<DbOrder>();
    order->setOrderId(orderId);
    order->setOwnerEmail(owner);
    sharedContext().save();
}

QList<qint64> storedOrderIds() {
    QList<qint64> ids;
    // An empty predicate fetches every order, whoever owns it.
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        sharedContext(), DbOrder::entityName(), kit::Predicate());
    // A failed fetch gives no value and so an empty list; an order without an id is listed as 0.
    for (const auto& order : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        ids << std::static_pointer_cast<DbOrder>(order)->orderId().value_or(0);
    }
    return ids;
}

// Adds to the user fixture a count of the manager's card-page checks, which tells how many
// activations got through to a settled user, and an active application with a key window.
class UserRequests : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Each check the manager makes bumps the counter: a fresh registration or a successful
        // refresh on activation adds one, a failed one adds nothing.
        manager().setCardPageCheck([this] { ++cardPageChecks; });
        window.makeKeyAndVisible();
    }

    /// Makes the application active (again) and waits until the requests it started have ended.
    void activate() {
        // Resigning first makes becomeActive a real transition even when the application is
        // already active, so each call runs the manager's activation handling again. A failed
        // ASSERT_TRUE only returns from this helper, not from the test that called it.
        application.resignActive();
        application.becomeActive();
        ASSERT_TRUE(waitUntilIdle());
    }

    // The shared application, not a copy, so becomeActive reaches whatever the manager listens to
    // on it.
    kit::Application& application = kit::Application::sharedApplication();
    kit::Window window;
    // gtest builds a new fixture for every test, so each test starts counting at zero.
    int cardPageChecks = 0;
};

} // namespace

// With no account on the service the manager must create one first, and only then read it back
// under the new credentials.
TEST_F(UserRequests, AFreshInstallRegistersItsAnonymousAccountWhenItBecomesActive) {
    Posted updated(ORVUserManager::UserWasUpdatedNotification);
    const QString name = manager().anonymousUserName();
    const QString password = manager().anonymousPassword();
    activate();

    // Worked through: "POST user" does not start with "user" and stays as it is, while
    // recordPath(name) becomes "GET user/" followed by the name, so the expected list is the
    // create and then the read.
    EXPECT_EQ(sent(), (QStringList{"POST user", recordPath(name)})
                          .replaceInStrings(QRegularExpression("^user"), "GET user"));
    const sim::Request create = received("POST", "user");
    EXPECT_FALSE(create.query.contains("u")) << "no current user signs the create request";
    // The create body carries the generated name and password with fixed placeholder names; only
    // the prefix of the phone number is checked. With no payment id and no favourites given,
    // neither key is written.
    const QJsonObject body = create.jsonObject();
    EXPECT_EQ(body.value("Email"), name);
    EXPECT_EQ(body.value("Password"), password);
    EXPECT_EQ(body.value("FirstName"), "iPhone");
    EXPECT_EQ(body.value("LastName"), "bokning");
    EXPECT_TRUE(body.value("MobilePhoneNumber").toString().startsWith("+4699"));
    EXPECT_FALSE(body.contains("DefaultPaymentId"));
    EXPECT_FALSE(body.contains("AddressList"));

    // The read, unlike the create, is signed with the new account's own credentials in the query.
    const sim::Request read = received("GET", recordPath(name));
    EXPECT_EQ(read.query.value("u"), name);
    EXPECT_EQ(read.query.value("pw"), password);
    // QString(name) is a copy, because replace changes its string in place; the trailing "?"
    // proves the path ends right after the name and the query follows.
    const QByteArray encodedPath = QByteArray("/user/") + QString(name).replace("@", "%40").toUtf8() + "?";
    EXPECT_TRUE(read.target.startsWith(encodedPath)) << read.target.constData();

    const auto current = manager().currentUser();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isAnonymous());
    // The stored user takes the id the service gave the new account.
    EXPECT_EQ(current->userId(), service.users().account(name)->id);
    EXPECT_TRUE(current->hasPayInCarAsTheOnlyPaymentType());
    // One registration gives exactly one update notification and one card-page check, and a
    // success shows no alert.
    EXPECT_EQ(updated.notifications.size(), 1);
    EXPECT_EQ(cardPageChecks, 1);
    EXPECT_TRUE(shownAlerts().isEmpty());
}

TEST_F(UserRequests, AfterAnAnonymousBookingOnlyTheReadIsSent) {
    // The account is already on the service, and the flag marks an anonymous booking as done.
    service.users().addAccount(anonymousAccount());
    defaults().setBool(true, ORVUserManager::HasDoneAnonymousBookingKey);
    registerAnonymous();
    // With the flag set, no create is sent; the only request is the read of the existing record.
    EXPECT_EQ(sent(), QStringList{"GET " + recordPath(manager().anonymousUserName())});
}

TEST_F(UserRequests, AFailedCreateRequestIsFollowedByTheRead) {
    // The account already exists but the flag is not set, so the create is still tried and
    // refused; the read is sent anyway, which makes exactly two requests.
    service.users().addAccount(anonymousAccount());
    const auto user = registerAnonymous();
    EXPECT_EQ(service.requests().size(), 2);
    EXPECT_EQ(user->firstName(), "iPhone") << "the placeholders stay";
}

TEST_F(UserRequests, AFailedAnonymousRegistrationOnActivationShowsTheConnectionAlert) {
    // The service's own message text is what the passenger sees in the alert.
    service.script("GET", "user/<name>", sim::Reply::message(503, "Down for maintenance"));
    activate();
    EXPECT_EQ(shownAlerts(), QStringList{"Down for maintenance"});
    // A failed registration skips the card-page check and leaves no current user.
    EXPECT_EQ(cardPageChecks, 0);
    EXPECT_EQ(manager().currentUser(), nullptr);
}

TEST_F(UserRequests, OnActivationASignedInUserIsStoredOnlyWhenItChanged) {
    signInEva();
    Posted updated(ORVUserManager::UserWasUpdatedNotification);
    const auto before = manager().currentUser();

    // First pass: the record on the service matches what is stored, so the same user object stays,
    // nothing is posted, and the card-page check still runs.
    activate();
    EXPECT_EQ(manager().currentUser(), before) << "nothing was stored";
    EXPECT_TRUE(updated.notifications.isEmpty());
    EXPECT_EQ(cardPageChecks, 1);

    // Changing one field on the service is enough to make the next activation store a new user
    // object and post once.
    service.users().account(kEvaEmail)->pushNotification2 = false;
    activate();
    EXPECT_EQ(updated.notifications.size(), 1);
    EXPECT_NE(manager().currentUser(), before);
    EXPECT_FALSE(manager().currentUser()->wantPush2());
    EXPECT_EQ(cardPageChecks, 2);

    // A failed refresh on activation shows nothing.
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    activate();
    // The refresh was still sent (the last request is the GET), but unlike a failed anonymous
    // registration it shows no alert and does not count a card-page check.
    EXPECT_EQ(service.requests().last().method, "GET");
    EXPECT_TRUE(shownAlerts().isEmpty());
    EXPECT_EQ(cardPageChecks, 2);
}

// The number is the account's: once another account has proved it with its code and taken it,
// or the account was given another one elsewhere, the next activation stores the account's
// number (none, or the other), which the phone then shows and books with.
TEST_F(UserRequests, OnActivationTheAccountsNumberIsStoredWhenItChanged) {
    signInEva();
    sim::UserAccount karin;
    karin.email = QStringLiteral("karin.ek@brisvane.se");
    karin.password = QStringLiteral("karin123");
    karin.mobilePhoneNumber = QStringLiteral("+46705556677");
    // Moving the number to the second account takes it off the kEvaEmail account on the service,
    // as a proof with a code by another account would.
    service.users().movePhoneNumber(QStringLiteral("+46701234567"), service.users().addAccount(karin));
    Posted updated(ORVUserManager::UserWasUpdatedNotification);

    activate();
    EXPECT_EQ(updated.notifications.size(), 1);
    // The activation stored the account as the service now holds it: with no number at all.
    EXPECT_EQ(manager().getAuthenticatedUser()->mobilePhoneNr(), QString()) << "the number left the account";

    // A number given elsewhere counts as a change too: the second activation stores it and posts a
    // second notification.
    service.users().account(kEvaEmail)->mobilePhoneNumber = QStringLiteral("+46709998877");
    activate();
    EXPECT_EQ(updated.notifications.size(), 2);
    EXPECT_EQ(manager().getAuthenticatedUser()->mobilePhoneNr(), QStringLiteral("+46709998877"));
}

// An anonymous passenger keeps the names and number it was made with (or typed on this phone), so
// whatever number the service holds for its account stores nothing at an activation.
TEST_F(UserRequests, OnActivationAnAnonymousUserIsNotStoredForTheServicesNumber) {
    registerAnonymous();
    const QString number = manager().currentUser()->mobilePhoneNr();
    // The service now holds a number for the anonymous account that differs from the one on the
    // phone.
    service.users().account(manager().anonymousUserName())->mobilePhoneNumber =
        QStringLiteral("+46701234567");
    Posted updated(ORVUserManager::UserWasUpdatedNotification);
    activate();
    // For an anonymous user that difference neither posts an update nor replaces the phone's
    // number.
    EXPECT_TRUE(updated.notifications.isEmpty());
    EXPECT_EQ(manager().currentUser()->mobilePhoneNr(), number);
}

TEST_F(UserRequests, SignInReadsTheAccountAsThatUserAndKeepsTheAnonymousArchive) {
    registerAnonymous();
    Posted updated(ORVUserManager::UserWasUpdatedNotification);
    const auto eva = signInEva();

    // The sign-in read is signed with the credentials just typed, not with the anonymous user's.
    const sim::Request read = received("GET", recordPath(kEvaEmail));
    EXPECT_EQ(read.query.value("u"), kEvaEmail);
    EXPECT_EQ(read.query.value("pw"), kEvaPassword);
    EXPECT_TRUE(read.target.startsWith("/user/eva.lind%40brisvane.se?")) << read.target.constData();
    EXPECT_EQ(manager().currentUser()->username(), kEvaEmail);
    EXPECT_TRUE(manager().isLoggedIn());
    // Signing in keeps the anonymous user, so it remains available after this user signs out.
    EXPECT_NE(manager().getAnonymousUser(), nullptr);
    // The payment values come from the kEvaEmail account as the fixture sets it up on the service.
    EXPECT_EQ(manager().currentUser()->defaultPaymentType()->paymentIdValue(), 32);
    EXPECT_TRUE(manager().currentUser()->paymentTypes()->first()->hasPaymentTypeNotificationWarning());
    ASSERT_EQ(updated.notifications.size(), 1);
    // The notification's object is the same user the sign-in returned.
    EXPECT_EQ(updated.notifications.first().object.value<std::shared_ptr<ORVUser>>(), eva);
    EXPECT_TRUE(usageEvents().contains("USER-AUTHENTICATION"));
}

TEST_F(UserRequests, AWrongPasswordStoresNothing) {
    registerAnonymous();
    Outcome outcome;
    // "fel" is not the account's password, so the service answers 401.
    manager().authenticateUserWithUsername(kEvaEmail, "fel", QString(), outcome.success(), outcome.failure(),
                                           QString());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.failureCalls, 1);
    EXPECT_EQ(outcome.status, 401);
    // A refused sign-in leaves the anonymous user current.
    EXPECT_TRUE(manager().currentUserIsAnonymous());
}

TEST_F(UserRequests, RegisteringAsTheAnonymousUserConvertsItsAccount) {
    const auto anonymous = registerAnonymous();
    const QString anonymousName = anonymous->username();
    const QString anonymousPassword = anonymous->password();
    // The flag and two orders, one per owner, are set up before the conversion.
    defaults().setBool(true, ORVUserManager::HasDoneAnonymousBookingKey);
    storeOrder(1, anonymousName);
    storeOrder(2, kEvaEmail);
    // Clearing the log makes sent() list only the conversion's own requests.
    service.clearRequests();

    auto newUser = std::make_shared<ORVUser>();
    newUser->setUsername("ny.passagerare@brisvane.se");
    newUser->setPassword("nytt-lösen");
    newUser->setFirstName("Nils");
    newUser->setLastName("Ny");
    newUser->setMobilePhoneNr("+46707654321");
    Outcome outcome;
    manager().registerNewUser(newUser, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.successCalls, 1);

    // Converting updates the anonymous account by its id instead of creating a new one, then reads
    // the record under the new name.
    EXPECT_EQ(sent(), (QStringList{"PUT user/" + QString::number(*anonymous->userId()),
                                   "GET " + recordPath("ny.passagerare@brisvane.se")}));
    const sim::Request update = service.requests().first();
    // The PUT is signed as the anonymous user, because the account still has its old name until
    // the update succeeds.
    EXPECT_EQ(update.query.value("u"), anonymousName);
    EXPECT_EQ(update.query.value("pw"), anonymousPassword);
    // The body holds only the five fields the new user has: no payment id and no address list.
    EXPECT_EQ(update.jsonObject(), (QJsonObject{{"Email", "ny.passagerare@brisvane.se"},
                                                {"Password", "nytt-lösen"},
                                                {"FirstName", "Nils"},
                                                {"LastName", "Ny"},
                                                {"MobilePhoneNumber", "+46707654321"}}));
    // The read that follows is signed with the new password.
    EXPECT_EQ(service.requests().last().query.value("pw"), "nytt-lösen");

    EXPECT_EQ(manager().currentUser()->username(), "ny.passagerare@brisvane.se");
    // The id is unchanged, so the account on the service is the one the anonymous user had.
    EXPECT_EQ(manager().currentUser()->userId(), anonymous->userId()) << "the same account";
    EXPECT_EQ(manager().getAnonymousUser(), nullptr);
    // After the conversion the anonymous user is gone, userExistsOnServer reads false, and of the
    // two orders only the one owned by kEvaEmail is left; the anonymous user's order was removed.
    EXPECT_FALSE(manager().userExistsOnServer());
    EXPECT_EQ(storedOrderIds(), QList<qint64>{2});
    // The new e-mail is remembered as the last known sign-in address.
    EXPECT_EQ(defaults().stringForKey(ORVUserManager::SignInLastKnownEmailKey), "ny.passagerare@brisvane.se");
    EXPECT_TRUE(usageEvents().contains("ANONYMOUS-CONVERTED-TO-REGISTERED"));
}

TEST_F(UserRequests, AConversionRefusedAtItsUpdateLeavesTheAnonymousUser) {
    registerAnonymous();
    storeOrder(1, manager().anonymousUserName());
    auto taken = std::make_shared<ORVUser>();
    taken->setUsername(kEvaEmail);
    taken->setPassword("annat");
    Outcome outcome;
    // kEvaEmail already belongs to another account, so the service refuses the update with 409.
    manager().registerNewUser(taken, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.failureCalls, 1);
    EXPECT_EQ(outcome.status, 409);
    // The PUT is the last request: no read follows a refused update.
    EXPECT_EQ(service.requests().last().method, "PUT");
    EXPECT_TRUE(manager().currentUserIsAnonymous());
    EXPECT_NE(manager().getAnonymousUser(), nullptr);
    // A refused conversion keeps the anonymous user and its order.
    EXPECT_EQ(storedOrderIds(), QList<qint64>{1});
}

TEST_F(UserRequests, RegisteringWithoutAnAnonymousUserCreatesTheAccount) {
    auto newUser = std::make_shared<ORVUser>();
    // The anonymous flag is set on the new user, yet the stored result is not anonymous.
    newUser->setIsAnonymous(true);
    newUser->setUsername("ny@brisvane.se");
    newUser->setPassword("nytt");
    newUser->setMobilePhoneNr("+46701234567");
    Outcome refused;
    manager().registerNewUser(newUser, refused.success(), refused.failure());
    ASSERT_TRUE(refused.waitUntilEnded());
    // Worked through: the fixture's kEvaEmail account already holds this number, so the create is
    // refused with 409.
    EXPECT_EQ(refused.status, 409) << "Eva has that number";

    newUser->setMobilePhoneNr("+46700000001");
    Outcome outcome;
    manager().registerNewUser(newUser, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.successCalls, 1);
    // mid(1) drops the refused attempt's single request, which shows that a refused create is not
    // followed by a read; the second attempt then sends the create and the read.
    EXPECT_EQ(sent().mid(1), (QStringList{"POST user", "GET " + recordPath("ny@brisvane.se")}));
    EXPECT_FALSE(manager().currentUser()->isAnonymous());
    EXPECT_TRUE(usageEvents().contains("NEW-USER-REGISTERED"));
}

TEST_F(UserRequests, AnAccountUpdateIsSignedAsTheOldUserAndReadWithTheNewCredentials) {
    const auto eva = signInEva();
    service.clearRequests();
    // The copy keeps the current user's values, such as its default payment id, which then go into
    // the update body.
    const auto changed = manager().currentUser()->copy();
    changed->setUsername("eva@lind.se");
    changed->setPassword("nytt-lösen");
    changed->setLastName("Lind-Berg");

    Outcome outcome;
    // An empty favourites list is passed here, yet the update body has no AddressList, whereas
    // JSONDictionaryWithUser writes an empty one for the same input.
    manager().updateUser(manager().currentUser(), changed, ORVUserManager::Favorites(), outcome.success(),
                         outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.successCalls, 1);
    const sim::Request update = service.requests().first();
    // The update is addressed by the account's id and signed with the old name and password, the
    // only credentials the service knows until it accepts the change.
    EXPECT_EQ(update.method + " " + update.path, "PUT user/" + QString::number(*eva->userId()));
    EXPECT_EQ(update.query.value("u"), kEvaEmail);
    EXPECT_EQ(update.query.value("pw"), kEvaPassword);
    EXPECT_EQ(update.jsonObject().value("Email"), "eva@lind.se");
    EXPECT_EQ(update.jsonObject().value("DefaultPaymentId"), 32);
    EXPECT_FALSE(update.jsonObject().contains("AddressList"));
    // The read that follows already uses the new name.
    EXPECT_EQ(service.requests().last().query.value("u"), "eva@lind.se");
    EXPECT_EQ(manager().currentUser()->username(), "eva@lind.se");
    EXPECT_EQ(manager().currentUser()->lastName(), "Lind-Berg");
    // The new password reached the service's account along with the new e-mail.
    EXPECT_EQ(service.users().account("eva@lind.se")->password, "nytt-lösen");
}

// An e-mail change moves the secrets to the new address: none stays under the former one, so
// once the passenger signs out the keychain holds nothing of the account.
TEST_F(UserRequests, AnEMailChangeLeavesNoSecretUnderTheFormerAddress) {
    signInEva();
    const auto changed = manager().currentUser()->copy();
    changed->setUsername("eva@lind.se");
    changed->setPassword("nytt-lösen");
    kit::Keychain& keychain = kit::Keychain::sharedKeychain();
    // Lists which of the two kinds of secret the keychain holds for a user name, in a fixed order.
    const auto secretsOf = [&keychain](const QString& username) {
        QStringList kinds;
        for (const QString& service : {QStringLiteral("OV-Password"), QStringLiteral("OV-LoginToken")}) {
            if (keychain.itemForService(service, username)) {
                kinds << service;
            }
        }
        return kinds;
    };
    // A token kept beside the password, as a social sign-in keeps one.
    keychain.setPassword("social-token", "OV-LoginToken", kEvaEmail,
                         kit::KeychainAccessibility::AfterFirstUnlock);
    // Before the change both kinds sit under the old address.
    ASSERT_EQ(secretsOf(kEvaEmail), (QStringList{"OV-Password", "OV-LoginToken"}));

    Outcome outcome;
    manager().updateUser(manager().currentUser(), changed, std::nullopt, outcome.success(),
                         outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.successCalls, 1);
    // After the change the old address keeps neither kind; the new address gets only the password,
    // and the token is not carried over.
    EXPECT_EQ(secretsOf(kEvaEmail), QStringList()) << "the former address keeps no secret";
    EXPECT_EQ(secretsOf("eva@lind.se"), QStringList{"OV-Password"});

    // Signing out removes the password under the new address, which leaves nothing under either.
    manager().clearAuthenticatedUser();
    EXPECT_EQ(secretsOf(kEvaEmail), QStringList());
    EXPECT_EQ(secretsOf("eva@lind.se"), QStringList());
}

TEST_F(UserRequests, SingleValuesNeedACurrentUser) {
    Outcome nothing;
    // With no current user the call sends nothing and neither callback ever runs.
    manager().updateObjectWithApiKeyForCurrentUser("SMSNotification", "true", nothing.success(),
                                                   nothing.failure());
    // Runs any queued events first, so a callback that would come later has had its chance to run
    // before the check.
    testsupport::processEvents();
    EXPECT_FALSE(nothing.ended());
    EXPECT_TRUE(service.requests().isEmpty());

    signInEva();
    Outcome outcome;
    manager().updateObjectWithApiKeyForCurrentUser("SMSNotification", "true", outcome.success(),
                                                   outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    ASSERT_EQ(outcome.successCalls, 1);
    // The PUT body holds only the one key, with its value sent as the string "true"; the stored
    // user reflects it afterwards.
    EXPECT_EQ(received("PUT", "user/" + QString::number(*outcome.user->userId())).jsonObject(),
              (QJsonObject{{"SMSNotification", "true"}}));
    EXPECT_TRUE(manager().currentUser()->wantSMSNotification());

    Outcome defaultMethod;
    // Changing the default payment id also updates the stored user's default payment type.
    manager().updateDefaultPaymentIdForCurrentUser(31, defaultMethod.success(), defaultMethod.failure());
    ASSERT_TRUE(defaultMethod.waitUntilEnded());
    EXPECT_EQ(manager().currentUser()->defaultPaymentType()->paymentIdValue(), 31);
}

TEST_F(UserRequests, RequestsAddressedByIdFailAtOnceForAUserWithoutOne) {
    struct Case {
        const char* name;
        std::function<void(Outcome&)> send;
    };
    // One entry per call that addresses the account by its id; each sends through its own API.
    const Case cases[] = {
        {"account values",
         [](Outcome& outcome) {
             manager().updateObjectWithApiKeyForCurrentUser("SMSNotification", "true", outcome.success(),
                                                            outcome.failure());
         }},
        {"account update",
         [](Outcome& outcome) {
             manager().updateUser(manager().currentUser(), manager().currentUser()->copy(), std::nullopt,
                                  outcome.success(), outcome.failure());
         }},
        {"favourites upload",
         [](Outcome& outcome) {
             // This client call's success callback has its own signature, so a small lambda counts
             // successes in its place.
             OrvantaAPIClient::sharedClient().updateFavoriteAddresses(
                 {}, [&outcome](kit::HTTPRequestOperation&, const QJsonValue&) { ++outcome.successCalls; },
                 outcome.failure());
         }},
    };
    signInEva();
    // Clearing the id leaves a signed-in user that has no id to put in a path.
    manager().currentUser()->setUserId(std::nullopt);
    service.clearRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        c.send(outcome);
        // Checked right after the call, with no waiting: the failure is reported synchronously.
        EXPECT_EQ(outcome.failureCalls, 1) << "at once, before any reply could arrive";
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, ORVUserManager::ErrorDomain);
        EXPECT_EQ(outcome.error->code, ORVUserManager::MissingUserIdError);
        EXPECT_EQ(outcome.successCalls, 0);
    }
    // Waiting until idle and then finding no requests shows that none of the calls reached the
    // service later either.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(UserRequests, ABroadcastIdentifierTakesThePlaceOfTheUpdateNotification) {
    const auto eva = signInEva();
    Posted updated(ORVUserManager::UserWasUpdatedNotification);
    Posted confirmation(ORVUserManager::ConfirmationViewBroadcastIdentifier);
    // One pass with a payment id and one without.
    for (const std::optional<qint64> newPaymentId : {std::optional<qint64>(31), std::optional<qint64>()}) {
        Outcome outcome;
        // A non-empty broadcast identifier makes the manager post that notification instead of
        // UserWasUpdatedNotification.
        manager().updateUserFromAPI(manager().currentUser(), false,
                                    ORVUserManager::ConfirmationViewBroadcastIdentifier, newPaymentId,
                                    outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.waitUntilEnded());
    }
    ASSERT_EQ(confirmation.notifications.size(), 2);
    // The payment id goes into userInfo only when one was given; without one, userInfo is empty.
    EXPECT_EQ(confirmation.notifications[0].userInfo, (QVariantMap{{"UserInfoPaymentId", 31}}));
    EXPECT_TRUE(confirmation.notifications[1].userInfo.isEmpty());
    EXPECT_TRUE(updated.notifications.isEmpty());
}

TEST_F(UserRequests, ASignedInUsersRecordStoresItsFavourites) {
    // Two entries with the favourite scope, one of them without a label, and a locked pickup
    // entry.
    service.users().account(kEvaEmail)->addressList = QJsonArray{
        QJsonObject{{"Scope", "favourite"},
                    {"Type", "road"},
                    {"Id", 71},
                    {"StreetName", "Storgatan"},
                    {"StreetNumber", 12},
                    {"City", "Uppsala"},
                    {"Label", "Hemma"}},
        QJsonObject{{"Scope", "favourite"}, {"Type", "road"}, {"Id", 72}, {"StreetName", "Kungsgatan"}},
        QJsonObject{
            {"Scope", "pickup"}, {"Locked", true}, {"Type", "road"}, {"Id", 73}, {"StreetName", "Vasagatan"}},
    };
    signInEva();
    // Signing in twice checks that a second reading of the same record finds the stored rows again
    // instead of adding copies.
    signInEva();
    const auto favorites = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        sharedContext(), DbFavorite::entityName(),
        kit::Predicate::equals(DbFavorite::Key::username, kEvaEmail));
    ASSERT_TRUE(favorites.has_value());
    // All three entries, the pickup entry included, end up as DbFavorite rows for the user.
    ASSERT_EQ(favorites->size(), 3) << "the same entries are found again, not stored twice";
    const auto home = std::static_pointer_cast<DbFavorite>(favorites->at(0));
    EXPECT_EQ(home->label(), "Hemma");
    EXPECT_EQ(home->address()->streetName(), "Storgatan");
    EXPECT_EQ(home->address()->streetNumber(), 12);
    // An entry without a Label gets an empty label.
    EXPECT_EQ(std::static_pointer_cast<DbFavorite>(favorites->at(1))->label(), "");
    EXPECT_FALSE(sharedContext().hasChanges()) << "saved";
    // The locked pickup entry also becomes the user's locked pickup address.
    EXPECT_EQ(manager().currentUser()->lockedPickupAddress()->streetName(), "Vasagatan");

    // The anonymous account's record lists addresses too, but they are not its favourites.
    sim::UserAccount anonymous = anonymousAccount();
    // The anonymous account is given the same list of entries.
    anonymous.addressList = service.users().account(kEvaEmail)->addressList;
    service.users().addAccount(anonymous);
    registerAnonymous();
    const auto anonymousFavorites = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        sharedContext(), DbFavorite::entityName(),
        kit::Predicate::equals(DbFavorite::Key::username, manager().anonymousUserName()));
    // None of those entries becomes a favourite of the anonymous user.
    EXPECT_TRUE(anonymousFavorites->isEmpty());
}

// The upload names every favourite a "road" (the service's contract), so a favourite place
// comes back in the record as a road: it is still the passenger's favourite of that place, which
// keeps its own kind and takes what the service gave. A copy an earlier reading of the record
// made of it (a favourite of a "road" of the same id) goes.
TEST_F(UserRequests, AFavouritePlaceComesBackAsTheSameFavouriteAndAnEarlierCopyGoes) {
    // Made as an earlier build made them: a favourite of each row, the copy's beside the place's.
    const auto favouriteOf = [](const QJsonObject& address, const QString& label) {
        // Builds a favourite of kEvaEmail from the given JSON and saves it at once, so the sign-in
        // below finds it already stored.
        const auto favorite = sharedContext().insertNewObject<DbFavorite>();
        favorite->setUsername(kEvaEmail);
        favorite->setAddress(ORVAddressManager::dbAddressFromJSONDictionary(address, false));
        favorite->setLabel(label);
        ORVAddressManager::save();
        return favorite;
    };
    const QJsonObject station{{"Id", 9101},
                              {"StreetName", "Centralstationen"},
                              {"StreetNumber", 0},
                              {"City", "Vallby"},
                              {"Type", "institution"},
                              {"SubType", "station"},
                              {"Latitude", 59.8586},
                              {"Longitude", 17.6466}};
    // The copy differs from the place only in being a road without a subtype, with the same id and
    // name.
    QJsonObject copy = station;
    copy.insert("Type", "road");
    copy.remove("SubType");
    // The service's single entry is the place as an upload writes it: a road with a label and a
    // zip code.
    service.users().account(kEvaEmail)->addressList =
        QJsonArray{QJsonObject{{"Scope", "favourite"},
                               {"Type", "road"},
                               {"Label", "Tåget"},
                               {"Id", 9101},
                               {"StreetName", "Centralstationen"},
                               {"StreetNumber", 0},
                               {"City", "Vallby"},
                               {"ZipCode", 75320}}};
    // The first pass has only the place's favourite on the phone; the second also has the copy,
    // stored before it.
    for (const bool withCopy : {false, true}) {
        SCOPED_TRACE(withCopy ? "with a copy on the phone" : "the place alone");
        if (withCopy) {
            favouriteOf(copy, "Stationen"); // stored first: the store lists it before the place
        }
        const auto own = favouriteOf(station, "Stationen");
        signInEva();
        const auto favorites = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
            sharedContext(), DbFavorite::entityName(),
            kit::Predicate::equals(DbFavorite::Key::username, kEvaEmail));
        // Exactly one favourite is left, so when there was a copy it was removed.
        ASSERT_EQ(favorites.value_or(QList<kit::ManagedObjectPtr>()).size(), 1);
        EXPECT_TRUE(favorites->first() == own) << "the favourite made of the place is kept";
        // From the service the favourite takes the label and the zip code, while its type, subtype
        // and position stay as they were on the phone.
        EXPECT_EQ(own->label(), "Tåget");
        const auto address = own->address();
        EXPECT_EQ(address->zipcode(), 75320) << "what the service gave";
        EXPECT_EQ(address->type(), "institution");
        EXPECT_EQ(address->subType(), "station");
        EXPECT_EQ(address->latitude(), 59.8586);
        EXPECT_FALSE(sharedContext().hasChanges()) << "saved";
        // Removing the kept favourite leaves the next pass with no favourite at all.
        ORVAddressManager::removeFavorite(own, true);
    }
}

// A street and a place can share an id (the service's "Id" is the street's or the place's):
// as the upload writes both as a "road" of its name, the name keeps them apart, on a phone that
// holds both favourites and on one that reads them from the account for the first time.
TEST_F(UserRequests, AStreetAndAPlaceThatShareAnIdStayTwoFavourites) {
    // The street and the place share the id 42 and differ in name and type.
    const QJsonObject street{
        {"Id", 42}, {"StreetName", "Storgatan"}, {"StreetNumber", 0}, {"City", "Vallby"}, {"Type", "road"}};
    const QJsonObject place{{"Id", 42},         {"StreetName", "Slottet"}, {"StreetNumber", 0},
                            {"City", "Vallby"}, {"Type", "institution"},   {"SubType", "sight"}};
    // Writes an address as the upload does: a road with a scope and a label, and no subtype.
    const auto entry = [](const QJsonObject& address, const char* label) {
        QJsonObject written = address;
        written.insert("Scope", "favourite");
        written.insert("Type", "road");
        written.remove("SubType");
        written.insert("Label", label);
        return written;
    };
    // Gives label, street name and type for each favourite, sorted so the order the store returns
    // them in does not matter.
    const auto favourites = [] {
        QStringList named;
        for (const auto& favorite : ORVAddressManager::favoritesOf(kEvaEmail)) {
            named << favorite->label() + '|' + favorite->address()->streetName() + '|' +
                         favorite->address()->type();
        }
        named.sort();
        return named;
    };
    // Either entry may come first.
    for (const QJsonArray& list : {QJsonArray{entry(street, "Hem"), entry(place, "Jobb")},
                                   QJsonArray{entry(place, "Jobb"), entry(street, "Hem")}}) {
        for (const bool onThePhone : {true, false}) {
            SCOPED_TRACE(onThePhone ? "both favourites on the phone" : "a phone that holds neither");
            // Each pass starts with no favourites for kEvaEmail.
            for (const auto& favorite : ORVAddressManager::favoritesOf(kEvaEmail)) {
                ORVAddressManager::removeFavorite(favorite, true);
            }
            if (onThePhone) {
                // On the phone the two favourites are stored with their own types, the place as an
                // institution.
                for (const auto& [address, label] : {std::pair{street, "Hem"}, std::pair{place, "Jobb"}}) {
                    ORVAddressManager::addFavoriteAddress(
                        ORVAddressManager::dbAddressFromJSONDictionary(address, false), kEvaEmail, false)
                        ->setLabel(label);
                }
                ORVAddressManager::save();
            }
            service.users().account(kEvaEmail)->addressList = list;
            // Two readings show that the second reading neither duplicates nor merges the two
            // favourites.
            for (int reading = 1; reading <= 2; ++reading) {
                signInEva();
                // Worked through: the street reads as "Hem|Storgatan|road" either way; the place
                // keeps "institution" when it was already on the phone, and is "road" as received
                // when it was not.
                EXPECT_EQ(favourites(),
                          QStringList({"Hem|Storgatan|road",
                                       onThePhone ? "Jobb|Slottet|institution" : "Jobb|Slottet|road"}))
                    << "reading " << reading;
            }
        }
    }
}

// The service may hold a place twice (two uploads that each named it once): the two entries are
// one favourite, and an entry without a name does not take the name the other gave it.
TEST_F(UserRequests, TwoEntriesOfOnePlaceAreOneFavouriteThatKeepsItsName) {
    // Each entry is the same place with the same id and name, and only the label differs.
    const auto entry = [](const char* label) {
        return QJsonObject{{"Scope", "favourite"},
                           {"Type", "road"},
                           {"Label", label},
                           {"Id", 9101},
                           {"StreetName", "Centralstationen"},
                           {"StreetNumber", 0},
                           {"City", "Vallby"}};
    };
    // The named entry comes first in one list and last in the other, so the result cannot depend
    // on which entry is read last.
    for (const QJsonArray& list :
         {QJsonArray{entry("Tåget"), entry("")}, QJsonArray{entry(""), entry("Tåget")}}) {
        // Clears the user's favourites so each list is read on a phone that holds none.
        for (const auto& favorite : ORVAddressManager::favoritesOf(kEvaEmail)) {
            ORVAddressManager::removeFavorite(favorite, true);
        }
        service.users().account(kEvaEmail)->addressList = list;
        signInEva();
        const auto favorites = ORVAddressManager::favoritesOf(kEvaEmail);
        ASSERT_EQ(favorites.size(), 1);
        // One favourite, and it keeps the name even when the unnamed entry is read after it.
        EXPECT_EQ(favorites.first()->label(), "Tåget");
    }
}

TEST_F(UserRequests, TheUserBody) {
    ORVUser user;
    user.setUsername("eva@brisvane.se");
    user.setFirstName("Eva");
    user.setLastName("");
    user.setMobilePhoneNr("+46701234567");
    // With no favourites given and no payment id or password set, only the four fields are
    // written; an empty last name is still sent as "".
    EXPECT_EQ(ORVUserManager::JSONDictionaryWithUser(user, std::nullopt),
              (QJsonObject{{"Email", "eva@brisvane.se"},
                           {"FirstName", "Eva"},
                           {"LastName", ""},
                           {"MobilePhoneNumber", "+46701234567"}}));

    user.setDefaultPaymentId(32);
    // An empty favourites list, unlike none, writes an empty AddressList.
    QJsonObject withEmptyList = ORVUserManager::JSONDictionaryWithUser(user, ORVUserManager::Favorites());
    EXPECT_EQ(withEmptyList.value("AddressList"), QJsonArray());
    EXPECT_EQ(withEmptyList.value("DefaultPaymentId"), 32);

    // These objects are inserted but never saved; they only feed the serialization.
    auto address = sharedContext().insertNewObject<DbAddress>();
    address->setStreetId(71);
    address->setStreetName("Storgatan");
    address->setStreetNumber(12);
    address->setStreetLetter("B");
    address->setCity("Uppsala");
    auto favorite = sharedContext().insertNewObject<DbFavorite>();
    favorite->setAddress(address);
    favorite->setLabel("");
    auto bare = sharedContext().insertNewObject<DbFavorite>();
    bare->setAddress(sharedContext().insertNewObject<DbAddress>());
    bare->setLabel("Jobbet");
    // Favourites are written with lower-case keys for the address fields and the street id as
    // "Id". A favourite whose address is empty writes only the scope, the type, its label and an
    // Id of 0.
    EXPECT_EQ(
        ORVUserManager::JSONDictionaryWithUser(user, ORVUserManager::Favorites{favorite, bare})
            .value("AddressList"),
        (QJsonArray{QJsonObject{{"Scope", "favourite"},
                                {"Type", "road"},
                                {"Label", ""},
                                {"city", "Uppsala"},
                                {"Id", 71},
                                {"streetLetter", "B"},
                                {"streetName", "Storgatan"},
                                {"streetNumber", 12}},
                    QJsonObject{{"Scope", "favourite"}, {"Type", "road"}, {"Label", "Jobbet"}, {"Id", 0}}}));
}

TEST_F(UserRequests, AUserNameIsPercentEncodedInThePath) {
    // The account is made with the same credentials the request below uses, so the read succeeds.
    sim::UserAccount dotted;
    dotted.email = "a.b+c@x-y.se";
    dotted.password = "pw";
    service.users().addAccount(dotted);
    auto user = std::make_shared<ORVUser>();
    user->setUsername("a.b+c@x-y.se");
    user->setPassword("pw");
    Outcome outcome;
    // An empty broadcast identifier here means no broadcast identifier is given.
    manager().updateUserFromAPI(user, false, QString(), outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.successCalls, 1);
    // Qt writes the escapes of unreserved characters (".", "-") as the characters themselves,
    // which the service reads the same.
    EXPECT_TRUE(service.requests().last().target.startsWith("/user/a.b%2Bc%40x-y.se?"))
        << service.requests().last().target.constData();
}
