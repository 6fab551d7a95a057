// Whole journeys through the sign-in and registration screen against the stand-in.
#include "account/signin/SignInTesting.h"

#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVFacebookSignInManager.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVSignOutController.h"
#include "sim/SocialLogin.h"
#include "ui/modal/ORVAlertViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/scroll/ScrollView.h"
#include "ui/buttons/ORVButtonWithUnderline.h"

namespace {

using kit::SocialSignInChoice;

// Fixture for whole flows through the sign-in-or-register container. It counts sign-in and
// sign-out notifications, and it waits on the view hierarchy instead of using fixed delays.
class JourneyTest : public SignInTest {
protected:
    // Presents the container inside its navigation controller, starting on the registration page
    // when asked. It returns the container taken from the first controller on the navigation
    // stack.
    std::shared_ptr<ORVSignInOrRegisterViewController> openContainer(bool startAtRegister) {
        const auto navigation =
            ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
                startAtRegister);
        root->presentViewController(navigation, true);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
    }
    // Advances the clock in steps of 0.05 until root is the top controller again, which is how a
    // finished flow shows; it returns false if waitFor gives up.
    bool waitUntilClosed() {
        return testsupport::waitFor([this] {
            testsupport::advance(0.05);
            return topMost() == root;
        });
    }
    // Polls the container's navigation stack until its last controller is a Screen. The navigation
    // controller may still be absent, so that case counts as not found. One more second after the
    // find lets the push finish. The result is null if waitFor gives up, and callers assert
    // against that.
    template <class Screen>
    std::shared_ptr<Screen> waitForPushed(ORVSignInOrRegisterViewController& container) {
        std::shared_ptr<Screen> found;
        testsupport::waitFor([&] {
            testsupport::advance(0.05);
            const auto navigation = container.navigationController();
            found = navigation ? std::dynamic_pointer_cast<Screen>(navigation->viewControllers().back())
                               : nullptr;
            return found != nullptr;
        });
        testsupport::advance(1);
        return found;
    }

    /// Registers a passenger, then signs them out: a registration takes the anonymous
    /// account's place, so no current user is left until the next start.
    void registerThenSignOut() {
        ORVUserManager& users = ORVUserManager::sharedManager();
        auto karin = std::make_shared<ORVUser>();
        karin->setUsername("karin.ek@example.se");
        karin->setPassword("karin123");
        bool registered = false;
        // Registers through the user manager instead of a page; the failure callback fails the
        // test instead of leaving the wait to time out.
        users.registerNewUser(
            karin, [&](const std::shared_ptr<ORVUser>&) { registered = true; },
            [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
                ADD_FAILURE() << "not registered";
            });
        // Registration is asynchronous, so the sign-out waits until the success callback has run.
        ASSERT_TRUE(testsupport::waitFor([&] { return registered; }));
        ORVSignOutController::signOutController()->signOut();
        testsupport::advance(1);
        ASSERT_EQ(users.currentUser(), nullptr);
        // Clears requests so that later counts of user POSTs cover only the social flow that
        // follows.
        service.clearRequests();
    }

    /// A new social passenger signs in and saves the profile form with their own e-mail address.
    void saveTheNewSocialPassengersForm() {
        // The next social login returns a new passenger, so the container pushes the profile form.
        kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
        const auto container = openContainer(false);
        container->facebookButtonTouched();
        const auto form = waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
        ASSERT_NE(form, nullptr);
        // Replaces the profile's e-mail with a mixed-case one of the passenger's own, so the tests
        // can check that it is lowercased.
        form->emailTextField()->setText("Nils.Berg@Example.se");
        form->saveButtonTouched(nullptr);
    }

    // Incremented by the observer registered in SetUp on every sign-in-or-out notification;
    // journeys assert how many arrived.
    int signedInOrOut = 0;
    // Identity under which the counter is registered with the notification center.
    QObject observer;

    void SetUp() override {
        kit::NotificationCenter::defaultCenter().addObserver(
            &observer, ORVSignOutController::UserSignedInOrOutNotification,
            [this](const kit::Notification&) { ++signedInOrOut; });
    }
};

