// The social sign-in service against the stand-in: the token exchange, the profile of an unknown
// social account, the binding, and the two providers' stand-ins.
#include "account/signin/SignInTesting.h"

#include "account/ORVFacebookSignInManager.h"
#include "account/ORVGoogleSignInManager.h"
#include "core/ORVSignInController.h"
#include "sim/SocialLogin.h"

#include "kit/services/social/FacebookLogin.h"
#include "kit/services/social/GoogleSignIn.h"

#include "kit/ui/controls/Button.h"

#include <QJsonObject>
#include <QTest>

namespace {

using kit::SocialSignInChoice;

// The user name the service signs the known passenger in as. Tests compare the current user
// against it.
const QString kKnownEmail = QStringLiteral("astrid.lind@brisvane.invalid");

class SocialSignInTest : public SignInTest {
protected:
    // Each call builds a fresh manager that reports to the fixture's recording delegate and shows
    // its overlay on the root view, which settle watches.
    std::shared_ptr<ORVFacebookSignInManager> facebook() {
        return ORVFacebookSignInManager::facebookSignInManagerWithDelegate(delegate, root->view());
    }
    std::shared_ptr<ORVGoogleSignInManager> google() {
        return ORVGoogleSignInManager::googleSignInManagerWithDelegate(delegate, root->view());
    }
    // Advances virtual time in 0.05-second steps until the root view has no progress overlay, then
    // runs one more second so alerts and dismissals finish. The waitFor result is not checked, so
    // each test depends on its own expectations afterwards.
    void settle() {
        // Replies arrive on the event loop, the providers answer in virtual time: run both.
        testsupport::waitFor([this] {
            testsupport::advance(0.05);
            return kit::ProgressHUD::HUDForView(root->view()) == nullptr;
        });
        testsupport::advance(1);
    }
    // Compares the raw header bytes exactly, so letter case in the value counts.
    static bool hasHeader(const sim::Request& request, const char* name, const char* value) {
        return request.header(name) == QByteArray(value);
    }

    // Shared by every manager a test creates, so its counts add up across all sign-ins within one
    // test.
    std::shared_ptr<RecordingSocialDelegate> delegate = std::make_shared<RecordingSocialDelegate>();
};

// The known passenger's token goes to POST sociallogin in the AccessToken header, with
// ConnectionType Facebook and an empty body. It signs the user in with an empty stored password
// and a login token kept.
TEST_F(SocialSignInTest, AKnownFacebookPassengerIsSignedInByTokenWithoutAPassword) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();

    // value(0) is the permission list of the first login request, or an empty list if none was
    // made. A missing request therefore fails the comparison instead of crashing.
    EXPECT_EQ(kit::FacebookLogin::sharedInstance().requestedPermissions().value(0), QStringList{"email"});
    const auto exchange = service.lastRequest("POST", "sociallogin");
    ASSERT_TRUE(exchange.has_value());
    EXPECT_TRUE(hasHeader(*exchange, "AccessToken", "facebook-known-passenger"));
    EXPECT_TRUE(hasHeader(*exchange, "ConnectionType", "Facebook"));
    EXPECT_TRUE(exchange->body.isEmpty());
    EXPECT_FALSE(exchange->target.contains("facebook-known-passenger"))
        << "the token travels only in headers";
    EXPECT_EQ(delegate->successes, 1);
    EXPECT_EQ(currentUserName(), kKnownEmail);
    const auto user = ORVUserManager::sharedManager().currentUser();
    EXPECT_TRUE(user->password().isEmpty()) << "the anonymous password is not the social account's";
    EXPECT_FALSE(user->loginToken().isEmpty());
    EXPECT_TRUE(screenNames().contains("Loggade in med Facebook"));
}

