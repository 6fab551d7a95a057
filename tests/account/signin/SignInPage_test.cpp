// The sign-in page in a fake container: its two sizes, the e-mail check, the request, wrong
// credentials, the remembered and prefilled e-mail, and a page without container.
#include "account/signin/SignInTesting.h"

#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterDelegate.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVClientConfigManager.h"
#include "ui/modal/ORVAlertViewController.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/text/Keyboard.h"

#include "support/Glass.h"
#include "support/Shots.h"

namespace {

class FakeContainer : public ORVSignInOrRegisterDelegate {
public:
    void changeToSignInViewAndPrefillEmail(const QString& email) override { calls << "toSignIn:" + email; }
    void changeToRegisterViewAndPrefillEmail(const QString& email) override {
        calls << "toRegister:" + email;
    }
    void showToggleView() override { calls << "show"; }
    void hideToggleView() override { calls << "hide"; }
    void facebookButtonTouched() override { calls << "facebook"; }
    void googleButtonTouched() override { calls << "google"; }
    void registrationWasSuccessful() override { calls << "registered"; }
    void signInWasSuccessful() override { calls << "signedIn"; }
    QStringList calls;
};

class SignInPageTest : public SignInTest {
protected:
    // Writes both social flags into the shared client config before the page is built. It then
    // attaches the fixture's container and presents the page wrapped. With social false, the page
    // starts in the full layout, as the test with both social sign-ins off checks.
    std::shared_ptr<ORVSignInViewController> showPage(bool social = true) {
        ORVClientConfigManager::sharedManager().updateClientConfigManagerWithJsonDictionary(
            {{"FacebookSignInEnabled", social}, {"GoogleSignInEnabled", social}});
        auto page = ORVBaseViewController::viewController<ORVSignInViewController>();
        page->setSignInOrRegisterDelegate(container);
        presentWrapped(page);
        return page;
    }
    // Collects the table's section keys in table order, so the layout can be compared with compact
    // or full in one expectation.
    static QStringList sectionKeys(const ORVSignInViewController& page) {
        QStringList keys;
        for (const auto& section : page.tableView()->sections()) {
            keys << section->key();
        }
        return keys;
    }
    // The collapsed layout: the form followed by the social buttons. It is shown while the form is
    // neither focused nor filled.
    const QStringList compact{ORVSignInViewController::SignInFormSectionKey,
                              ORVSignInViewController::FacebookAndGoogleSectionKey};
    // The expanded layout, where the sign-in button section takes the place of the social buttons.
    const QStringList full{ORVSignInViewController::SignInFormSectionKey,
                           ORVSignInViewController::SignInButtonSectionKey};

