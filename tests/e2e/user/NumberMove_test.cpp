// A mobile number moved to the passenger with one SMS code, against the stand-in: from the
// personal details the number leaves the account that held it, and a later sign-up with that
// number takes it over with one code as well.
#include "account/signin/SignInTesting.h"
#include "support/Glass.h"

#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEditUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVSignOutController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/ui/Application.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"

#include <QTest>

namespace {

const QString kNumber = QStringLiteral("+46701234567");
// kHolder starts out holding kNumber; kMover starts with another number and is the account that
// takes kNumber over from personal details.
const QString kHolder = QStringLiteral("eva.lind@brisvane.se");
const QString kMover = QStringLiteral("karin.ek@brisvane.se");

/// When the application ends, as a number is taken over with its code.
enum class EndMoment {
    // Ordered from earliest to latest: before the code's answer, while the success view shows,
    // mid-slide of the code screen by timer or by tap, and mid-slide of the dialog.
    WhileTheCodeIsChecked,
    WhileVerifiedShows,
    AsTheCodeScreenClosesByItsTimer,
    AsTheCodeScreenClosesByATap,
    AsTheDialogCloses,
};

class NumberMove : public SignInTest {
protected:
    void SetUp() override {
        sim::UserAccount eva;
        eva.email = kHolder;
        eva.password = QStringLiteral("hemligt1");
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = kNumber;
        service.users().addAccount(eva);
        sim::UserAccount karin;
        karin.email = kMover;
        karin.password = QStringLiteral("karin123");
        karin.firstName = QStringLiteral("Karin");
        karin.lastName = QStringLiteral("Ek");
        karin.mobilePhoneNumber = QStringLiteral("+46705556677");
        service.users().addAccount(karin);
    }

    // Advances the application's clock by 0.05 s before each check, so timers and animations move
    // on while waiting; the result is waitFor's, false when it gave up.
    bool advanceUntil(const std::function<bool()>& condition) {
        return testsupport::waitFor([&] {
            testsupport::advance(0.05);
            return condition();
        });
    }

    /// The number-collision dialog on top, once the refusal has been answered with it.
    std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController> collisionDialog() {
        // Polls until the collision dialog is the top controller, then advances one second more
        // before returning it; returns null if the wait ends without it.
        std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController> dialog;
        advanceUntil([&] {
            dialog = std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost());
            return dialog != nullptr;
        });
        testsupport::advance(1);
        return dialog;
    }

    /// In the collision dialog: the button that takes the number over, then the code typed on
    /// the code screen, which is returned as it checks the code.
    std::shared_ptr<ORVSMSValidationViewController>
    typeTheCode(ORVForgotPasswordAndNumberCollisionViewController& dialog) {
        // Fires the button's touchUpInside signal directly rather than clicking; the code screen
        // is then expected as the first controller of the navigation controller on top.
        Q_EMIT dialog.numberCollisionView()->createNewAccountButton()->touchUpInside(QPointF());
        testsupport::advance(1);
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(topMost());
        const auto code = navigation ? std::dynamic_pointer_cast<ORVSMSValidationViewController>(
                                           navigation->viewControllers().front())
                                     : nullptr;
        if (!code) {
            ADD_FAILURE() << "no code screen";
            return nullptr;
        }
        // The code screen must have been opened to claim the number; a mismatch is recorded as a
        // failure but the test goes on.
        EXPECT_TRUE(code->isUsedToClaimNumber());
        // Waits for the screen's pending reply before typing, so the code goes into a screen that
        // is ready for it.
        waitForReply(code->view());
        type(*code->hiddenTextField(), QStringLiteral("1234"));
        return code;
    }

    /// As `typeTheCode`; returns when the code screen and the dialog have closed.
    void takeOverWithOneCode(ORVForgotPasswordAndNumberCollisionViewController& dialog) {
        // The navigation controller is taken before waiting because success is judged by it: the
        // top must be neither it nor the dialog, so both have been dismissed.
        const auto code = typeTheCode(dialog);
        ASSERT_NE(code, nullptr);
        const auto navigation = code->navigationController();
        waitForReply(code->view());
        ASSERT_TRUE(advanceUntil([&] {
            const auto top = topMost();
            return top != navigation && top.get() != &dialog;
        })) << "the code screen and then the dialog close";
    }