TEST_F(JourneyTest, AnAnonymousPassengerRegistersSignsOutAndSignsInAgain) {
    // value_or(-1) turns a missing anonymous id into a failure of the ASSERT_GT below.
    const qint64 anonymousId = ORVUserManager::sharedManager().currentUser()->userId().value_or(-1);
    ASSERT_GT(anonymousId, 0);
    auto container = openContainer(true);
    const auto page = container->registerViewController();
    ASSERT_NE(page, nullptr);
    page->emailTextField()->becomeFirstResponder();
    page->emailTextField()->setText("Karin.Ek@Example.se");
    page->passwordTextField()->setText("karin123");
    page->nameTextField()->setText("Karin Ek");
    page->phoneTextField()->setText("0705556677");
    page->didTouchRegisterNewUserButton(nullptr);
    // Registering closes the whole flow and sends exactly one sign-in-or-out notification.
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(signedInOrOut, 1);
    const auto user = ORVUserManager::sharedManager().currentUser();
    EXPECT_EQ(user->username(), "karin.ek@example.se");
    EXPECT_EQ(user->userId().value_or(-2), anonymousId) << "the anonymous account became the registered one";
    // The service stores the number with +46 in place of the national zero.
    EXPECT_EQ(service.users().account("karin.ek@example.se")->mobilePhoneNumber, "+46705556677");

    ORVSignOutController::signOutController()->signOut();
    testsupport::advance(1);
    EXPECT_NE(currentUserName(), "karin.ek@example.se");

    container = openContainer(false);
    auto signIn = container->signInViewController();
    signIn->emailTextField()->setText("karin.ek@example.se");
    // A wrong password first. It brings up an alert controller, and its action button closes that
    // alert so the right password can be tried.
    signIn->passwordTextField()->setText("wrong");
    signIn->authenticate(nullptr);
    ASSERT_TRUE(testsupport::waitFor([this] {
        testsupport::advance(0.05);
        return std::dynamic_pointer_cast<ORVAlertViewController>(topMost()) != nullptr;
    }));
    std::dynamic_pointer_cast<ORVAlertViewController>(topMost())->didTouchActionButton(nullptr);
    testsupport::advance(1);
    signIn->passwordTextField()->setText("karin123");
    signIn->authenticate(nullptr);
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(currentUserName(), "karin.ek@example.se");
}

// A known social passenger needs no form: the container closes at once and one notification
// arrives.
TEST_F(JourneyTest, AKnownSocialPassengerIsSignedInAtOnce) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::KnownPassenger);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(currentUserName(), "astrid.lind@brisvane.invalid");
    EXPECT_EQ(signedInOrOut, 1);
}

TEST_F(JourneyTest, ASecondTouchReusesTheManager) {
    // One cancelled login is queued for each of the two touches below.
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::Cancel);
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::Cancel);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    const auto first = container->facebookSignInManager();
    testsupport::advance(1);
    // Closes any alert before touching the button again.
    closeAlerts();
    container->facebookButtonTouched();
    // The manager from the first touch is kept; equal pointers show the second touch made no new
    // one.
    EXPECT_EQ(container->facebookSignInManager(), first);
}

TEST_F(JourneyTest, ANewSocialPassengerCompletesTheProfileRegistersAndIsSignedInByToken) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    const auto form = waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
    ASSERT_NE(form, nullptr);
    // The form is prefilled from the social profile, with the number in national form and code 46.
    EXPECT_EQ(form->nameTextField()->text(), "Nils Berg");
    EXPECT_EQ(form->emailTextField()->text(), "facebook.nils.berg@brisvane.invalid");
    EXPECT_EQ(form->phoneNumberTextField()->text(), "0709990003");
    EXPECT_EQ(form->currentCountryCode(), "46");
    form->emailTextField()->setText("Nils.Berg@Example.se");
    form->saveButtonTouched(nullptr);
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(currentUserName(), "nils.berg@example.se");
    // Besides the lowercased username, the passenger holds a login token and the social identity
    // is bound to the same e-mail.
    EXPECT_FALSE(ORVUserManager::sharedManager().currentUser()->loginToken().isEmpty());
    const auto* identity = service.socialLogin().identity("Facebook", "facebook-new-passenger");
    EXPECT_EQ(identity->boundEmail, "nils.berg@example.se");
}

