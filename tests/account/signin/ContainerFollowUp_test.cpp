// What the sign-in and registration screen does once an account was reached: the prepared
// payment method, the payment-added page and the success card.
#include "account/signin/SignInTesting.h"

#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVLocalization.h"
#include "core/ORVSignOutController.h"
#include "core/OrvantaAPIClient.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVPaymentMethodAddedViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/SharedObject.h"

#include "kit/ui/controls/View.h"
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Looks up a localized string by key, so that expected titles and alerts follow the translations.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// A payment screen waiting for the account; it may handle a failed save itself.
class WaitingPaymentScreen : public ORVCrudPaymentMethodViewDelegate {
public:
    // Every callback appends to log, so a test can compare the order of calls, for example
    // "userChanged" before "registered".
    void didRegisterNewPaymentMethod() override { log << "registered"; }
    void didChangeUser() override { log << "userChanged"; }
    // When this answers false, the tests expect the container to show an alert instead of calling
    // the failure callback.
    bool respondsToUserDidRegisterButPaymentMethodFailed() const override { return handlesFailure; }
    void userDidRegisterButPaymentMethodFailedWithResponse(const kit::HTTPURLResponse& response,
                                                           const std::optional<kit::Error>& error,
                                                           bool didSignIn) override {
        // didSignIn tells whether the account was reached by signing in or by registering.
        log << (didSignIn ? "failed after sign-in" : "failed after registration");
        // Keeps the status, the Warning header and the error, so a test can check exactly what the
        // container passed on.
        failedStatus = response.statusCode();
        failedWarning = response.valueForHTTPHeaderField("Warning");
        failedError = error;
    }
    QStringList log;
    bool handlesFailure = false;
    int failedStatus = 0;
    QString failedWarning;
    std::optional<kit::Error> failedError;
};

class ContainerFollowUpTest : public SignInTest {
protected:
    // Counts every signed-in-or-out notification. The count shows whether the container itself
    // announced the account, or left that to the added page or the delegate.
    void SetUp() override {
        kit::NotificationCenter::defaultCenter().addObserver(
            &observer, ORVSignOutController::UserSignedInOrOutNotification,
            [this](const kit::Notification&) { ++signedInOrOut; });
    }

    // With a token, opens the flow that saves a prepared payment method once an account is reached
    // and reports to screen. Without one, opens the plain flow. addedPage asks for the
    // payment-added page instead of the success card. One second of virtual time lets the
    // presentation finish.
    std::shared_ptr<ORVSignInOrRegisterViewController> open(std::optional<ORVPaymentToken> token,
                                                            bool startAtRegister, bool addedPage = false) {
        navigation = token ? ORVSignInOrRegisterViewController::
                                 signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
                                     *token, true, screen, "broadcast", startAtRegister, addedPage)
                           : ORVSignInOrRegisterViewController::
                                 viewControllerWrappedInNavigationControllerStartAtRegister(startAtRegister);
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
    }

    // Tests use kind 0 for a card, which is saved with Type "creditcard"; the e-mail only matters
    // where a test checks the prefilled field.
    static ORVPaymentToken token(unsigned kind, const QString& email = {}) {
        ORVPaymentToken made;
        made.setTokenId("tok-1");
        made.setType(kind);
        made.setEmail(email);
        return made;
    }

    static void registerKarin(ORVSignInOrRegisterViewController& container,
                              const QString& email = "karin.ek@example.se",
                              const QString& phone = "0705556677") {
        // An assertion here returns only from this helper. The calling test goes on and then fails
        // on its wait.
        const auto page = container.registerViewController();
        ASSERT_NE(page, nullptr);
        page->emailTextField()->setText(email);
        page->passwordTextField()->setText("karin123");
        page->nameTextField()->setText("Karin Ek");
        page->phoneTextField()->setText(phone);
        page->didTouchRegisterNewUserButton(nullptr);
    }

    // Eva is added to the simulated service's accounts first, so that her sign-in is found.
    void signInEva(ORVSignInOrRegisterViewController& container) {
        sim::UserAccount eva;
        eva.email = "eva.lind@brisvane.se";
        eva.password = "sommar2024";
        eva.firstName = "Eva";
        eva.lastName = "Lind";
        service.users().addAccount(eva);
        const auto page = container.signInViewController();
        ASSERT_NE(page, nullptr);
        page->emailTextField()->setText(eva.email);
        page->passwordTextField()->setText(eva.password);
        page->authenticate(nullptr);
    }

    /// Advances virtual time in small steps until `condition` holds.
    static bool advanceUntil(const std::function<bool()>& condition) {
        // Every poll moves virtual time by 0.05 s, so timers and replies happen in order between
        // checks of the condition.
        return testsupport::waitFor([&] {
            testsupport::advance(0.05);
            return condition();
        });
    }

    // The flow counts as closed once root is back on top.
    bool closed() const { return topMost() == root; }

    // Handed to the container as the payment delegate whenever a token is given.
    std::shared_ptr<WaitingPaymentScreen> screen = std::make_shared<WaitingPaymentScreen>();
    std::shared_ptr<ORVNavigationViewController> navigation;
    int signedInOrOut = 0;
    // A plain object whose address identifies the observation in the notification centre.
    QObject observer;
};

} // namespace