    /// As `typeTheCode`, then the application ends at `moment`.
    void takeOverAndEnd(ORVForgotPasswordAndNumberCollisionViewController& dialog, EndMoment moment) {
        const auto code = typeTheCode(dialog);
        ASSERT_NE(code, nullptr);
        const auto navigation = code->navigationController();
        // Every moment except the first waits for the success view and one more second;
        // WhileTheCodeIsChecked ends straight after the code is typed, with its check still
        // pending.
        if (moment != EndMoment::WhileTheCodeIsChecked) {
            ASSERT_TRUE(testsupport::waitFor([&] { return code->isShowingSuccessView(); }));
            testsupport::advance(1);
        }
        // "Your number is verified" closes by itself 3.5 s after it showed, then the code screen
        // slides down (0.4 s) and the dialog after it (0.25 s).
        const double closesIn = ORVSMSValidationViewController::kAutomaticCloseSeconds - 1;
        switch (moment) {
        case EndMoment::WhileTheCodeIsChecked:
        case EndMoment::WhileVerifiedShows:
            break;
        case EndMoment::AsTheCodeScreenClosesByItsTimer:
            testsupport::advance(closesIn + 0.1);
            break;
        case EndMoment::AsTheCodeScreenClosesByATap:
            ASSERT_TRUE(glass::click(*code->successContainerView()));
            testsupport::advance(0.1);
            break;
        case EndMoment::AsTheDialogCloses:
            testsupport::advance(closesIn + 0.5);
            ASSERT_EQ(topMost().get(), &dialog) << "the code screen has gone";
            ASSERT_GT(dialog.view()->y(), 0) << "the dialog slides down";
            break;
        }
        // For both code-screen moments the navigation controller must still be on top and shifted
        // down, proving that termination falls inside its slide.
        if (moment == EndMoment::AsTheCodeScreenClosesByItsTimer ||
            moment == EndMoment::AsTheCodeScreenClosesByATap) {
            ASSERT_EQ(topMost(), navigation);
            ASSERT_GT(navigation->view()->y(), 0) << "the code screen slides down";
        }
        kit::Application::sharedApplication().terminate();
    }

    /// Fills the registration page in and registers, as the anonymous passenger.
    void signUp(const QString& email, const QString& phone) {
        // Presents the registration page over the root, fills its fields directly and calls its
        // register handler, instead of typing and tapping.
        const auto navigation =
            ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
                true);
        root->presentViewController(navigation, true);
        testsupport::advance(1);
        const auto container = std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
        ASSERT_NE(container, nullptr);
        const auto page = container->registerViewController();
        page->emailTextField()->becomeFirstResponder();
        page->emailTextField()->setText(email);
        page->passwordTextField()->setText(QStringLiteral("nils1234"));
        page->nameTextField()->setText(QStringLiteral("Nils Berg"));
        page->phoneTextField()->setText(phone);
        page->didTouchRegisterNewUserButton(nullptr);
    }

    /// After a number was taken over during a sign-up: the registration went through without
    /// the collision box coming back.
    void expectSignedUpWithoutAnotherCollision(const QString& email) {
        // Stops waiting at whichever comes first: the collision dialog back on top, or the user no
        // longer anonymous; then only the second must have happened.
        ASSERT_TRUE(advanceUntil([&] {
            return std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost()) ||
                   !ORVUserManager::sharedManager().currentUserIsAnonymous();
        }));
        EXPECT_EQ(std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost()),
                  nullptr)
            << "the collision box does not come back after the number was verified";
        EXPECT_EQ(currentUserName(), email);
    }

    int claims() const { return requestCount("POST", "claimphonenumber/resetphonenumber"); }

    // A missing account yields a marker that equals neither a number nor an empty string, so any
    // comparison against it fails and shows why.
    QString numberOf(const QString& email) {
        const sim::UserAccount* account = service.users().account(email);
        return account ? account->mobilePhoneNumber : QStringLiteral("<no account>");
    }

    // Signs in as kMover through the user manager, waits until either callback has run, and
    // requires exactly one success.
    void signInKarin() {
        int signedIn = 0;
        int refused = 0;
        ORVUserManager::sharedManager().authenticateUserWithUsername(
            kMover, QStringLiteral("karin123"), QString(),
            [&](const std::shared_ptr<ORVUser>&) { ++signedIn; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { ++refused; }, QString());
        ASSERT_TRUE(testsupport::waitFor([&] { return signedIn + refused > 0; }));
        ASSERT_EQ(signedIn, 1);
    }
};

} // namespace