TEST_F(SocialSignInTest, NotConnectedInAnyLetterCaseFetchesTheProfile) {
    // A 400 reply whose Warning header says notconnected, in any letter case, leads to the profile
    // fetch and the delegate's form instead of an alert. Each round clears the recorded profiles
    // and managers, so the size check counts only that round.
    for (const QByteArray warning : {"notconnected", "NotConnected", "NOTCONNECTED"}) {
        SCOPED_TRACE(warning.toStdString());
        delegate->profiles.clear();
        delegate->managers.clear();
        service.script("POST", "sociallogin", sim::Reply::empty(400).withHeader("Warning", warning));
        kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
        const auto manager = facebook();
        manager->signInWithSocialNetwork();
        settle();
        ASSERT_EQ(delegate->profiles.size(), 1u);
        EXPECT_EQ(delegate->profiles[0]->firstName(), "Nils");
        EXPECT_EQ(delegate->profiles[0]->socialNetworkName(), "Facebook");
        EXPECT_FALSE(delegate->profiles[0]->emailCollision());
        // The delegate receives the very manager that ran the sign-in, so the form can finish the
        // binding through it.
        EXPECT_EQ(delegate->managers[0], manager);
        EXPECT_FALSE(kit::AlertView::anyVisible());
    }
}

// TakenEmail gives a profile that is flagged as a collision and carries the e-mail already in use.
TEST_F(SocialSignInTest, ATakenEmailIsReportedAsACollision) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::TakenEmail);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    ASSERT_EQ(delegate->profiles.size(), 1u);
    EXPECT_TRUE(delegate->profiles[0]->emailCollision());
    EXPECT_EQ(delegate->profiles[0]->email(), "eva.holm@brisvane.invalid");
}

// When the profile fetch answers with a JSON array, the form still opens with an empty first name.
// The network name comes from the call, not from the reply.
TEST_F(SocialSignInTest, AProfileThatIsNotAnObjectStillOpensTheForm) {
    service.script("POST", "sociallogin", sim::Reply::empty(400).withHeader("Warning", "notconnected"));
    service.script("GET", "socialconnect", sim::Reply::json(QJsonArray{1, 2}));
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    ASSERT_EQ(delegate->profiles.size(), 1u);
    EXPECT_TRUE(delegate->profiles[0]->firstName().isEmpty());
    EXPECT_EQ(delegate->profiles[0]->socialNetworkName(), "Facebook");
    EXPECT_FALSE(delegate->profiles[0]->emailCollision());
}

// Each JSON text is wrapped in brackets and read back as the first array element, so objects,
// arrays and bare strings all reach the reader as values. Fields of the wrong type read as empty.
// A "true" string counts as a collision, while 0 does not. Non-objects give all defaults.
TEST(SocialNetworkUserInfo, ReadsTheProfileLeniently) {
    struct Case {
        const char* json;
        QString firstName;
        QString email;
        bool collision;
    } cases[] = {
        {R"({"FirstName":"Ann","Email":"a@b.se","EmailCollision":true})", "Ann", "a@b.se", true},
        {R"({"FirstName":"Ann"})", "Ann", "", false},
        {R"({"FirstName":7,"Email":null,"EmailCollision":"true"})", "", "", true},
        {R"({"EmailCollision":0})", "", "", false},
        {R"([1,2])", "", "", false},
        {R"("text")", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + c.json + "]");
        const auto info = ORVSocialNetworkUserInfo::socialNetworkUserInfoWithDictionary(
            document.array().at(0), "Google plus");
        EXPECT_EQ(info->firstName(), c.firstName);
        EXPECT_EQ(info->email(), c.email);
        EXPECT_EQ(info->emailCollision(), c.collision);
        // The network name passed in is kept as given, whatever the JSON holds.
        EXPECT_EQ(info->socialNetworkName(), "Google plus");
    }
}