// A registration takes the anonymous account's place, so signing out after it leaves no current
// user until the next start registers the anonymous account again. A new social passenger right
// after that sign-out gets the account all the same, as after a start: the anonymous account is
// registered first and the form makes the new account from it, with its generated password.
TEST_F(JourneyTest, ANewSocialPassengerRightAfterASignOutGetsTheAccountAsAfterAStart) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    ASSERT_NO_FATAL_FAILURE(registerThenSignOut());
    ASSERT_NO_FATAL_FAILURE(saveTheNewSocialPassengersForm());
    // On failure the alert text is printed, to show why the flow stayed open.
    ASSERT_TRUE(waitUntilClosed()) << alertMessage().toStdString();
    EXPECT_EQ(currentUserName(), "nils.berg@example.se");
    EXPECT_FALSE(users.currentUser()->loginToken().isEmpty());
    EXPECT_EQ(service.socialLogin().identity("Facebook", "facebook-new-passenger")->boundEmail,
              "nils.berg@example.se");
    // Exactly one user POST was sent, and it carried the anonymous name and password, so the
    // anonymous account was registered before the new one was made from it.
    const QList<sim::Request> created = service.requests("POST", "user");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().jsonObject().value("Email"), users.anonymousUserName());
    EXPECT_EQ(created.first().jsonObject().value("Password"), users.anonymousPassword());
    EXPECT_EQ(service.users().account("nils.berg@example.se")->password, users.anonymousPassword());
}

// The application ending as that form is saved waits for the whole registration: the anonymous
// account it is made from, the new account, its read into the phone and the social binding.
TEST_F(JourneyTest, ANewSocialPassengerSavingAsTheApplicationEndsKeepsTheAccountAndItsBinding) {
    ASSERT_NO_FATAL_FAILURE(registerThenSignOut());
    ASSERT_NO_FATAL_FAILURE(saveTheNewSocialPassengersForm());
    // terminate() is called right after the save, with no wait, so the checks below pass only if
    // ending the application completes the pending registration and binding.
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(currentUserName(), "nils.berg@example.se");
    EXPECT_EQ(service.socialLogin().identity("Facebook", "facebook-new-passenger")->boundEmail,
              "nils.berg@example.se");
}

TEST_F(JourneyTest, TheProfileFormRefusesANumberThatCannotBeWritten) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    const auto form = waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
    ASSERT_NE(form, nullptr);
    // Clears requests after the form is open, so the last check covers only the two save attempts.
    service.clearRequests();
    for (const char* phone : {"-", "12345678901234567890"}) {
        SCOPED_TRACE(phone);
        form->phoneNumberTextField()->setText(QString::fromLatin1(phone));
        form->saveButtonTouched(nullptr);
        testsupport::advance(1);
        EXPECT_EQ(alertMessage(), ORVAccountTexts::text("not_valid_phone_error"));
        // Each refused number shows the phone alert and puts focus back on the phone field.
        EXPECT_TRUE(form->phoneNumberTextField()->isFirstResponder());
        closeAlerts();
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(JourneyTest, ACollidingSocialPassengerSignsInWithThePasswordAndBinds) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::TakenEmail);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    const auto screen = waitForPushed<ORVCompleteSocialNetworkEmailCollisionViewController>(*container);
    ASSERT_NE(screen, nullptr);
    // The collision screen names the taken e-mail and the social service.
    EXPECT_TRUE(screen->userExistsHeaderLabel()->text().contains("eva.holm@brisvane.invalid"));
    EXPECT_TRUE(screen->userExistsDescriptionLabel()->text().contains("Facebook"));
    // One typed character hides the forgotten-password button; deleting it through replaceRange
    // over {0, 1} shows the button again. The button is shown only while the field is empty.
    type(*screen->passwordTextField(), "r");
    EXPECT_TRUE(screen->forgotPasswordButton()->isHidden());
    screen->passwordTextField()->replaceRange(kit::TextRange{0, 1}, QString());
    EXPECT_FALSE(screen->forgotPasswordButton()->isHidden());
    // The demo password signs into the existing account, and the identity is then bound to that
    // account.
    screen->passwordTextField()->setText(sim::SocialLogin::DemoPassword);
    screen->signInButtonTouched(nullptr);
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(currentUserName(), "eva.holm@brisvane.invalid");
    EXPECT_EQ(service.socialLogin().identity("Facebook", "facebook-taken-email")->boundEmail,
              "eva.holm@brisvane.invalid");
}