TEST_F(NumberMove, MovedFromThePersonalDetailsTheNumberLeavesItsHolderAndASignUpTakesItWithOneCode) {
    ASSERT_NO_FATAL_FAILURE(signInKarin());
    const auto stack = root->rootNavigationController();
    const auto details =
        ORVEditUserViewController::controllerWithUser(ORVUserManager::sharedManager().currentUser());
    stack->pushViewController(details, false);
    testsupport::advance(1);
    // The local form of kNumber; updateSaveButtonState is called after setText so the button's
    // enabled state is re-evaluated before it is asserted.
    details->phoneNumberTextField()->setText(QStringLiteral("0701234567"));
    details->updateSaveButtonState();
    ASSERT_TRUE(details->saveButton()->isEnabled());
    QTest::mouseClick(details->saveButton(), Qt::LeftButton);

    auto dialog = collisionDialog();
    ASSERT_NE(dialog, nullptr);
    // Opened from personal details the dialog is not in registration mode; opened from the sign-up
    // below it is.
    EXPECT_FALSE(dialog->isInRegistration()) << "the personal details offer to move the number here";
    ASSERT_NO_FATAL_FAILURE(takeOverWithOneCode(*dialog));
    // After the code the details save is sent again and the details screen leaves the stack; that
    // is what this wait detects.
    ASSERT_TRUE(advanceUntil([&] { return stack->topViewController() != details; }))
        << "the save is repeated and the screen closes";
    EXPECT_EQ(claims(), 1);
    EXPECT_EQ(numberOf(kMover), kNumber);
    EXPECT_EQ(numberOf(kHolder), QString()) << "the number left the account that held it";
    EXPECT_EQ(service.users().accountWithPhoneNumber(kNumber)->email, kMover);

    // Signed out, a sign-up with that number takes it over from her with one code.
    ORVSignOutController::signOutController()->signOut();
    testsupport::advance(1);
    ASSERT_TRUE(ORVUserManager::sharedManager().currentUserIsAnonymous());
    signUp(QStringLiteral("nils.berg@example.se"), QStringLiteral("0701234567"));
    dialog = collisionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isInRegistration());
    ASSERT_NO_FATAL_FAILURE(takeOverWithOneCode(*dialog));
    expectSignedUpWithoutAnotherCollision(QStringLiteral("nils.berg@example.se"));
    // Two moves in this test, one claim each, so the count reaches two.
    EXPECT_EQ(claims(), 2) << "one code for each move";
    EXPECT_EQ(numberOf("nils.berg@example.se"), kNumber);
    EXPECT_EQ(numberOf(kMover), QString());
    EXPECT_EQ(numberOf(kHolder), QString());
}

TEST_F(NumberMove, ASignUpTakesOverANumberLeftOnTwoAccountsWithOneCode) {
    // Two accounts hold one number, as a state file written by an older stand-in can leave
    // them: the built-in social passenger's and Olle's.
    const QString number = QStringLiteral("+46709990001");
    sim::UserAccount olle;
    olle.email = QStringLiteral("olle.berg@brisvane.se");
    olle.password = QStringLiteral("olle1234");
    olle.mobilePhoneNumber = number;
    service.users().addAccount(olle);
    ASSERT_EQ(numberOf(QStringLiteral("olle.berg@brisvane.se")), number);
    ASSERT_EQ(numberOf(QStringLiteral("astrid.lind@brisvane.invalid")), number);

    signUp(QStringLiteral("nils.berg@example.se"), QStringLiteral("0709990001"));
    const auto dialog = collisionDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(takeOverWithOneCode(*dialog));
    expectSignedUpWithoutAnotherCollision(QStringLiteral("nils.berg@example.se"));
    // A single claim frees the number from both accounts; both end with an empty number.
    EXPECT_EQ(claims(), 1) << "one SMS round";
    EXPECT_EQ(numberOf(QStringLiteral("nils.berg@example.se")), number);
    EXPECT_EQ(numberOf(QStringLiteral("olle.berg@brisvane.se")), QString());
    EXPECT_EQ(numberOf(QStringLiteral("astrid.lind@brisvane.invalid")), QString());
}