// A cancelled and a failed Facebook login both show the same connect error, leave no token and
// send no exchange. Closing the alert at the end lets the second round read its own alert.
TEST_F(SocialSignInTest, AFailedOrCancelledFacebookLoginShowsItsAlert) {
    for (const SocialSignInChoice choice : {SocialSignInChoice::Cancel, SocialSignInChoice::Failure}) {
        kit::FacebookLogin::sharedInstance().scriptLogin(choice);
        const auto manager = facebook();
        manager->signInWithSocialNetwork();
        settle();
        EXPECT_EQ(alertMessage(), ORVAccountTexts::text("facebook_connect_error"));
        EXPECT_FALSE(manager->hasAccessToken());
        EXPECT_EQ(requestCount("POST", "sociallogin"), 0);
        closeAlerts();
    }
}

// Any other failed exchange shows the message text of the service's reply, here "Try later".
TEST_F(SocialSignInTest, AnotherFailureOfTheExchangeShowsTheServiceMessage) {
    service.script("POST", "sociallogin", sim::Reply::message(400, "Try later"));
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    EXPECT_EQ(alertMessage(), "Try later");
    EXPECT_EQ(delegate->successes, 0);
}

// The exchange succeeds, but the user fetch is refused with 401. The result is the login-failed
// title and message, and no success.
TEST_F(SocialSignInTest, ARefusedTokenSignInShowsThePlainAlert) {
    service.script("GET", "user/<name>", sim::Reply::empty(401));
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), ORVAccountTexts::text("login_login_failed_title"));
    EXPECT_EQ(alert->message(), ORVAccountTexts::text("login_login_failed_message"));
    EXPECT_EQ(delegate->successes, 0);
}

// An exchange reply with a user name but no login token ends the sign-in silently: no success, no
// alert and no user fetch for that name.
TEST_F(SocialSignInTest, AReplyWithoutLoginTokenSignsNobodyIn) {
    service.script("POST", "sociallogin", sim::Reply::json(QJsonObject{{"Username", kKnownEmail}}));
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    EXPECT_EQ(delegate->successes, 0);
    EXPECT_FALSE(kit::AlertView::anyVisible());
    EXPECT_TRUE(service.requests("GET", "user/" + kKnownEmail).isEmpty());
}

// A second sign-in on the same manager uses the same sign-in controller, compared by pointer. It
// succeeds again with the newly scripted token, so the delegate counts two successes.
TEST_F(SocialSignInTest, ASecondTouchReusesTheSignInControllerAndANewLoginReplacesTheToken) {
    const auto manager = facebook();
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    manager->signInWithSocialNetwork();
    settle();
    const auto controller = manager->signInController();
    ASSERT_NE(controller, nullptr);
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    manager->signInWithSocialNetwork();
    settle();
    EXPECT_EQ(manager->signInController(), controller);
    EXPECT_EQ(delegate->successes, 2);
}

// First a new passenger's profile arrives, and then that passenger registers with the service.
// Binding afterwards runs a second sociallogin exchange and a sign-in.
TEST_F(SocialSignInTest, BindingSignsInAgainWithTheAnalyticsInOrder) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    ASSERT_EQ(delegate->profiles.size(), 1u);
    // A registered passenger now binds the social account.
    auto user = std::make_shared<ORVUser>();
    user->setUsername("nils@brisvane.invalid");
    user->setPassword("secret12");
    user->setFirstName("Nils");
    user->setLastName("Berg");
    bool registered = false;
    ORVUserManager::sharedManager().registerNewUser(
        user, [&](const std::shared_ptr<ORVUser>&) { registered = true; },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
    ASSERT_TRUE(testsupport::waitFor([&] { return registered; }));

    QStringList namesAtSecondExchange;
    int exchanges = 0;
    // The connection is made only after the first exchange, so the counter's first hit is the
    // second exchange overall. The names read at that moment must already hold the registration
    // event but not yet the sign-in event, which appears only afterwards.
    QObject::connect(&service, &sim::BookingService::requestReceived, &service,
                     [&](const sim::Request& request) {
                         // The path check comes first, so only sociallogin requests increment the
                         // counter.
                         if (request.path == "sociallogin" && ++exchanges == 1) {
                             namesAtSecondExchange = screenNames();
                         }
                     });
    int successes = 0;
    // The failure callback is empty. The success is counted once here and once by the delegate.
    manager->bindCurrentUserToSocialNetworkSuccess([&] { ++successes; }, {});
    ASSERT_TRUE(testsupport::waitFor([&] { return delegate->successes == 1; }));
    settle();
    EXPECT_TRUE(namesAtSecondExchange.contains("Registrerade med Facebook"));
    EXPECT_FALSE(namesAtSecondExchange.contains("Loggade in med Facebook"));
    EXPECT_TRUE(screenNames().contains("Loggade in med Facebook"));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(delegate->successes, 1);
    EXPECT_EQ(currentUserName(), "nils@brisvane.invalid");
}