TEST_F(JourneyTest, ANewCollidingEmailIsUsedThroughout) {
    kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::TakenEmail);
    const auto container = openContainer(false);
    container->facebookButtonTouched();
    const auto screen = waitForPushed<ORVCompleteSocialNetworkEmailCollisionViewController>(*container);
    ASSERT_NE(screen, nullptr);
    // Changing the e-mail pushes the form with an empty, focused e-mail field.
    screen->changeEmailButtonTouched(nullptr);
    const auto form = waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->emailTextField()->text().isEmpty()) << "a colliding e-mail is not offered again";
    EXPECT_TRUE(form->emailTextField()->isFirstResponder());
    // A reset request for another taken e-mail pops back to the collision screen. The screen now
    // shows that e-mail in its header and change-e-mail description.
    form->successfullyRequestedPasswordForEmail("astrid.lind@brisvane.invalid");
    testsupport::advance(1);
    EXPECT_EQ(container->navigationController()->viewControllers().back(), screen);
    EXPECT_TRUE(screen->userExistsHeaderLabel()->text().contains("astrid.lind@brisvane.invalid"));
    EXPECT_TRUE(screen->changeEmailDescriptionLabel()->text().contains("astrid.lind@brisvane.invalid"));
    EXPECT_TRUE(screen->userExistsDescriptionLabel()->text().contains("Facebook"));
    screen->passwordTextField()->setText(sim::SocialLogin::DemoPassword);
    // Signs in through signIn() directly, not through the button.
    screen->signIn();
    ASSERT_TRUE(testsupport::waitFor([this] { return currentUserName() == "astrid.lind@brisvane.invalid"; }));
}

