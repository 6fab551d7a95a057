/*
 * Checks that a refusal of the passenger's credentials signs users out, unwinds the main stack to
 * its root and shows one sign-out alert offering OK and sign in. Every test starts from an app
 * launched against a simulated booking service, with the first user already created. A refusal
 * comes from a posted ShouldDisplayLoginButtonNotification, from a helper built for a 401 response
 * with an invalidcredentials Warning header, or from a real failed GET passed to the connection
 * alert. The tests read the outcome from the user manager, the root's navigation stack and the
 * visible alert.
 */
#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/ORVUserSecrets.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVDrawerViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/ORVUserCredentialsInvalidHandler.h"
#include "sim/BookingService.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ForcedSignOutTest : public testing::Test {
protected:
    // The client is pointed at the service before the delegate launches, so requests made during
    // launch reach it. A zero from listen() is reported as a failure.
    ForcedSignOutTest() {
        EXPECT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        delegate = std::make_shared<AppDelegate>();
        kit::Application::sharedApplication().setDelegate(delegate);
        kit::Application::sharedApplication().launch();
        kit::Application::sharedApplication().becomeActive();
        // The current user appears without blocking, so the fixture polls for it. It then advances
        // one more second so follow-up work settles before the test starts.
        EXPECT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        testsupport::advance(1);
    }

    // Posts the notification the error pipeline uses for a refusal, with a default-built helper as
    // payload, so a sign-out can be triggered without any request.
    static void postRejection() {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification,
            QVariant::fromValue(ORVErrorMessageHelper()));
    }

    sim::BookingService service;
    std::shared_ptr<AppDelegate> delegate;
};

} // namespace

// Two refusals in a row must collapse into one sign-out. The anonymous user is removed, the pushed
// screen is popped and a single two-button sign-out alert is shown. After cancelling it, no second
// alert may remain.
TEST_F(ForcedSignOutTest, TwoRejectionsClearTheUsersReturnToTheRootAndShowOneAlert) {
    const auto root = delegate->rootViewController();
    root->rootNavigationController()->pushViewController(kit::makeShared<kit::ViewController>(), false);
    ASSERT_TRUE(ORVUserManager::sharedManager().getAnonymousUser());

    postRejection();
    postRejection();
    // Time is advanced only after both posts, so the two refusals are handled as one burst.
    testsupport::advance(1);

    EXPECT_EQ(ORVUserManager::sharedManager().getAnonymousUser(), nullptr);
    EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    ASSERT_TRUE(kit::AlertView::anyVisible());
    const auto alert = kit::AlertView::visibleAlert();
    EXPECT_EQ(alert->tag(), ORVUserCredentialsInvalidHandler::kSignOutAlertTag);
    EXPECT_EQ(alert->numberOfButtons(), 2);
    // Clicking the real cancel button closes the alert through its own handling, and the handler
    // must then report that it shows nothing.
    QTest::mouseClick(alert->buttonAtIndex(alert->cancelButtonIndex()), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_FALSE(kit::AlertView::anyVisible()) << "the second rejection showed no alert of its own";
    EXPECT_FALSE(delegate->userCredentialsInvalidHandler()->isShowingAlert());
}

TEST_F(ForcedSignOutTest, TheAlertShowsTheRejectionsTextsWithOkAndSignInAndTheSignedInUserIsGone) {
    ORVUser eva;
    eva.setUsername(QStringLiteral("eva.lind@brisvane.se"));
    eva.setFirstName(QStringLiteral("Eva"));
    ORVUserManager::sharedManager().persistUser(eva);
    ASSERT_NE(ORVUserManager::sharedManager().getAuthenticatedUser(), nullptr);

    // The rejection as the pipeline reports it: the helper posts it, with its own texts.
    const ORVErrorMessageHelper rejection = ORVErrorMessageHelper::errorMessageHelperForResponse(
        kit::HTTPURLResponse(QUrl(QStringLiteral("http://127.0.0.1/user")), 401,
                             {{QStringLiteral("Warning"), QStringLiteral("invalidcredentials")}}),
        std::nullopt);
    // Building the helper is this test's only trigger; advancing lets the sign-out it starts run.
    testsupport::advance(1);
    EXPECT_EQ(ORVUserManager::sharedManager().getAuthenticatedUser(), nullptr);
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // Rules out a pass in which both titles are empty.
    EXPECT_FALSE(rejection.title().isEmpty());
    EXPECT_EQ(alert->title(), rejection.title());
    EXPECT_EQ(alert->message(), rejection.message());
    ORVLocalization& texts = ORVLocalization::sharedLocalization();
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()),
              texts.getStringForKey(QStringLiteral("ok")));
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()),
              texts.getStringForKey(QStringLiteral("sign_in")));
}

TEST_F(ForcedSignOutTest, SignInClosesTheMenuOnTheWayToSignIn) {
    const auto root = delegate->rootViewController();
    postRejection();
    testsupport::advance(1);
    // The menu opens only once the alert is up, so its closing can come only from choosing sign
    // in.
    root->drawer()->openMenuWithAnimation(false);
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->buttonAtIndex(alert->firstOtherButtonIndex()), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(root->drawer()->menuOffset(), -root->drawer()->menuSize());
    const auto navigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->modalPresentationStyle(), kit::ViewController::ModalPresentationStyle::FullScreen);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    const auto signIn =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(navigation->viewControllers().front());
    ASSERT_NE(signIn, nullptr);
    EXPECT_FALSE(signIn->startAtRegister());
    EXPECT_TRUE(signIn->prefilledEmail().isEmpty());
}

// A signed-in passenger whose stored password is gone must be signed out at the first refused
// request and shown the sign-out alert.
TEST_F(ForcedSignOutTest, ASignedInPassengerWhosePasswordTheKeychainLostIsSignedOutAtTheFirstRefusal) {
    const QString email = QStringLiteral("eva@brisvane.se");
    sim::UserAccount eva;
    eva.email = email;
    eva.password = QStringLiteral("hemligt");
    service.users().addAccount(eva);
    bool signedIn = false;
    // The failure callback does nothing, so the only thing to wait on is the success flag.
    ORVUserManager::sharedManager().authenticateUserWithUsername(
        email, eva.password, QString(), [&](const std::shared_ptr<ORVUser>&) { signedIn = true; },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {}, QString());
    ASSERT_TRUE(testsupport::waitFor([&] { return signedIn; }));

    // The keychain loses her password; her archive stays.
    ORVUserSecrets::removeSecretsOfUsername(email, QString());
    // Removing the secrets alone does not sign out: after changedEnvironment the manager still
    // reports a login. Any later sign-out can therefore only come from the refused request.
    ORVUserManager::sharedManager().changedEnvironment();
    ASSERT_TRUE(ORVUserManager::sharedManager().isLoggedIn());

    bool failed = false;
    OrvantaAPIClient::sharedClient().GET(
        "user/" + email, QJsonValue(), nullptr,
        [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            failed = true;
            // The response and error go to the connection alert helper, which is the route
            // expected to recognise the refusal and start the sign-out.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return failed; }));
    testsupport::advance(1);

    // With no password left, the recorded request must carry no pw parameter.
    EXPECT_FALSE(service.lastRequest("GET", "user/" + email)->query.contains("pw"));
    EXPECT_EQ(ORVUserManager::sharedManager().getAuthenticatedUser(), nullptr);
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), ORVUserCredentialsInvalidHandler::kSignOutAlertTag);
}