TEST_F(ContainerFollowUpTest, TheSuccessCardClosesTheFlowTwoSecondsAfterItHasRisenOnce) {
    const auto container = open(std::nullopt, true);
    registerKarin(*container);
    ASSERT_TRUE(advanceUntil([&] { return container->successContainerView()->isVisible(); }));
    EXPECT_EQ(signedInOrOut, 1) << "posted as the card rises";
    EXPECT_FALSE(container->didSignIn());

    // 2.4 s after the card became visible the flow must still be open.
    testsupport::advance(2.4);
    EXPECT_FALSE(closed()) << "not before 2.55 s";
    // Time now passes 2.7 s, beyond the 2.55 s bound. The extra second lets the dismissal finish.
    testsupport::advance(0.3);
    testsupport::advance(1);
    EXPECT_TRUE(closed());
    // Closing does not post the notification a second time.
    EXPECT_EQ(signedInOrOut, 1);
}

TEST_F(ContainerFollowUpTest, ATapOnTheCardClosesAtOnceAndTheTimerNeverFires) {
    const auto container = open(std::nullopt, false);
    signInEva(*container);
    ASSERT_TRUE(advanceUntil([&] { return container->successContainerView()->isVisible(); }));
    EXPECT_TRUE(container->didSignIn());
    testsupport::advance(1);
    container->closeView(); // what a tap on the card runs
    testsupport::advance(1);
    EXPECT_TRUE(closed());
    // Something presented afresh is not closed by a left-over timer.
    const auto again = open(std::nullopt, false);
    // Three seconds is longer than the card's delay, so a timer left over from the tapped card
    // would close this new flow.
    testsupport::advance(3);
    EXPECT_FALSE(closed());
}

TEST_F(ContainerFollowUpTest, APreparedCardIsSavedAndTheAddedPageTakesTheCardsPlace) {
    // The service answers the save with an Id, the ordinary successful reply.
    service.script("POST", "paymentmethod", sim::Reply::json(QJsonObject{{"Id", 77}}));
    const auto container = open(token(0), true, true);
    registerKarin(*container);
    ASSERT_TRUE(advanceUntil([&] {
        return std::dynamic_pointer_cast<ORVPaymentMethodAddedViewController>(
                   navigation->topViewController()) != nullptr;
    }));
    testsupport::advance(1);
    // The delegate learns of the user change before the new payment method.
    EXPECT_EQ(screen->log, (QStringList{"userChanged", "registered"}));
    const QJsonObject body = service.lastRequest("POST", "paymentmethod")->jsonObject();
    // A kind 0 token is saved as a credit card and made the default method.
    EXPECT_EQ(body.value("Type").toString(), "creditcard");
    EXPECT_TRUE(body.value("IsDefault").toBool());
    // With the added page the success card stays hidden and the container posts no signed-in
    // notification.
    EXPECT_FALSE(container->successContainerView()->isVisible());
    EXPECT_EQ(signedInOrOut, 0) << "the added page, not the card";
}