    // The fixture holds the only owning pointer to the container, because the page keeps none (the
    // container-gone test checks this). This member is what keeps the container recording for the
    // whole test.
    std::shared_ptr<FakeContainer> container = std::make_shared<FakeContainer>();
};

// Expansion is checked straight after focusing. Each check after focus moves or leaves first
// advances 0.5 virtual seconds, so the page has settled before its mode is read.
TEST_F(SignInPageTest, FocusExpandsTheFormAndLeavingItEmptyCollapsesIt) {
    const auto page = showPage();
    EXPECT_EQ(sectionKeys(*page), compact);
    page->emailTextField()->becomeFirstResponder();
    EXPECT_EQ(sectionKeys(*page), full);
    page->passwordTextField()->becomeFirstResponder();
    testsupport::advance(0.5);
    EXPECT_TRUE(page->isShowingFullViewMode()) << "moving between the fields keeps the full form";
    page->passwordTextField()->resignFirstResponder();
    testsupport::advance(0.5);
    EXPECT_FALSE(page->isShowingFullViewMode());
    EXPECT_EQ(sectionKeys(*page), compact);
    // Exactly one hide, on expanding, and one show, on collapsing, reach the container. Moving
    // between the two fields adds no call.
    EXPECT_EQ(container->calls, (QStringList{"hide", "show"}));
}

TEST_F(SignInPageTest, BothFieldsFilledKeepTheFullFormWhenTheKeyboardGoes) {
    const auto page = showPage();
    page->emailTextField()->becomeFirstResponder();
    type(*page->emailTextField(), "a@b.se");
    page->passwordTextField()->becomeFirstResponder();
    type(*page->passwordTextField(), "pw");
    EXPECT_TRUE(page->signInBarButtonItem()->isEnabled());
    EXPECT_TRUE(page->forgotPasswordButton()->isHidden());
    page->passwordTextField()->resignFirstResponder();
    testsupport::advance(0.5);
    EXPECT_TRUE(page->isShowingFullViewMode());
    EXPECT_EQ(sectionKeys(*page), full);
}

// With both providers off, the layout is full from the start and stays full after focus comes and
// goes. The container still hears the same hide and show pair as in the collapsing case.
TEST_F(SignInPageTest, WithBothSocialSignInsOffTheButtonIsAlwaysThere) {
    const auto page = showPage(false);
    EXPECT_TRUE(page->isAlwaysFullSignInInfo());
    EXPECT_EQ(sectionKeys(*page), full);
    page->emailTextField()->becomeFirstResponder();
    page->emailTextField()->resignFirstResponder();
    testsupport::advance(0.5);
    EXPECT_EQ(sectionKeys(*page), full);
    EXPECT_EQ(container->calls, (QStringList{"hide", "show"}));
}

TEST_F(SignInPageTest, AValidEmailIsSentWithAnEmptyPasswordAndAMalformedOneIsNot) {
    const auto page = showPage();
    page->emailTextField()->setText("Not an e-mail");
    page->authenticate(nullptr);
    EXPECT_EQ(alertMessage(), ORVAccountTexts::text("email_format_error"));
    closeAlerts();
    page->emailTextField()->setText("Someone@Example.se");
    page->authenticate(nullptr);
    waitForReply(page->navigationController()->view());
    EXPECT_EQ(service.requests("GET", "user/someone@example.se").size(), 1)
        << "the user name goes lower-cased";
}

TEST_F(SignInPageTest, AWrongPasswordOffersRetryWhichEmptiesOnlyThePassword) {
    const auto page = showPage();
    page->emailTextField()->setText("someone@example.se");
    page->passwordTextField()->setText("wrong");
    page->authenticate(nullptr);
    waitForReply(page->navigationController()->view());
    // The top-most screen must be the alert itself. The dynamic cast gives null for any other
    // screen on top, and the assertion stops there.
    const auto alert = std::dynamic_pointer_cast<ORVAlertViewController>(topMost());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->actionButtonTitle(), ORVAccountTexts::text("retry"));
    EXPECT_EQ(alert->ghostButtonTitle(), ORVAccountTexts::text("login_forgotten_password"));
    alert->didTouchActionButton(nullptr);
    testsupport::advance(1);
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    EXPECT_EQ(page->emailTextField()->text(), "someone@example.se");
    EXPECT_TRUE(page->passwordTextField()->isFirstResponder());
    // QStringList::filter matches substrings, so an empty result means no recorded call mentions
    // "signedIn".
    EXPECT_TRUE(container->calls.filter("signedIn").isEmpty());
}