// What a verified code was asked for goes on when the application ends meanwhile, also while
// the code screen or the dialog slides away: a sign-up with a number another account holds makes
// the account, and personal details saved with such a number keep it, with the name typed with
// it, on the service and on the phone.
class NumberMoveAtTheEnd : public NumberMove, public testing::WithParamInterface<EndMoment> {};

// Runs once per EndMoment; whatever the moment, the account must exist with kNumber and be the
// signed-in user afterwards.
TEST_P(NumberMoveAtTheEnd, ASignUpWhoseNumberIsVerifiedAsTheApplicationEndsMakesTheAccount) {
    signUp(QStringLiteral("nils.berg@example.se"), QStringLiteral("0701234567"));
    const auto dialog = collisionDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(takeOverAndEnd(*dialog, GetParam()));
    EXPECT_EQ(numberOf(QStringLiteral("nils.berg@example.se")), kNumber) << "the account is made";
    EXPECT_EQ(numberOf(kHolder), QString());
    EXPECT_EQ(currentUserName(), "nils.berg@example.se") << "the next start is signed in";
}

TEST_P(NumberMoveAtTheEnd, PersonalDetailsSavedWithANumberVerifiedAsTheApplicationEndsKeepIt) {
    ASSERT_NO_FATAL_FAILURE(signInKarin());
    const auto details =
        ORVEditUserViewController::controllerWithUser(ORVUserManager::sharedManager().currentUser());
    root->rootNavigationController()->pushViewController(details, false);
    testsupport::advance(1);
    details->nameTextField()->setText(QStringLiteral("Karin Ekdahl"));
    details->phoneNumberTextField()->setText(QStringLiteral("0701234567"));
    details->updateSaveButtonState();
    QTest::mouseClick(details->saveButton(), Qt::LeftButton);
    const auto dialog = collisionDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(takeOverAndEnd(*dialog, GetParam()));
    EXPECT_EQ(numberOf(kMover), kNumber);
    EXPECT_EQ(service.users().account(kMover)->lastName, "Ekdahl") << "the name typed with the number";
    const auto phone = ORVUserManager::sharedManager().currentUser();
    EXPECT_EQ(phone->mobilePhoneNr(), kNumber) << "the phone's copy holds the saved number";
    EXPECT_EQ(phone->lastName(), "Ekdahl");
}

// The name generator gives each instance the moment's own name as its suffix; the empty string
// after the switch is reached for no listed value.
INSTANTIATE_TEST_SUITE_P(Moments, NumberMoveAtTheEnd,
                         testing::Values(EndMoment::WhileTheCodeIsChecked, EndMoment::WhileVerifiedShows,
                                         EndMoment::AsTheCodeScreenClosesByItsTimer,
                                         EndMoment::AsTheCodeScreenClosesByATap,
                                         EndMoment::AsTheDialogCloses),
                         [](const auto& info) {
                             switch (info.param) {
                             case EndMoment::WhileTheCodeIsChecked:
                                 return std::string("WhileTheCodeIsChecked");
                             case EndMoment::WhileVerifiedShows:
                                 return std::string("WhileVerifiedShows");
                             case EndMoment::AsTheCodeScreenClosesByItsTimer:
                                 return std::string("AsTheCodeScreenClosesByItsTimer");
                             case EndMoment::AsTheCodeScreenClosesByATap:
                                 return std::string("AsTheCodeScreenClosesByATap");
                             case EndMoment::AsTheDialogCloses:
                                 return std::string("AsTheDialogCloses");
                             }
                             return std::string();
                         });