// The bind's connect reply is an empty object, and its sociallogin reply has no token, so the
// failure callback runs once. That callback shows the connection alert itself, which reads the
// "error_other_message" text. The manager's overlay is gone afterwards.
TEST_F(SocialSignInTest, ABindingWhoseExchangeGivesNoTokenFails) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
    const auto manager = facebook();
    manager->signInWithSocialNetwork();
    settle();
    service.script("POST", "socialconnect", sim::Reply::json(QJsonObject{}));
    service.script("POST", "sociallogin", sim::Reply::json(QJsonObject{{"Username", "x@y.se"}}));
    int successes = 0;
    int failures = 0;
    manager->bindCurrentUserToSocialNetworkSuccess(
        [&] { ++successes; },
        [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            ++failures;
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return failures == 1; }));
    settle();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(alertMessage(), ORVAccountTexts::text("error_other_message"));
    EXPECT_EQ(manager->progressHUD(), nullptr);
}

// Starting the sign-in configures the Google client ID and the basic-profile fetch. It marks a
// sign-in as pending until the result has been handled.
TEST_F(SocialSignInTest, GoogleIsConfiguredAndSignsIn) {
    kit::GoogleSignIn::sharedInstance().scriptSignIn(SocialSignInChoice::KnownPassenger);
    const auto manager = google();
    manager->signInWithSocialNetwork();
    EXPECT_TRUE(manager->hasSignInPending());
    EXPECT_EQ(kit::GoogleSignIn::sharedInstance().clientID(), "brisvane-signin.apps.invalid");
    EXPECT_TRUE(kit::GoogleSignIn::sharedInstance().shouldFetchBasicProfile());
    settle();
    EXPECT_FALSE(manager->hasSignInPending());
    EXPECT_TRUE(hasHeader(*service.lastRequest("POST", "sociallogin"), "ConnectionType", "Google"));
    EXPECT_EQ(delegate->successes, 1);
    EXPECT_TRUE(screenNames().contains("Loggade in med Google"));
}

// A Google failure shows its connect error and clears the pending flag.
TEST_F(SocialSignInTest, GoogleErrorShowsItsAlert) {
    kit::GoogleSignIn::sharedInstance().scriptSignIn(SocialSignInChoice::Failure);
    const auto manager = google();
    manager->signInWithSocialNetwork();
    settle();
    EXPECT_EQ(alertMessage(), ORVAccountTexts::text("google_connect_error"));
    EXPECT_FALSE(manager->hasSignInPending());
}