TEST_F(SignInPageTest, APrefilledEmailWinsOverTheStoredOne) {
    kit::UserDefaults::standardUserDefaults().setString("stored@example.se",
                                                        ORVUserManager::SignInLastKnownEmailKey);
    struct Case {
        QString prefilled;
        QString shown;
    } cases[] = {{"", "stored@example.se"}, {"given@example.se", "given@example.se"}};
    for (const Case& c : cases) {
        auto page = ORVBaseViewController::viewController<ORVSignInViewController>();
        if (!c.prefilled.isEmpty()) {
            page->setUserNameFieldText(c.prefilled);
        }
        presentWrapped(page);
        EXPECT_EQ(page->emailTextField()->text(), c.shown);
        // Dismissing without animation and then running one virtual second brings the root back to
        // the top before the next case presents its page.
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(SignInPageTest, AfterAResetTheFieldShowsThatEmail) {
    const auto page = showPage();
    page->successfullyRequestedPasswordForEmail("reset@example.se");
    EXPECT_EQ(page->emailTextField()->text(), "reset@example.se");
}

TEST_F(SignInPageTest, APageWithoutContainerOrWhoseContainerIsGoneClosesItselfAfterSigningIn) {
    sim::UserAccount account;
    account.email = "solo@example.se";
    account.password = "secret1";
    service.users().addAccount(account);
    for (const bool hadContainer : {false, true}) {
        SCOPED_TRACE(hadContainer ? "container gone" : "never had one");
        auto page = ORVBaseViewController::viewController<ORVSignInViewController>();
        auto former = std::make_shared<FakeContainer>();
        if (hadContainer) {
            page->setSignInOrRegisterDelegate(former);
        }
        presentWrapped(page);
        // After the reset, an expired weak pointer shows that nothing else, the page included,
        // owns the container. In the first round the container was never shared, so this check
        // holds trivially.
        const std::weak_ptr<FakeContainer> gone = former;
        former.reset();
        EXPECT_TRUE(gone.expired()) << "the page does not keep its container";
        // The Facebook and register touches, which would go to the container, are made while none
        // is reachable. The sign-in that follows must still complete.
        page->facebookButtonTouched(nullptr);
        page->registerNewUser(nullptr);
        page->emailTextField()->setText("solo@example.se");
        page->passwordTextField()->setText("secret1");
        page->authenticate(nullptr);
        // Waits until the signed-in user is the added account. The assertion ends the loop if the
        // sign-in never happens.
        ASSERT_TRUE(testsupport::waitFor([this] { return currentUserName() == "solo@example.se"; }));
        testsupport::advance(1);
        EXPECT_EQ(topMost(), root) << "with nobody to tell, the page itself goes";
        // Clearing the user makes the next round's wait depend on a fresh sign-in. Otherwise it
        // would pass at once on the previous round's user.
        ORVUserManager::sharedManager().clearAuthenticatedUser();
    }
}

// The Facebook and Google touches and the register link reach the container in that order, and the
// link carries its prefill e-mail.
TEST_F(SignInPageTest, TheSocialButtonsAndTheRegisterLinkReachTheContainer) {
    const auto page = showPage();
    page->facebookButtonTouched(nullptr);
    page->googleButtonTouched(nullptr);
    page->goToCreateUserViewControllerWithPrefilledEmail("x@y.se");
    EXPECT_EQ(container->calls, (QStringList{"facebook", "google", "toRegister:x@y.se"}));
}

} // namespace

namespace {

/// The sign-in and registration screen at sign-in, on a phone of the parameter's size.
class SignInKeyboardTest : private testsupport::ProfileScope,
                           public SignInTest,
                           public testing::WithParamInterface<const char*> {
protected:
    // ProfileScope is the first base, so the phone profile named by the parameter, such as
    // "320x480", is set before SignInTest is constructed.
    SignInKeyboardTest() : ProfileScope(GetParam()) {}

    // Presents the sign-in-or-register container, starting at sign-in, inside its own navigation
    // controller on the root. After one virtual second it returns the container's sign-in page. It
    // returns null if the navigation's first screen is not that container, and the test asserts
    // against that.
    std::shared_ptr<ORVSignInViewController> open() {
        navigation =
            ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
                false);
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        const auto container = std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
        return container ? container->signInViewController() : nullptr;
    }

    // Held by the fixture so the presented navigation controller stays alive and reachable for the
    // whole test.
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

// Typed in as a passenger does, the form keeps its sign-in button above the keyboard.
TEST_P(SignInKeyboardTest, TheSignInButtonIsReachableAboveTheKeyboard) {
    const auto page = open();
    ASSERT_NE(page, nullptr);
    QWidget& window = glass::windowOf(*page->view());
    // Each click goes through the window like a real touch and is asserted. One virtual second
    // follows it, so the field takes focus and the keyboard shows before typing.
    ASSERT_TRUE(glass::click(*page->emailTextField()));
    testsupport::advance(1);
    glass::type(window, QStringLiteral("someone@example.se"));
    ASSERT_TRUE(glass::click(*page->passwordTextField()));
    testsupport::advance(1);
    glass::type(window, QStringLiteral("secret"));
    // The keyboard is still up when the sign-in button is clicked, so the click only succeeds if
    // the button stays reachable above it on this profile. The single GET on the user path shows
    // that the request went out.
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    ASSERT_TRUE(glass::click(*page->signInButton()));
    waitForReply(page->navigationController()->view());
    EXPECT_EQ(service.requests("GET", "user/someone@example.se").size(), 1);
}

// The name generator replaces the character at index 3 with an underscore, turning "375x667" into
// "375_667" and "320x480" into "320_480", because test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Phones, SignInKeyboardTest, testing::Values("375x667", "320x480"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "_"); });