TEST_F(JourneyTest, TheFormsPhoneNumberAndCodeFollowTheProfile) {
    // "+4791234567" splits into "91234567" and code 47. "12345" has no plus, so it stays as it is
    // with the default code 46.
    struct Case {
        QString profileNumber;
        QString field;
        QString code;
    } cases[] = {
        {"+46701234567", "0701234567", "46"}, {"+4791234567", "91234567", "47"}, {"12345", "12345", "46"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileNumber.toStdString());
        // Replaces the new-passenger identity's profile number for each case before the login is
        // scripted.
        service.socialLogin().addIdentity(
            {"Facebook", "facebook-new-passenger", "Per", "Ek", "per@ek.se", c.profileNumber, QString()});
        kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
        const auto container = openContainer(false);
        container->facebookButtonTouched();
        const auto form = waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->phoneNumberTextField()->text(), c.field);
        EXPECT_EQ(form->currentCountryCode(), c.code);
        // Dismisses the flow so each case opens a fresh container.
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(JourneyTest, ThePagesSendThePassengerToEachOther) {
    const auto container = openContainer(true);
    const auto registration = container->registerViewController();
    const auto signIn = container->signInViewController();
    ASSERT_NE(registration, nullptr);
    ASSERT_NE(signIn, nullptr);
    kit::ScrollView* pages = container->scrollView();
    ASSERT_NE(pages, nullptr);
    // The registration page's reset callback scrolls the container to the sign-in page, selects
    // that page's tab button and fills its e-mail.
    registration->successfullyRequestedPasswordForEmail("reset@example.se");
    testsupport::advance(1);
    EXPECT_EQ(pages->contentOffset().x(), pages->width()) << "the sign-in page is on the right";
    EXPECT_TRUE(container->switchToSecondViewButton()->isSelected());
    EXPECT_FALSE(container->switchToFirstViewButton()->isSelected());
    EXPECT_EQ(signIn->emailTextField()->text(), "reset@example.se");

    // From the sign-in page, register scrolls back to offset 0, selects the first tab and focuses
    // the registration e-mail.
    signIn->registerNewUser(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(pages->contentOffset().x(), 0);
    EXPECT_TRUE(container->switchToFirstViewButton()->isSelected());
    EXPECT_TRUE(registration->emailTextField()->isFirstResponder());
}

} // namespace

namespace {

/// The complete-profile form of a new Facebook passenger, pushed on a fresh container.
class CompleteProfileTest : public JourneyTest {
protected:
    /// An account that holds the new passenger's number from the profile.
    void addNumberHolder() {
        sim::UserAccount holder;
        holder.email = "holder@example.se";
        holder.password = "secret1";
        // The same number that the profile gives the form as "0709990003", so a phone collision
        // finds this holder.
        holder.mobilePhoneNumber = "+46709990003";
        service.users().addAccount(holder);
    }
    std::shared_ptr<ORVCompleteSocialNetworkFormViewController> openForm() {
        kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::NewPassenger);
        // Kept in the fixture so tests can reach its navigation controller afterwards.
        container = openContainer(false);
        container->facebookButtonTouched();
        return waitForPushed<ORVCompleteSocialNetworkFormViewController>(*container);
    }
    std::shared_ptr<ORVCompleteSocialNetworkEmailCollisionViewController> openCollision() {
        kit::FacebookLogin::sharedInstance().scriptLogin(SocialSignInChoice::TakenEmail);
        container = openContainer(false);
        container->facebookButtonTouched();
        return waitForPushed<ORVCompleteSocialNetworkEmailCollisionViewController>(*container);
    }
    // Polls in steps of 0.05 for the collision dialog on top; returns null if it never appears.
    std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController> waitForDialog() {
        std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController> dialog;
        testsupport::waitFor([&] {
            testsupport::advance(0.05);
            dialog = std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost());
            return dialog != nullptr;
        });
        return dialog;
    }
    bool waitForAlert() {
        return testsupport::waitFor([] { return kit::AlertView::anyVisible(); });
    }

    // Null until openForm or openCollision has run.
    std::shared_ptr<ORVSignInOrRegisterViewController> container;
};

} // namespace

TEST_F(CompleteProfileTest, ATakenEmailOrNumberOpensItsDialogAndTheFormCanSaveAgain) {
    struct Case {
        QByteArray warning;
        bool numberCollision;
    } cases[] = {{"Duplicate-Email", false}, {"DUPLICATE-PHONE", true}};
    addNumberHolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.toStdString());
        const auto form = openForm();
        ASSERT_NE(form, nullptr);
        service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", c.warning));
        form->saveButtonTouched(nullptr);
        const auto dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isNumberCollision(), c.numberCollision);
        EXPECT_EQ(dialog->isEmailCollision(), !c.numberCollision);
        if (c.numberCollision) {
            EXPECT_EQ(dialog->number(), "+46709990003");
            EXPECT_FALSE(dialog->maskedEmail().isEmpty());
        } else {
            // The form was saved unchanged, so the dialog is prefilled with the profile's e-mail.
            EXPECT_EQ(dialog->prefilledEmail(), "facebook.nils.berg@brisvane.invalid");
        }
        EXPECT_TRUE(form->saveButton()->isEnabled());
        // The refusal left the anonymous passenger as the current user.
        EXPECT_EQ(currentUserName(), ORVUserManager::sharedManager().anonymousUserName())
            << "nothing changed";
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(CompleteProfileTest, AClaimedNumberRepeatsTheRegistrationAndTheBinding) {
    addNumberHolder();
    const auto form = openForm();
    ASSERT_NE(form, nullptr);
    service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", "duplicate-phone"));
    form->saveButtonTouched(nullptr);
    const auto dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    // Closes the dialog before the claim is played out on the service.
    dialog->dismissViewController(false);
    testsupport::advance(1);
    // What a verified claim does on the service: the number leaves its holder.
    service.users().account("holder@example.se")->mobilePhoneNumber.clear();
    service.clearRequests();
    // Makes the dialog's call on the form directly. The form resends the PUT first and then sends
    // one binding POST.
    form->forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber();
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(currentUserName(), "facebook.nils.berg@brisvane.invalid");
    EXPECT_EQ(service.requests().front().method, "PUT");
    EXPECT_EQ(requestCount("POST", "socialconnect"), 1);
}