TEST_F(ContainerFollowUpTest, AFailedSaveIsToldToADelegateThatHandlesItWithTheAnswer) {
    screen->handlesFailure = true;
    // A 400 reply whose Warning header names the refused code.
    service.script("POST", "paymentmethod",
                   sim::Reply::message(400, "Kortet nekades").withHeader("Warning", "paymentinvalidcvvcode"));
    const auto container = open(token(1, "karin@example.se"), true);
    registerKarin(*container);
    // Waits for both callbacks and for the flow to close, in whichever order they come.
    ASSERT_TRUE(advanceUntil([&] { return screen->log.size() == 2 && closed(); }));
    EXPECT_EQ(screen->log, (QStringList{"userChanged", "failed after registration"}));
    EXPECT_EQ(screen->failedStatus, 400);
    EXPECT_EQ(screen->failedWarning, "paymentinvalidcvvcode");
    ASSERT_TRUE(screen->failedError.has_value());
    // The error names the step that failed, "change", under FailedStepKey.
    EXPECT_EQ(screen->failedError->userInfo.value(OrvantaAPIClient::FailedStepKey).toString(), "change");
    // A delegate that handles the failure means no alert is shown.
    EXPECT_EQ(alertMessage(), "");
}

TEST_F(ContainerFollowUpTest, AnAddCardScreenNamedAsDelegateAnswersARefusedCodeItself) {
    const auto addCard = kit::makeShared<ORVCrudCreditCardViewController>();
    // Loading the view creates the CVV field, so it can be filled before the flow starts.
    addCard->view();
    ASSERT_NE(addCard->cardCvvField(), nullptr);
    addCard->cardCvvField()->setText("123");
    service.script("POST", "paymentmethod",
                   sim::Reply::message(400, "Kortet nekades").withHeader("Warning", "paymentinvalidcvvcode"));
    // The add-card screen itself is named as the delegate, without the added page.
    navigation = ORVSignInOrRegisterViewController::
        signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(token(0), true, addCard,
                                                                                    "broadcast", true, false);
    root->presentViewController(navigation, false);
    testsupport::advance(1);
    const auto container =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(navigation->viewControllers().front());
    registerKarin(*container);
    ASSERT_TRUE(advanceUntil([&] { return closed(); }));
    // The passenger is still told that registration itself succeeded.
    EXPECT_EQ(alertMessage(), text("but_did_successfully_register"));
    EXPECT_EQ(addCard->cardCvvField()->text(), "") << "the refused code is cleared for a new one";
    EXPECT_EQ(signedInOrOut, 0) << "the screen answered; the container did not";
}

TEST_F(ContainerFollowUpTest, AFailedSaveWithNobodyToHandleItIsToldByAnAlert) {
    // A 500 reply, with the default screen whose handlesFailure stays false.
    service.script("POST", "paymentmethod", sim::Reply::message(500, "down"));
    const auto container = open(token(0), true);
    registerKarin(*container);
    ASSERT_TRUE(advanceUntil([&] { return !alertMessage().isEmpty(); }));
    EXPECT_EQ(alertMessage(), text("but_did_successfully_register"));
    // Only the user change reaches the delegate; the failure goes to the alert.
    EXPECT_EQ(screen->log, QStringList{"userChanged"});
    EXPECT_EQ(signedInOrOut, 1) << "the menu learns of the account";
    // Dismissing the alert lets the flow close.
    closeAlerts();
    ASSERT_TRUE(advanceUntil([&] { return closed(); }));
}

