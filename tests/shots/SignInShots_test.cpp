// The sign-in and registration screens over the real shell and the stand-in: the sign-in page
// compact with both social buttons and full with the keyboard up, the wrong-credentials alert,
// the registration page with the country flag, the complete-profile form and the e-mail
// collision screen. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "account/sms/SmsTesting.h"
#include "support/Shots.h"

#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "ui/modal/ORVAlertViewController.h"

#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/FirstResponder.h"

namespace {

/// On the default and the smallest phone: the profile is in place before the shell launches.
class SignInShots : private testsupport::ProfileScope,
                    public SmsTest,
                    public testing::WithParamInterface<const char*> {
protected:
    SignInShots() : ProfileScope(GetParam()) {}

    void shot(const char* name) { testsupport::saveShot(*delegate->window(), QString::fromLatin1(name)); }
    std::shared_ptr<ORVSignInOrRegisterViewController> open(bool startAtRegister) {
        const auto navigation =
            ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
                startAtRegister);
        root->presentViewController(navigation, true);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
    }
    template <class Screen> std::shared_ptr<Screen> pushed(ORVSignInOrRegisterViewController& container) {
        std::shared_ptr<Screen> found;
        testsupport::waitFor([&] {
            testsupport::advance(0.05);
            found =
                std::dynamic_pointer_cast<Screen>(container.navigationController()->viewControllers().back());
            return found != nullptr;
        });
        testsupport::advance(1);
        return found;
    }
    void closeAll() {
        while (root->presentedViewController()) {
            root->dismissViewController(false);
            testsupport::advance(1);
        }
    }
};

} // namespace

TEST_P(SignInShots, SignInPage) {
    const auto container = open(false);
    const auto page = container->signInViewController();
    ASSERT_NE(page, nullptr);
    shot("signin-compact");
    page->emailTextField()->becomeFirstResponder();
    type(*page->emailTextField(), "karin.ek@example.se");
    // The page grows as its toggle folds away, laid out when the step's time has passed; the
    // keyboard's reveal for the room it then has (SIGN IN with the e-mail) takes the next step.
    testsupport::advance(1);
    testsupport::advance(1);
    shot("signin-full-keyboard");
    page->passwordTextField()->setText("wrong");
    page->authenticate(nullptr);
    testsupport::waitFor([this] {
        testsupport::advance(0.05);
        return std::dynamic_pointer_cast<ORVAlertViewController>(topMost()) != nullptr;
    });
    testsupport::advance(1);
    shot("signin-wrong-credentials");
    closeAll();
}

TEST_P(SignInShots, RegistrationPage) {
    const auto container = open(true);
    const auto page = container->registerViewController();
    ASSERT_NE(page, nullptr);
    shot("register-compact");
    page->emailTextField()->becomeFirstResponder();
    type(*page->emailTextField(), "karin.ek@example.se");
    page->nameTextField()->setText("Karin Ek");
    page->phoneTextField()->setText("0705556677");
    page->emailTextField()->resignFirstResponder();
    testsupport::advance(1);
    shot("register-full-flag");
    closeAll();
}

TEST_P(SignInShots, SocialForms) {
    kit::FacebookLogin::sharedInstance().scriptLogin(kit::SocialSignInChoice::NewPassenger);
    auto container = open(false);
    container->facebookButtonTouched();
    ASSERT_NE(pushed<ORVCompleteSocialNetworkFormViewController>(*container), nullptr);
    kit::FirstResponder::endEditing(container->navigationController()->view(), true);
    testsupport::advance(1);
    shot("social-complete-profile");
    closeAll();

    kit::FacebookLogin::sharedInstance().scriptLogin(kit::SocialSignInChoice::TakenEmail);
    container = open(false);
    container->facebookButtonTouched();
    ASSERT_NE(pushed<ORVCompleteSocialNetworkEmailCollisionViewController>(*container), nullptr);
    shot("social-email-collision");
    closeAll();
}

INSTANTIATE_TEST_SUITE_P(Profiles, SignInShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