TEST_F(CompleteProfileTest, AFailedBindingIsToldAndTheFormCanSaveAgain) {
    const auto form = openForm();
    ASSERT_NE(form, nullptr);
    // The registration succeeds but the binding POST fails with 500 and a message, which the alert
    // must show.
    service.script("POST", "socialconnect", sim::Reply::message(500, "Kopplingen misslyckades"));
    form->saveButtonTouched(nullptr);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), "Kopplingen misslyckades");
    testsupport::advance(1);
    EXPECT_TRUE(form->saveButton()->isEnabled());
    // No progress HUD is left on the navigation view after the failure.
    EXPECT_EQ(kit::ProgressHUD::HUDForView(container->navigationController()->view()), nullptr);
    EXPECT_NE(topMost(), root) << "the flow stays for another try";
}

TEST_F(CompleteProfileTest, TheCollisionScreensWrongPasswordOffersRetryOrTheForgottenPassword) {
    const auto screen = openCollision();
    ASSERT_NE(screen, nullptr);
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "forgotten password");
        // A wrong password each round. The alert offers retry as its action and the forgotten
        // password as its ghost button.
        screen->passwordTextField()->setText("fel");
        screen->signInButtonTouched(nullptr);
        std::shared_ptr<ORVAlertViewController> alert;
        ASSERT_TRUE(testsupport::waitFor([&] {
            testsupport::advance(0.05);
            alert = std::dynamic_pointer_cast<ORVAlertViewController>(topMost());
            return alert != nullptr;
        }));
        testsupport::advance(1);
        EXPECT_EQ(alert->actionButtonTitle(), ORVAccountTexts::text("retry"));
        EXPECT_EQ(alert->ghostButtonTitle(), ORVAccountTexts::text("login_forgotten_password"));
        if (retry) {
            // Retry empties and focuses the password field, and with the field empty the
            // forgotten-password button shows.
            alert->didTouchActionButton(nullptr);
            testsupport::advance(1);
            EXPECT_TRUE(screen->passwordTextField()->text().isEmpty());
            EXPECT_TRUE(screen->passwordTextField()->isFirstResponder());
            EXPECT_FALSE(screen->forgotPasswordButton()->isHidden());
        } else {
            // The ghost button opens the reset dialog with the taken e-mail filled in and not
            // editable.
            alert->didTouchGhostButton(nullptr);
            const auto dialog = waitForDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->prefilledEmail(), "eva.holm@brisvane.invalid");
            EXPECT_FALSE(dialog->isEditable());
        }
    }
    // Neither round signed the passenger in.
    EXPECT_NE(currentUserName(), "eva.holm@brisvane.invalid");
}

TEST_F(CompleteProfileTest, TheCollisionScreensFailedBindingIsTold) {
    const auto screen = openCollision();
    ASSERT_NE(screen, nullptr);
    // The binding fails after a correct password, so the alert shows the message and the identity
    // keeps an empty bound e-mail.
    service.script("POST", "socialconnect", sim::Reply::message(500, "Kopplingen misslyckades"));
    screen->passwordTextField()->setText(sim::SocialLogin::DemoPassword);
    screen->signInButtonTouched(nullptr);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), "Kopplingen misslyckades");
    EXPECT_EQ(service.socialLogin().identity("Facebook", "facebook-taken-email")->boundEmail, QString());
}