TEST_F(ContainerFollowUpTest, AWalletTokensEmailIsPrefilledOnlyWhenItLooksLikeOne) {
    struct Case {
        const char* email;
        const char* shown;
    };
    // "a@" and "karin.example.se" are not shown; "k@e", with text on both sides of the @, is
    // prefilled.
    const Case cases[] = {{"a@", ""}, {"karin.example.se", ""}, {"k@e", "k@e"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        const auto container = open(token(1, c.email), true);
        EXPECT_EQ(container->registerViewController()->emailTextField()->text(), c.shown);
        // Dismissed so that each case opens a fresh flow.
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(ContainerFollowUpTest, AFailedSaveAfterASignInTellsTheDelegateItWasASignIn) {
    screen->handlesFailure = true;
    service.script("POST", "paymentmethod", sim::Reply::message(500, "down"));
    // Starts at the sign-in page, so the account comes from Eva's sign-in.
    const auto container = open(token(0), false);
    signInEva(*container);
    ASSERT_TRUE(advanceUntil([&] { return screen->log.size() == 2 && closed(); }));
    EXPECT_EQ(screen->log, (QStringList{"userChanged", "failed after sign-in"}));
    EXPECT_TRUE(container->didSignIn());
}

TEST_F(ContainerFollowUpTest, ASaveReplyWithoutAnIdOrNotAnObjectStillCountsAsSaved) {
    struct Case {
        const char* name;
        sim::Reply reply;
        bool signIn;
    };
    // An object without an Id, and a JSON array. The array case goes through sign-in and the other
    // through registration.
    const Case cases[] = {
        {"no id", sim::Reply::json(QJsonObject{{"Name", "Visa"}}), false},
        {"a list", sim::Reply::json(QJsonArray{77}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log lives on the shared screen, so it is emptied for each case.
        screen->log.clear();
        service.script("POST", "paymentmethod", c.reply);
        // startAtRegister is the opposite of signIn, so each case starts on the page it then uses.
        const auto container = open(token(0), !c.signIn, true);
        if (c.signIn) {
            signInEva(*container);
        } else {
            registerKarin(*container);
        }
        ASSERT_TRUE(advanceUntil([&] {
            return std::dynamic_pointer_cast<ORVPaymentMethodAddedViewController>(
                       navigation->topViewController()) != nullptr;
        }));
        EXPECT_EQ(screen->log, (QStringList{"userChanged", "registered"}));
        EXPECT_EQ(alertMessage(), "");
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(ContainerFollowUpTest, ASignInSendsThePassengersOlderPreferencesOnceARegistrationDoesNot) {
    // Stores older preferences under "OV-USR-SETTINGS-" followed by the username, as JSON with a
    // class tag and the eco-friendly flag.
    const auto storeOlderPreferences = [](const QString& username) {
        kit::UserDefaults::standardUserDefaults().setData(
            QJsonDocument(QJsonObject{{"$class", "OVUserSettings"}, {"wantEcoFriendlyCab", true}}).toJson(),
            "OV-USR-SETTINGS-" + username);
    };
    // Counts the PUT requests to a user path whose body carries EnvironmentallyFriendlyCar "true".
    // Each comparison adds 0 or 1.
    const auto preferenceUpdates = [this] {
        int updates = 0;
        for (const sim::Request& request : service.requests()) {
            updates += request.method == "PUT" && request.path.startsWith("user/") &&
                       request.jsonObject().value("EnvironmentallyFriendlyCar") == "true";
        }
        return updates;
    };
    // Karin is given stored preferences too, to show that a registration leaves them unsent.
    storeOlderPreferences("karin.ek@example.se");
    auto container = open(std::nullopt, true);
    registerKarin(*container);
    ASSERT_TRUE(advanceUntil([&] { return container->successContainerView()->isVisible(); }));
    // Waits until the API client has no operations left, so any preference update would already be
    // recorded.
    const auto idle = [] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); };
    ASSERT_TRUE(testsupport::waitFor(idle));
    EXPECT_EQ(preferenceUpdates(), 0) << "a new account has no older preferences";

    closeAlerts();
    root->dismissViewController(false);
    testsupport::advance(1);
    storeOlderPreferences("eva.lind@brisvane.se");
    // The count runs over every request so far. A result of 1 therefore means Eva's sign-in sent
    // exactly one update and the registration none.
    container = open(std::nullopt, false);
    signInEva(*container);
    ASSERT_TRUE(advanceUntil([&] { return container->successContainerView()->isVisible(); }));
    ASSERT_TRUE(testsupport::waitFor(idle));
    EXPECT_EQ(preferenceUpdates(), 1);
    // After sending, the stored entry is gone and the flag is on the current user.
    EXPECT_FALSE(kit::UserDefaults::standardUserDefaults().contains("OV-USR-SETTINGS-eva.lind@brisvane.se"));
    EXPECT_TRUE(ORVUserManager::sharedManager().currentUser()->wantEcoFriendlyCab());
}