// Each round scripts when the Google result arrives after the app becomes active again, then
// checks at 1.5 seconds. With no result (the -1 case, scripted at 100 seconds), the overlay is
// gone after one second. With a result at 0.5 seconds, the held exchange keeps the overlay.
TEST_F(SocialSignInTest, TheOverlayGoesOneSecondAfterComingBackUnlessTheResultComesFirst) {
    struct Case {
        double resultAfterActivation; // < 0: no result
        bool overlayAtOneAndAHalfSeconds;
    } cases[] = {{-1, false}, {0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultAfterActivation);
        // The result is held (a network exchange then keeps the overlay).
        service.script("POST", "sociallogin", sim::Reply::hold());
        if (c.resultAfterActivation >= 0) {
            kit::GoogleSignIn::sharedInstance().scriptSignIn(SocialSignInChoice::KnownPassenger,
                                                             c.resultAfterActivation);
        } else {
            kit::GoogleSignIn::sharedInstance().scriptSignIn(SocialSignInChoice::KnownPassenger, 100);
        }
        const auto manager = google();
        manager->signInWithSocialNetwork();
        application().resignActive();
        application().becomeActive();
        testsupport::advance(1.5);
        EXPECT_EQ(manager->progressHUD() != nullptr, c.overlayAtOneAndAHalfSeconds);
        // Clearing the scripts, hiding the overlay and running 200 virtual seconds lets the
        // 100-second result fire before the next round starts.
        service.clearScripts();
        kit::ProgressHUD::hideHUDForView(root->view(), false);
        testsupport::advance(200);
    }
}

// Without a scripted answer, the Google sheet stays open. It is shown through the delegate.
// Choosing the known passenger dismisses it through the delegate and signs in once.
TEST_F(SocialSignInTest, TheGoogleSheetIsPresentedAndDismissedThroughTheDelegate) {
    const auto manager = google();
    manager->signInWithSocialNetwork();
    testsupport::advance(0.1);
    ASSERT_EQ(delegate->presented.size(), 1u);
    auto* sheet = kit::GoogleSignIn::sharedInstance().openSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->choose(SocialSignInChoice::KnownPassenger);
    settle();
    EXPECT_EQ(delegate->dismissals, 1);
    EXPECT_EQ(delegate->successes, 1);
}

// Drives the Facebook login directly. The sheet opens on top without answering. Its button for
// each choice is named "choice" followed by the choice's integer value. Clicking that button
// closes the sheet before the single answer arrives.
TEST_F(SocialSignInTest, TheFacebookSheetOffersTheIdentitiesACancelAndAFailure) {
    struct Case {
        SocialSignInChoice choice;
        QString token;
        bool cancelled;
        bool failed;
    } cases[] = {
        {SocialSignInChoice::KnownPassenger, "facebook-known-passenger", false, false},
        {SocialSignInChoice::NewPassenger, "facebook-new-passenger", false, false},
        {SocialSignInChoice::TakenEmail, "facebook-taken-email", false, false},
        {SocialSignInChoice::Cancel, QString(), true, false},
        {SocialSignInChoice::Failure, QString(), false, true},
    };
    kit::FacebookLogin& login = kit::FacebookLogin::sharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        int answers = 0;
        std::optional<kit::FacebookLoginResult> result;
        std::optional<kit::Error> error;
        QObject context;
        login.logInWithReadPermissions({"email"}, &context, [&](const auto& r, const auto& e) {
            ++answers;
            result = r;
            error = e;
        });
        testsupport::advance(1);
        kit::SocialSignInSheet* sheet = login.openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(topMost().get(), sheet) << "the sheet covers the top-most screen";
        EXPECT_EQ(answers, 0) << "nothing is answered before the passenger picks";
        auto* button = sheet->view()->findChild<kit::Button*>(
            QStringLiteral("choice%1").arg(static_cast<int>(c.choice)));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::advance(1);
        EXPECT_EQ(login.openSheet(), nullptr);
        EXPECT_EQ(topMost(), root) << "the sheet is gone before the answer";
        ASSERT_EQ(answers, 1);
        // A failure answers with an error and no result. A cancel answers with a result marked
        // cancelled and an empty token. Each identity answers with its own token.
        EXPECT_EQ(error.has_value(), c.failed);
        EXPECT_EQ(result.has_value(), !c.failed);
        if (result) {
            EXPECT_EQ(result->tokenString, c.token);
            EXPECT_EQ(result->isCancelled, c.cancelled);
        }
    }
}

} // namespace
