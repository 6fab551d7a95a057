// Whole journeys against the stand-in: a code verified for the passenger's number, the send
// quota, and a number taken over from another account.
#include "account/sms/SmsTesting.h"

#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSMSValidationViewControllerDelegate.h"

#include "sim/UserAccount.h"

namespace {

const QString kNumber = QStringLiteral("+46701234567");

// Counts `smsCodeVerified` calls so a test can check that verification is reported exactly once.
class Booking : public ORVSMSValidationViewControllerDelegate {
public:
    void smsCodeVerified() override { ++verified; }
    int verified = 0;
};

// Plays both registration roles. It only counts number resets, and the password callback does
// nothing.
class Registration : public ORVForgotPasswordDelegate, public ORVNumberCollisionDelegate {
public:
    void successfullyRequestedPasswordForEmail(const QString&) override {}
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override { ++resets; }
    int resets = 0;
};

// Gives the first view controller of `presented` cast to `Screen`. It returns null when
// `presented` is not a navigation controller or its first screen is another type.
template <class Screen>
std::shared_ptr<Screen> rootOf(const std::shared_ptr<kit::ViewController>& presented) {
    const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented);
    return navigation ? std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front()) : nullptr;
}

} // namespace

TEST_F(SmsTest, ThePassengersNumberIsVerifiedWithTheTypedCode) {
    // Making `kNumber` the passenger's own number keeps this journey an ordinary verification and
    // not a claim.
    ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(kNumber);
    const auto booking = std::make_shared<Booking>();
    root->presentViewController(
        ORVSMSValidationViewController::smsControllerWrappedInNavigationControllerWithDelegate(
            booking, kNumber, true, false, false),
        true);
    testsupport::advance(1);
    const auto screen = rootOf<ORVSMSValidationViewController>(topMost());
    ASSERT_NE(screen, nullptr);
    waitForReply(screen->view());
    EXPECT_EQ(service.phoneVerification().codesSent(kNumber), 1) << "a code is asked for on appearance";

    // Typing through the hidden field one character at a time submits the code once the fourth
    // digit arrives.
    type(*screen->hiddenTextField(), QStringLiteral("1234"));
    waitForReply(screen->view());
    EXPECT_TRUE(service.phoneVerification().isVerified(kNumber));
    // Four seconds lets the confirmation close the code screen. The delegate is checked only after
    // that.
    testsupport::advance(4);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(booking->verified, 1);
}

TEST_F(SmsTest, AFourthCodeIsRefusedWithoutAnAlert) {
    // With no wait between codes, only the send quota can refuse a request.
    service.phoneVerification().setSecondsUntilCodeResend(0);
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(std::make_shared<Booking>(), kNumber,
                                                                        false, false, false);
    presentWrapped(screen);
    waitForReply(screen->view());
    // The code sent when the screen appears is request 1, so the loop starts at 2. On the fourth
    // request nothing is shown, neither the success view nor an alert, and the service counts
    // three codes sent.
    for (int resend = 2; resend <= 4; ++resend) {
        SCOPED_TRACE(resend);
        screen->helpButtonTouched(nullptr);
        testsupport::advance(1);
        const auto help = std::dynamic_pointer_cast<ORVSMSValidationHelpViewController>(topMost());
        ASSERT_NE(help, nullptr);
        help->sendNewSmsRowTapped();
        waitForReply(help->view());
        EXPECT_EQ(requestCount("POST", "userverification"), resend);
        EXPECT_FALSE(kit::AlertView::anyVisible());
        EXPECT_EQ(help->isShowingSmsSuccessView(), resend < 4);
        help->closeView();
        testsupport::advance(4);
    }
    EXPECT_EQ(service.phoneVerification().codesSent(kNumber), 3);
}

TEST_F(SmsTest, ANumberHeldByAnotherAccountIsClaimedThroughTheDialogAndTheCodeScreen) {
    sim::UserAccount eva;
    eva.email = QStringLiteral("eva.lind@brisvane.se");
    eva.password = QStringLiteral("hemligt1");
    eva.mobilePhoneNumber = kNumber;
    service.users().addAccount(eva);
    // The passenger's username is compared with the holder's email later, so it stands for that
    // account's email.
    const QString passenger = ORVUserManager::sharedManager().currentUser()->username();

    const auto registration = std::make_shared<Registration>();
    const auto dialog = ORVForgotPasswordAndNumberCollisionViewController::
        newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
            registration, registration, QStringLiteral("e***@brisvane.se"), true, kNumber);
    root->presentViewController(dialog, true);
    testsupport::advance(1);
    // Emitting `touchUpInside` directly acts like tapping "create new account", which opens the
    // code screen in claim mode.
    Q_EMIT dialog->numberCollisionView()->createNewAccountButton()->touchUpInside(QPointF());
    testsupport::advance(1);
    const auto screen = rootOf<ORVSMSValidationViewController>(topMost());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isUsedToClaimNumber());
    EXPECT_TRUE(screen->descriptionTextLabel()->text().contains(kNumber));
    waitForReply(screen->view());
    EXPECT_EQ(requestCount("POST", "smsverification/claimphonenumber"), 1);

    type(*screen->hiddenTextField(), QStringLiteral("1234"));
    waitForReply(screen->view());
    // The correct code leads to a reset request, which moves the number onto the passenger's
    // account.
    EXPECT_EQ(requestCount("POST", "claimphonenumber/resetphonenumber"), 1);
    testsupport::advance(5);
    EXPECT_EQ(topMost(), root) << "the code screen and then the dialog have closed";
    EXPECT_EQ(registration->resets, 1);
    const sim::UserAccount* holder = service.users().accountWithPhoneNumber(kNumber);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->email, passenger) << "the number moved to the passenger";
    // The other account keeps its login but loses the number, which is left empty.
    EXPECT_EQ(service.users().account(QStringLiteral("eva.lind@brisvane.se"))->mobilePhoneNumber, QString());
}
