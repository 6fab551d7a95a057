// The account's SMS and password screens over the real shell and the stand-in: the code screen
// with two digits, after a wrong code and with its success view; the help dialog counting down;
// the country picker open and collapsed while a code is typed; the forgotten-password dialog
// with an inline error, its success view, and the user-does-not-exist and number-collision
// views. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "account/sms/SmsTesting.h"
#include "support/Shots.h"

#include "account/ORVCountryPickerView.h"
#include "account/ORVCountryPickerViewDelegate.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSMSValidationViewControllerDelegate.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/Window.h"
#include "kit/ui/text/FirstResponder.h"

namespace {

// The phone number shown on the code screen and handed to the number-collision dialog.
const QString kNumber = QStringLiteral("+46701234567");

// Every callback does nothing, so one shared object can fill all four delegate roles and the
// screens can report results without the test reacting.
class Nobody : public ORVSMSValidationViewControllerDelegate,
               public ORVForgotPasswordDelegate,
               public ORVNumberCollisionDelegate,
               public ORVCountryPickerViewDelegate {
public:
    void smsCodeVerified() override {}
    void successfullyRequestedPasswordForEmail(const QString&) override {}
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override {}
    void countryPickerViewDidPickCountryCode(const QString&) override {}
    void countryPickerViewDidCancel() override {}
};

/// On the default and the smallest phone: the profile is in place before the shell launches.
class AccountShots : private testsupport::ProfileScope,
                     public SmsTest,
                     public testing::WithParamInterface<const char*> {
protected:
    // ProfileScope is the first base, so its constructor sets the parameter's profile before
    // SmsTest is constructed, and that profile is restored only after SmsTest is destroyed.
    AccountShots() : ProfileScope(GetParam()) {}

    void shot(const char* name) { testsupport::saveShot(*delegate->window(), QString::fromLatin1(name)); }
    // Dismisses one presented controller per pass, unanimated, letting a second pass each time,
    // until the root presents nothing.
    void closeAll() {
        while (root->presentedViewController()) {
            root->dismissViewController(false);
            testsupport::advance(1);
        }
    }

    std::shared_ptr<Nobody> nobody = std::make_shared<Nobody>();
};

} // namespace

TEST_P(AccountShots, SmsCodeScreenAndHelpDialog) {
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(nobody, kNumber, true, false, false);
    presentWrapped(screen);
    waitForReply(screen->view());
    type(*screen->hiddenTextField(), QStringLiteral("12"));
    testsupport::advance(1);
    shot("account-sms-two-digits");

    // Two more digits complete the code; the wait covers the service's reply before the wrong-code
    // shot.
    type(*screen->hiddenTextField(), QStringLiteral("98"));
    waitForReply(screen->view());
    testsupport::advance(1);
    shot("account-sms-wrong-code");

    // Called as a button would call it, with no sender.
    screen->helpButtonTouched(nullptr);
    testsupport::advance(1);
    shot("account-sms-help-counting-down");
    // Relies on the help dialog being topmost here; the cast gives null for any other controller.
    std::dynamic_pointer_cast<ORVSMSValidationHelpViewController>(topMost())->closeView();
    testsupport::advance(1);
    waitForReply(screen->view());

    type(*screen->hiddenTextField(), QStringLiteral("1234"));
    waitForReply(screen->view());
    // At 0.6 seconds the success view is still showing; four seconds later the screen must have
    // gone, leaving the root topmost.
    testsupport::advance(0.6);
    shot("account-sms-verified");
    testsupport::advance(4);
    EXPECT_EQ(topMost(), root);
}

TEST_P(AccountShots, CountryPicker) {
    ORVCountryPickerView* picker = ORVCountryPickerView::newCountryPickerViewWithDelegate(nobody);
    ASSERT_NE(picker, nullptr);
    picker->addToSuperview(root->view(), true);
    testsupport::advance(1);
    shot("account-country-picker");
    ORVTextField* field = picker->manuallyEnterPrefixTextLabel();
    field->becomeFirstResponder();
    type(*field, QStringLiteral("44"));
    testsupport::advance(1);
    shot("account-country-picker-typing");
    delete picker;
}

TEST_P(AccountShots, ForgottenPasswordDialog) {
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    auto dialog =
        Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(nobody, "eva@", true, false);
    root->presentViewController(dialog, true);
    testsupport::advance(1);
    // Confirming with the incomplete address gives the inline error; ending editing drops the
    // keyboard before the shot.
    dialog->didTouchConfirmButton(nullptr);
    testsupport::advance(1);
    kit::FirstResponder::endEditing(dialog->view(), true);
    testsupport::advance(1);
    shot("account-forgot-password-error");

    // The next ForgotPassword POST is answered with an empty JSON object, which yields the sent
    // view.
    service.script("POST", "ForgotPassword", sim::Reply::json(QJsonObject{}));
    dialog->emailTextField()->setText(QStringLiteral("eva.lind@brisvane.se"));
    dialog->didTouchConfirmButton(nullptr);
    waitForReply(dialog->view());
    testsupport::advance(0.5);
    shot("account-forgot-password-sent");
    testsupport::advance(4);
    closeAll();

    // This address belongs to no account added to the service, and the shot below is taken only
    // after the reply arrives.
    dialog = Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
        nobody, "nobody@brisvane.se", true, false);
    root->presentViewController(dialog, true);
    testsupport::advance(1);
    dialog->didTouchConfirmButton(nullptr);
    waitForReply(dialog->view());
    testsupport::advance(1);
    shot("account-forgot-password-no-such-user");
    closeAll();

    // The same no-op object serves as both delegates, and the address is passed already masked.
    dialog = Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
        nobody, nobody, "e***@brisvane.se", true, kNumber);
    root->presentViewController(dialog, true);
    testsupport::advance(1);
    shot("account-number-collision");
    closeAll();
}

// Cases are named "phone" for "375x667" and "small" for anything else, since the raw values are
// not valid test names.
INSTANTIATE_TEST_SUITE_P(Profiles, AccountShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
