// Account roads at the glass on both phones: signing up and the personal details typed key by key
// with every field being typed in kept in sight and the form's main button reached above the
// keyboard, the keys going on to the field a form's message names once its OK is clicked, and the
// SMS code typed with keys on the number-verification and number-collision roads. Screens are
// asked only where their controls are drawn and what they show.
#include "account/ORVAccountTexts.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEditUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVMyProfileViewController.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVPincodeView.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "payments/ORVPaymentToken.h"
#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/DemoAccounts.h"
#include "sim/Reply.h"
#include "sim/UserAccount.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/modal/ORVAlertViewController.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/TextField.h"

#include <QAbstractButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using testsupport::advance;
using testsupport::readable;
using testsupport::rowReading;
using testsupport::settle;

/// How long the passenger takes from one key to the next: the first keys come while the form
/// still slides into place.
constexpr double kKeyGap = 0.08;
const QString kNumber = QStringLiteral("+46701234567");
const QString kEmail = QStringLiteral("anna.svensson@example.se");

/// A message a form brings when it is sent: the texts typed into its fields and the field the
/// message names.
struct MessageCase {
    enum class Field { Email, Password, Phone };
    const char* about;
    const char* email;
    const char* password;
    const char* phone;
    const char* messageKey;
    Field named;
};

const MessageCase kMessageCases[] = {
    {"an e-mail without @", "anna.svensson.example.se", "resa1234", "0701234567", "email_format_error",
     MessageCase::Field::Email},
    {"a password under five characters", "anna.svensson@example.se", "resa", "0701234567",
     "registration_not_valid_password_error", MessageCase::Field::Password},
    {"a wrong mobile number", "anna.svensson@example.se", "resa1234", "12345678901234567890",
     "not_valid_phone_error", MessageCase::Field::Phone},
};

std::string nameOf(const QWidget& widget) {
    return widget.objectName().isEmpty() ? widget.metaObject()->className()
                                         : widget.objectName().toStdString();
}

/// Account roads on the phone named by the test's parameter.
class AccountAtTheGlass : public testsupport::GlassRoad, public testing::WithParamInterface<const char*> {
protected:
    enum class Half { SignIn, SignUp };

    /// Clicks the "Sign in" (left) or "Sign up" (right) half of a "Sign in / sign up" button and
    /// takes the sign-in and registration screen it presents; false when none came.
    bool openAccountThrough(const QWidget& button, Half half) {
        const int x = half == Half::SignIn ? button.width() / 4 : button.width() * 3 / 4;
        const QPoint point = button.mapTo(window, QPoint(x, button.height() / 2));
        EXPECT_TRUE(&button == glass::widgetAt(*window, point) ||
                    button.isAncestorOf(glass::widgetAt(*window, point)));
        glass::clickAt(*window, point);
        advance(1);
        account = presentedInStackBy<ORVSignInOrRegisterViewController>(*root);
        if (!account) {
            ADD_FAILURE() << "the button opens the sign-in and registration screen";
            return false;
        }
        bar = &account->navigationController()->navigationBar();
        return true;
    }

    /// The menu's "Sign up" (the right half of its button) and the registration page it opens.
    std::shared_ptr<ORVCreateUserViewController> openSignUp() {
        openMenu();
        if (!openAccountThrough(*root->menuViewController()->signInOrRegisterButton(), Half::SignUp)) {
            return nullptr;
        }
        return account->registerViewController();
    }

    void openMenu() {
        kit::BarButtonView* menu = navigation->navigationBar().leftButton();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(glass::click(*menu));
        advance(1);
    }

    /// The menu's "My profile" row and the profile it opens.
    std::shared_ptr<ORVMyProfileViewController> openMyProfile() {
        openMenu();
        kit::TableViewCell* profileRow =
            rowReading(*root->menuViewController()->tableView(), QStringLiteral("My profile"));
        if (!profileRow) {
            ADD_FAILURE() << "the menu has a \"My profile\" row";
            return nullptr;
        }
        EXPECT_TRUE(glass::click(*profileRow));
        advance(2);
        return top<ORVMyProfileViewController>();
    }

    /// My profile's sign-out button and the sign-out confirmed in its question.
    void signOutFromMyProfile() {
        const auto profileScreen = openMyProfile();
        ASSERT_NE(profileScreen, nullptr);
        ASSERT_TRUE(glass::click(*profileScreen->signInOrSignOutButton()));
        advance(1);
        const auto question = kit::AlertView::visibleAlert();
        ASSERT_NE(question, nullptr) << "signing out is asked first";
        ASSERT_TRUE(glass::click(*question->buttonAtIndex(1)));
        advance(1);
        ASSERT_FALSE(ORVUserManager::sharedManager().isLoggedIn());
    }

    /// My profile's "Sign in / sign up" (its right half) and the registration page it opens.
    std::shared_ptr<ORVCreateUserViewController> openSignUpFromMyProfile() {
        const auto profileScreen = top<ORVMyProfileViewController>();
        if (!profileScreen) {
            ADD_FAILURE() << "my profile is shown";
            return nullptr;
        }
        if (!openAccountThrough(*profileScreen->signInOrSignOutButton(), Half::SignUp)) {
            return nullptr;
        }
        return account->registerViewController();
    }

    /// Whether the passenger sees `field` whole, below the navigation bar and above the keyboard.
    testing::AssertionResult inSight(const QWidget& field) const { return GlassRoad::inSight(field, *bar); }

    /// Types `text` key by key into `field`, which has the focus: each key lands in it and it
    /// stays in sight while it is typed in.
    void typeInto(const kit::TextField& field, const QString& text) {
        ASSERT_TRUE(field.hasFocus()) << nameOf(field) << " has the focus";
        for (const QChar key : text) {
            const QString before = field.text();
            glass::type(*window, QString(key));
            ASSERT_EQ(field.text(), before + key) << "the key lands in " << nameOf(field);
            advance(kKeyGap);
            ASSERT_TRUE(inSight(field)) << "after \"" << QString(key).toStdString() << '"';
        }
    }

    /// Next on the keyboard: the focus goes to `following`.
    void pressNext(const kit::TextField& following) {
        glass::key(*window, Qt::Key_Return);
        ASSERT_TRUE(following.hasFocus()) << "Next moves to " << nameOf(following);
    }

    /// Types over what `fields` hold, one after the other from the one with the focus: each one's
    /// text selected whole and typed over key by key, then Next to the following one.
    void typeOver(const std::vector<std::pair<const kit::TextField*, QString>>& fields) {
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const auto& [field, text] = fields[index];
            ASSERT_TRUE(field->hasFocus()) << nameOf(*field) << " has the focus";
            glass::key(*window, Qt::Key_A, Qt::ControlModifier);
            for (const QChar key : text) {
                glass::type(*window, QString(key));
                advance(kKeyGap);
            }
            ASSERT_EQ(field->text(), text) << "typed into " << nameOf(*field);
            if (index + 1 < fields.size()) {
                glass::key(*window, Qt::Key_Return);
            }
        }
        advance(1);
    }

    /// One key `field` takes: a digit for a number.
    static QString keyFor(const kit::TextField& field) {
        return dynamic_cast<const ORVCountryCodeParsingPhoneField*>(&field) ? QStringLiteral("5")
                                                                            : QStringLiteral("x");
    }

    /// Whether a key typed now lands in `field` (where its cursor stands).
    testing::AssertionResult keyLandsIn(const kit::TextField& field) {
        const QString before = field.text();
        const QString key = keyFor(field);
        glass::type(*window, key);
        const QString after = field.text();
        if (after.size() != before.size() + 1 || after.count(key) != before.count(key) + 1) {
            return testing::AssertionFailure() << "the key \"" << key.toStdString() << "\" is not in "
                                               << nameOf(field) << " (\"" << after.toStdString() << "\")";
        }
        return testing::AssertionSuccess();
    }

    /// Where the passenger can click `field`: the middle of the part of it seen between the bar
    /// and the keyboard, where nothing covers it; nothing when too little of it shows.
    std::optional<QPoint> clickableAt(const kit::TextField& field) const {
        const QWidget* keyboard = window->findChild<QWidget*>(QStringLiteral("keyboard"));
        const int top = bar->mapTo(window, QPoint(0, bar->height())).y();
        const int bottom =
            keyboard && keyboard->isVisible() ? keyboard->mapTo(window, QPoint(0, 0)).y() : window->height();
        const QRect seen = glass::visiblePart(field) & QRect(0, top, window->width(), bottom - top);
        if (seen.height() < field.height() / 2) {
            return std::nullopt;
        }
        const QWidget* drawn = glass::widgetAt(*window, seen.center());
        return drawn == &field || field.isAncestorOf(drawn) ? std::optional(seen.center()) : std::nullopt;
    }

    /// The form's message `key` on screen, its OK clicked: the keys go to `named`, in sight, and a
    /// click on it, or on another of the form's `fields` the passenger sees, gives the one clicked
    /// the keys.
    void answerTheMessage(const char* key, const kit::TextField& named,
                          const std::vector<const kit::TextField*>& fields) {
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr) << "the form tells what is wrong";
        EXPECT_EQ(alert->message(), ORVAccountTexts::text(key));
        ASSERT_NE(alert->buttonAtIndex(0), nullptr);
        ASSERT_TRUE(glass::click(*alert->buttonAtIndex(0)));
        advance(1);
        ASSERT_FALSE(kit::AlertView::anyVisible());
        EXPECT_TRUE(keyLandsIn(named)) << "after OK";
        ASSERT_TRUE(inSight(named));
        ASSERT_TRUE(glass::click(named));
        EXPECT_TRUE(keyLandsIn(named)) << "after a click on it";
        const auto other = std::find_if(fields.begin(), fields.end(), [&](const kit::TextField* field) {
            return field != &named && clickableAt(*field);
        });
        ASSERT_NE(other, fields.end()) << "another field in sight";
        glass::clickAt(*window, *clickableAt(**other));
        EXPECT_TRUE(keyLandsIn(**other)) << "after a click on " << nameOf(**other);
    }

    /// Turns the mouse wheel over the form, just below the bar, until `widget` is in sight.
    bool wheelUntilInSight(const QWidget& widget, int notches) {
        const QPoint overTheForm(window->width() / 2, bar->mapTo(window, QPoint(0, bar->height() + 40)).y());
        for (int turn = 0; turn < 10 && !inSight(widget); ++turn) {
            glass::wheel(*window, overTheForm, notches);
            advance(1);
        }
        return inSight(widget);
    }

    /// The passenger clicks `field` again, scrolls down to the form's `button` while the field
    /// edits (on the smallest phone the field goes under the bar) and clicks it.
    void sendWhileTheFieldEdits(const kit::TextField& field, const QWidget& button) {
        ASSERT_TRUE(wheelUntilInSight(field, 1));
        ASSERT_TRUE(glass::click(field));
        advance(1);
        ASSERT_TRUE(wheelUntilInSight(button, -1));
        ASSERT_TRUE(glass::click(button));
        advance(1);
    }

    /// The menu's "Sign in" (the left half of its button) and the sign-in page it opens.
    std::shared_ptr<ORVSignInViewController> openSignIn() {
        openMenu();
        if (!openAccountThrough(*root->menuViewController()->signInOrRegisterButton(), Half::SignIn)) {
            return nullptr;
        }
        return account->signInViewController();
    }

    /// The menu's "My profile", then its "Personal details".
    std::shared_ptr<ORVEditUserViewController> openPersonalDetails() {
        const auto profileScreen = openMyProfile();
        if (!profileScreen) {
            ADD_FAILURE() << "My profile opens the profile";
            return nullptr;
        }
        return openPersonalDetailsFrom(*profileScreen);
    }

    /// The profile's "Personal details".
    std::shared_ptr<ORVEditUserViewController>
    openPersonalDetailsFrom(const ORVMyProfileViewController& profile) {
        kit::TableViewCell* detailsRow = rowReading(*profile.tableView(), QStringLiteral("Personal details"));
        EXPECT_TRUE(detailsRow && glass::click(*detailsRow));
        advance(1);
        bar = &navigation->navigationBar();
        return top<ORVEditUserViewController>();
    }

    /// Fills the registration form key by key, moving on with Next.
    void signUpAs(ORVCreateUserViewController& form, const QString& number, const QString& email = kEmail) {
        ASSERT_TRUE(glass::click(*form.emailTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*form.emailTextField(), email));
        ASSERT_NO_FATAL_FAILURE(pressNext(*form.passwordTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*form.passwordTextField(), QStringLiteral("resa1234")));
        ASSERT_NO_FATAL_FAILURE(pressNext(*form.nameTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*form.nameTextField(), QStringLiteral("Anna Svensson")));
        ASSERT_NO_FATAL_FAILURE(pressNext(*form.phoneTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*form.phoneTextField(), number));
        advance(1);
        ASSERT_TRUE(inSight(*form.btnAdd())) << "SAVE stands above the number pad with the number";
        ASSERT_TRUE(glass::click(*form.btnAdd()));
    }

    /// Types the SMS code on the code screen with keys through the window: each digit lands in
    /// the next box.
    void typeTheCode(const ORVSMSValidationViewController& code, const QString& digits) {
        const QString before = code.pincodeView()->getCode();
        ASSERT_TRUE(before.isEmpty()) << before.toStdString();
        for (qsizetype typed = 0; typed < digits.size(); ++typed) {
            glass::type(*window, digits.at(typed));
            if (typed + 1 < digits.size()) {
                ASSERT_EQ(code.pincodeView()->getCode(), digits.left(typed + 1))
                    << "the digit lands in its box";
            }
            advance(kKeyGap);
        }
    }

    /// Signed in as the stand-in's demo account of a number not yet proved, a trip picked and
    /// BOOK clicked: the service refuses the booking until the number is proved, and the code
    /// screen it brings (none when it did not come).
    std::shared_ptr<ORVSMSValidationViewController> bookWithANumberNotYetProved() {
        sim::DemoAccounts::addUntaken(service.users());
        const sim::UserAccount nora = sim::DemoAccounts::unprovedNumberHolder();
        EXPECT_NO_FATAL_FAILURE(start());
        EXPECT_NO_FATAL_FAILURE(signInFromTheMenu(nora.email, nora.password));
        EXPECT_NO_FATAL_FAILURE(pickATripByTapping());
        const auto confirmation = next();
        if (!confirmation) {
            ADD_FAILURE() << "Next opens the confirmation";
            return nullptr;
        }
        log.sinceLastLook();
        EXPECT_TRUE(glass::click(*confirmation->confirmBookingButton()));
        settle();
        const QSet<QString> sent = log.sinceLastLook();
        EXPECT_TRUE(sent.contains("POST booking") && sent.contains("POST userverification"))
            << readable(sent);
        EXPECT_EQ(service.orders().count(), 0) << "the booking is refused";
        EXPECT_EQ(service.phoneVerification().codesSent(nora.mobilePhoneNumber), 1);
        return presentedInStackBy<ORVSMSValidationViewController>(*confirmation);
    }

    /// The order placed again once the code screen has closed, paid with `paymentId`.
    void expectTheOrderPlacedWith(qint64 paymentId) {
        ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
        ASSERT_EQ(service.orders().count(), 1);
        const auto sent = service.lastRequest("POST", "booking");
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->jsonObject().value("PaymentId").toInteger(), paymentId);
    }

    /// Eva's account holds the number the passenger signs up with.
    void giveEvaTheNumber() {
        sim::UserAccount eva;
        eva.email = QStringLiteral("eva.lind@brisvane.se");
        eva.password = QStringLiteral("hemligt1");
        eva.mobilePhoneNumber = kNumber;
        service.users().addAccount(eva);
    }

    /// The sign-up refused for the number: the collision dialog's "Create a new account", and
    /// one SMS code typed with keys on the code screen; the sign-up then goes through without
    /// the collision coming back.
    void createTheAccountWithOneCode(const ORVCreateUserViewController& form) {
        const auto dialog = presentedBy<ORVForgotPasswordAndNumberCollisionViewController>(form);
        ASSERT_NE(dialog, nullptr) << "the number collision is told";
        ASSERT_TRUE(glass::click(*dialog->numberCollisionView()->createNewAccountButton()));
        advance(1);
        ASSERT_NO_FATAL_FAILURE(settle());
        const auto code = presentedInStackBy<ORVSMSValidationViewController>(*dialog);
        ASSERT_NE(code, nullptr);
        log.sinceLastLook();
        ASSERT_NO_FATAL_FAILURE(typeTheCode(*code, QStringLiteral("1234")));
        ASSERT_NO_FATAL_FAILURE(settle());
        const QSet<QString> claimed = log.sinceLastLook();
        EXPECT_TRUE(claimed.contains("POST claimphonenumber/resetphonenumber")) << readable(claimed);
        advance(5);
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(presentedBy<ORVForgotPasswordAndNumberCollisionViewController>(form), nullptr)
            << "the number verified, the collision does not come back";
        EXPECT_EQ(service.requests("POST", "claimphonenumber/resetphonenumber").size(), 1) << "one SMS round";
        EXPECT_EQ(service.users().account(QStringLiteral("eva.lind@brisvane.se"))->mobilePhoneNumber,
                  QString());
    }

    /// The name and `number` typed key by key into the personal details, moving on with Next.
    void fillPersonalDetails(ORVEditUserViewController& details, const QString& number) {
        ASSERT_TRUE(glass::click(*details.nameTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*details.nameTextField(), QStringLiteral("Anna Svensson")));
        ASSERT_NO_FATAL_FAILURE(pressNext(*details.emailTextField()));
        ASSERT_NO_FATAL_FAILURE(pressNext(*details.phoneNumberTextField()));
        ASSERT_NO_FATAL_FAILURE(typeInto(*details.phoneNumberTextField(), number));
        advance(1);
    }

    /// The registered passenger, as the application now knows them.
    void expectSignedUp() {
        const auto user = ORVUserManager::sharedManager().currentUser();
        ASSERT_NE(user, nullptr);
        EXPECT_FALSE(user->isAnonymous());
        EXPECT_EQ(user->username(), kEmail);
        EXPECT_EQ(user->mobilePhoneNr(), kNumber);
        advance(5);
        EXPECT_EQ(root->presentedViewController(), nullptr) << "the sign-up closes";
    }

    testsupport::ProfileScope profile{GetParam()};
    std::shared_ptr<ORVSignInOrRegisterViewController> account;
    kit::NavigationBar* bar = nullptr;
};

TEST_P(AccountAtTheGlass, ANewPassengerSignsUpTypingEveryFieldInSight) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(signUpAs(*form, QStringLiteral("0701234567")));
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> registered = log.sinceLastLook();
    EXPECT_TRUE(std::any_of(registered.begin(), registered.end(),
                            [](const QString& request) { return request.startsWith("PUT user/"); }))
        << "the anonymous account becomes the passenger's " << readable(registered);
    ASSERT_NO_FATAL_FAILURE(expectSignedUp());
}

TEST_P(AccountAtTheGlass, SignUpForAVaultedCardKeepsEveryFieldInSight) {
    ASSERT_NO_FATAL_FAILURE(start());
    // As the add-card screen opens it for a passenger without an account once the card is
    // vaulted: at the registration page, under the text that tells why an account is needed.
    ORVPaymentToken card;
    card.setTokenId(QStringLiteral("tok_visa"));
    root->presentViewController(
        ORVSignInOrRegisterViewController::
            signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
                card, true, {}, QString(), true, false),
        true);
    advance(1);
    account = presentedInStackBy<ORVSignInOrRegisterViewController>(*root);
    ASSERT_NE(account, nullptr);
    bar = &account->navigationController()->navigationBar();
    ASSERT_TRUE(account->signInOrRegisterInformationLabel()->isVisible());
    ASSERT_NO_FATAL_FAILURE(signUpAs(*account->registerViewController(), QStringLiteral("0701234567")));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto user = ORVUserManager::sharedManager().currentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->username(), "anna.svensson@example.se");
}

TEST_P(AccountAtTheGlass, NextMovesToThePasswordAtAnyMomentOfTheFormsSlide) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ORVEmailTextField& email = *form->emailTextField();
    ORVPasswordTextField& password = *form->passwordTextField();
    // The first click grows the form, slides its rows into place, hides the page toggle and
    // brings the keyboard up; Next comes at one moment of that after another, the form
    // collapsed again with the bar's back button in between.
    for (const double moment : {0.0, 0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.6}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(glass::click(email));
        const QString typed = email.text();
        glass::type(*window, QStringLiteral("a"));
        advance(moment);
        glass::key(*window, Qt::Key_Return);
        ASSERT_TRUE(password.hasFocus()) << "Next moves to the password";
        const QString secret = password.text();
        glass::type(*window, QStringLiteral("x"));
        EXPECT_EQ(password.text(), secret + "x") << "the key lands in the password";
        EXPECT_EQ(email.text(), typed + "a") << "the e-mail keeps what was typed in it";
        advance(1);
        EXPECT_TRUE(inSight(password));
        ASSERT_TRUE(glass::click(*bar->leftButton())) << "back to the compact form";
        advance(1);
        ASSERT_FALSE(form->isShowingFullViewMode());
    }
}

TEST_P(AccountAtTheGlass, SignInStandsAboveTheKeyboardWithTheEmailBeingTyped) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto page = openSignIn();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(glass::click(*page->emailTextField()));
    ASSERT_NO_FATAL_FAILURE(typeInto(*page->emailTextField(), QStringLiteral("anna.svensson@example.se")));
    advance(1);
    EXPECT_TRUE(inSight(*page->signInButton())) << "SIGN IN stands above the keyboard with the e-mail";
    EXPECT_TRUE(inSight(*page->emailTextField()));
}

TEST_P(AccountAtTheGlass, AfterAFailedSignInTheKeysTypedAtOnceAfterTryAgainLandInThePassword) {
    sim::UserAccount eva;
    eva.email = QStringLiteral("eva.lind@brisvane.se");
    eva.password = QStringLiteral("hemligt1");
    service.users().addAccount(eva);
    ASSERT_NO_FATAL_FAILURE(start());
    const auto page = openSignIn();
    ASSERT_NE(page, nullptr);
    ORVPasswordTextField& password = *page->passwordTextField();
    ASSERT_TRUE(glass::click(*page->emailTextField()));
    ASSERT_NO_FATAL_FAILURE(typeInto(*page->emailTextField(), eva.email));
    // Sent with the keyboard's Go (the password stops editing) and with SIGN IN (it edits on).
    for (const bool withSignIn : {false, true}) {
        SCOPED_TRACE(withSignIn ? "SIGN IN" : "Go");
        ASSERT_TRUE(glass::click(password));
        advance(1);
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::type(*window, QStringLiteral("hemligt"));
        if (withSignIn) {
            ASSERT_TRUE(glass::click(*page->signInButton()));
        } else {
            glass::key(*window, Qt::Key_Return);
        }
        ASSERT_NO_FATAL_FAILURE(settle());
        const auto failed = presentedBy<ORVAlertViewController>(*account->navigationController());
        ASSERT_NE(failed, nullptr) << "the sign-in failed";
        ASSERT_TRUE(glass::click(*failed->actionButton())) << "TRY AGAIN";
        // A quick typist's next password, a key every 0.08 s from the click on.
        for (const QChar key : QStringLiteral("zzzz")) {
            glass::type(*window, QString(key));
            advance(kKeyGap);
        }
        advance(1);
        EXPECT_EQ(password.text(), "zzzz") << "every key lands in the password";
        EXPECT_TRUE(inSight(password));
    }
}

TEST_P(AccountAtTheGlass, AfterASignUpMessageTheKeysGoToTheFieldItNames) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.about);
        ASSERT_TRUE(glass::click(*form->emailTextField()));
        ASSERT_NO_FATAL_FAILURE(typeOver({{form->emailTextField(), c.email},
                                          {form->passwordTextField(), c.password},
                                          {form->nameTextField(), QStringLiteral("Anna Svensson")},
                                          {form->phoneTextField(), c.phone}}));
        ASSERT_TRUE(glass::click(*form->btnAdd()));
        advance(1);
        const kit::TextField* named[] = {form->emailTextField(), form->passwordTextField(),
                                         form->phoneTextField()};
        ASSERT_NO_FATAL_FAILURE(answerTheMessage(c.messageKey, *named[static_cast<int>(c.named)],
                                                 {form->emailTextField(), form->passwordTextField(),
                                                  form->nameTextField(), form->phoneTextField()}));
        ASSERT_TRUE(glass::click(*bar->leftButton())) << "back to the compact form";
        advance(1);
    }
}

TEST_P(AccountAtTheGlass, AfterAPersonalDetailsMessageTheKeysGoToTheFieldItNames) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto details = openPersonalDetails();
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.about);
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(glass::click(*details->nameTextField()));
        ASSERT_NO_FATAL_FAILURE(typeOver({{details->nameTextField(), QStringLiteral("Anna Svensson")},
                                          {details->emailTextField(), c.email},
                                          {details->phoneNumberTextField(), c.phone},
                                          {details->passwordTextField(), c.password}}));
        ASSERT_TRUE(glass::click(*details->saveButton()));
        advance(1);
        const kit::TextField* named[] = {details->emailTextField(), details->passwordTextField(),
                                         details->phoneNumberTextField()};
        ASSERT_NO_FATAL_FAILURE(
            answerTheMessage(c.messageKey, *named[static_cast<int>(c.named)],
                             {details->nameTextField(), details->emailTextField(),
                              details->phoneNumberTextField(), details->passwordTextField()}));
        // Back to the profile, and the personal details opened anew.
        ASSERT_NE(bar->backButton(), nullptr);
        ASSERT_TRUE(glass::click(*bar->backButton()));
        advance(1);
        const auto profile = top<ORVMyProfileViewController>();
        ASSERT_NE(profile, nullptr);
        details = openPersonalDetailsFrom(*profile);
    }
}

TEST_P(AccountAtTheGlass, AMessageNamingTheFieldBeingTypedInBringsItIntoViewAgain) {
    // The e-mail typed wrong and edited again, the form's button reached with the wheel: the
    // message names the e-mail, which comes back from under the bar, in personal details and in
    // the sign-up form.
    ASSERT_NO_FATAL_FAILURE(start());
    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(glass::click(*details->nameTextField()));
    ASSERT_NO_FATAL_FAILURE(typeOver({{details->nameTextField(), QStringLiteral("Anna Svensson")},
                                      {details->emailTextField(), QStringLiteral("anna.svensson.example.se")},
                                      {details->phoneNumberTextField(), QStringLiteral("0701234567")},
                                      {details->passwordTextField(), QStringLiteral("resa1234")}}));
    ASSERT_NO_FATAL_FAILURE(sendWhileTheFieldEdits(*details->emailTextField(), *details->saveButton()));
    ASSERT_NO_FATAL_FAILURE(
        answerTheMessage("email_format_error", *details->emailTextField(),
                         {details->nameTextField(), details->emailTextField(),
                          details->phoneNumberTextField(), details->passwordTextField()}));

    ASSERT_TRUE(glass::click(*bar->backButton()));
    advance(1);
    ASSERT_NE(top<ORVMyProfileViewController>(), nullptr);
    ASSERT_TRUE(glass::click(*bar->backButton()));
    advance(1);
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(glass::click(*form->emailTextField()));
    ASSERT_NO_FATAL_FAILURE(typeOver({{form->emailTextField(), QStringLiteral("anna.svensson.example.se")},
                                      {form->passwordTextField(), QStringLiteral("resa1234")},
                                      {form->nameTextField(), QStringLiteral("Anna Svensson")},
                                      {form->phoneTextField(), QStringLiteral("0701234567")}}));
    ASSERT_NO_FATAL_FAILURE(sendWhileTheFieldEdits(*form->emailTextField(), *form->btnAdd()));
    ASSERT_NO_FATAL_FAILURE(answerTheMessage(
        "email_format_error", *form->emailTextField(),
        {form->emailTextField(), form->passwordTextField(), form->nameTextField(), form->phoneTextField()}));
}

TEST_P(AccountAtTheGlass, PersonalDetailsAreSavedAboveTheNumberPad) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);
    ASSERT_NO_FATAL_FAILURE(fillPersonalDetails(*details, QStringLiteral("0701234567")));
    ASSERT_TRUE(inSight(*details->saveButton())) << "SAVE stands above the number pad with the number";
    ASSERT_TRUE(glass::click(*details->saveButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_NE(top<ORVEditUserViewController>(), details) << "the saved details close";
    EXPECT_EQ(ORVUserManager::sharedManager().currentUser()->mobilePhoneNr(), kNumber);
}

// A letter in the number, or a digit short: the passenger is told, and nothing is sent or kept.
TEST_P(AccountAtTheGlass, ASignUpWithANumberThatIsNotWholeIsToldAndNotSent) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(signUpAs(*form, QStringLiteral("070-12 34 5x")));
    advance(1);
    ASSERT_NO_FATAL_FAILURE(expectTheInvalidNumberAlert());
    EXPECT_EQ(form->phoneTextField()->text(), QStringLiteral("070-12 34 5x"))
        << "the number is kept for correction";
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> sent = log.sinceLastLook();
    EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const QString& request) {
        return request.contains(" user");
    })) << readable(sent);
    EXPECT_TRUE(ORVUserManager::sharedManager().currentUser()->isAnonymous());

    // Corrected where it stands, the focus back in it: the whole number signs up.
    ASSERT_TRUE(form->phoneTextField()->hasFocus()) << "the keys go to the number again";
    glass::key(*window, Qt::Key_Backspace);
    ASSERT_NO_FATAL_FAILURE(typeInto(*form->phoneTextField(), QStringLiteral("67")));
    ASSERT_EQ(form->phoneTextField()->text(), QStringLiteral("070-12 34 567"));
    ASSERT_TRUE(glass::click(*form->btnAdd()));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(expectSignedUp());
}

TEST_P(AccountAtTheGlass, PersonalDetailsWithANumberThatIsNotWholeAreToldAndNotSaved) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QString before = ORVUserManager::sharedManager().currentUser()->mobilePhoneNr();
    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);
    ASSERT_NO_FATAL_FAILURE(fillPersonalDetails(*details, QStringLiteral("12")));
    ASSERT_TRUE(details->saveButton()->isEnabled());
    ASSERT_TRUE(glass::click(*details->saveButton()));
    advance(1);
    ASSERT_NO_FATAL_FAILURE(expectTheInvalidNumberAlert());
    EXPECT_EQ(top<ORVEditUserViewController>(), details) << "the details stay for correction";
    const auto user = ORVUserManager::sharedManager().currentUser();
    EXPECT_EQ(user->mobilePhoneNr(), before) << "the number is not saved";
    EXPECT_EQ(ORVUserManager::sharedManager().getAnonymousUser()->mobilePhoneNr(), before);
}

TEST_P(AccountAtTheGlass, TheSMSCodeIsTypedWithKeysToVerifyTheNumberOfABooking) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    service.script("POST", "booking",
                   sim::Reply::empty(403).withHeader("Warning", "requiresuserverification"));
    ASSERT_NO_FATAL_FAILURE(bookAsTraveller(*confirmation));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto code = presentedInStackBy<ORVSMSValidationViewController>(*confirmation);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(service.phoneVerification().codesSent(kNumber), 1);
    log.sinceLastLook();

    ASSERT_NO_FATAL_FAILURE(typeTheCode(*code, QStringLiteral("1234")));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(service.phoneVerification().isVerified(kNumber)) << "the typed code verifies the number";
    advance(4);
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    const QSet<QString> booked = log.sinceLastLook();
    EXPECT_TRUE(booked.contains("POST booking")) << "the booking goes again " << readable(booked);
}

// The stand-in's demo account of a number not yet proved, as the run command offers it: BOOK is
// refused until the number is proved, the code typed with keys proves it, and the booking goes
// again and is placed with the account's invoice; the account keeps its proof.
TEST_P(AccountAtTheGlass, ABookingRefusedForANumberNotYetProvedIsPlacedOnceTheCodeIsTyped) {
    const auto code = bookWithANumberNotYetProved();
    ASSERT_NE(code, nullptr) << "the refused booking asks for the code";

    ASSERT_NO_FATAL_FAILURE(typeTheCode(*code, QStringLiteral("1234")));
    ASSERT_NO_FATAL_FAILURE(settle());
    advance(4);
    ASSERT_NO_FATAL_FAILURE(
        expectTheOrderPlacedWith(sim::DemoAccounts::unprovedNumberHolder().defaultPaymentId.value()));
    EXPECT_TRUE(service.users().account(sim::DemoAccounts::unprovedNumberHolder().email)->phoneNumberProved);
}

// The same refusal, and "pay in car" chosen in the code's help instead of the code: the booking
// goes again, paid in the car, which needs no proof, and is placed.
TEST_P(AccountAtTheGlass, ABookingRefusedForANumberNotYetProvedIsPlacedPaidInTheCarFromTheCodesHelp) {
    const auto code = bookWithANumberNotYetProved();
    ASSERT_NE(code, nullptr) << "the refused booking asks for the code";

    ASSERT_TRUE(glass::click(*code->helpButton()));
    advance(1);
    const auto help = presentedBy<ORVSMSValidationHelpViewController>(*code);
    ASSERT_NE(help, nullptr) << "Need help? opens the help";
    ASSERT_TRUE(help->payInCarView()->isVisible()) << "pay in car is offered";
    ASSERT_TRUE(glass::click(*help->payInCarView()));
    ASSERT_NO_FATAL_FAILURE(settle());
    advance(4);
    ASSERT_NO_FATAL_FAILURE(expectTheOrderPlacedWith(0));
    EXPECT_FALSE(service.users().account(sim::DemoAccounts::unprovedNumberHolder().email)->phoneNumberProved);
}

TEST_P(AccountAtTheGlass, ANumberAnotherAccountHoldsIsClaimedWithTheSMSCodeTypedWithKeys) {
    giveEvaTheNumber();
    ASSERT_NO_FATAL_FAILURE(start());
    const auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(signUpAs(*form, QStringLiteral("0701234567")));
    ASSERT_NO_FATAL_FAILURE(settle());

    // The number belongs to another account: the passenger claims it with a code.
    ASSERT_NO_FATAL_FAILURE(createTheAccountWithOneCode(*form));
    ASSERT_NO_FATAL_FAILURE(expectSignedUp());
}

TEST_P(AccountAtTheGlass, WithNoAccountOnThePhoneANumberAnotherAccountHoldsIsTakenWithOneCode) {
    giveEvaTheNumber();
    ASSERT_NO_FATAL_FAILURE(start());
    // An account made on this phone and signed out of leaves the phone with no account at all:
    // signing up made the install's anonymous account the passenger's.
    auto form = openSignUp();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        signUpAs(*form, QStringLiteral("0709876543"), QStringLiteral("anna@firma.example.se")));
    ASSERT_NO_FATAL_FAILURE(settle());
    advance(5);
    ASSERT_EQ(root->presentedViewController(), nullptr);
    ASSERT_NO_FATAL_FAILURE(signOutFromMyProfile());
    ASSERT_EQ(ORVUserManager::sharedManager().currentUser(), nullptr) << "no account is left on the phone";

    form = openSignUpFromMyProfile();
    ASSERT_NE(form, nullptr);
    log.sinceLastLook();
    ASSERT_NO_FATAL_FAILURE(signUpAs(*form, QStringLiteral("0701234567")));
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> refused = log.sinceLastLook();
    EXPECT_TRUE(refused.contains("POST user")) << "a new account is asked for " << readable(refused);
    ASSERT_NO_FATAL_FAILURE(createTheAccountWithOneCode(*form));
    ASSERT_NO_FATAL_FAILURE(expectSignedUp());
    EXPECT_EQ(service.users().account(kEmail)->mobilePhoneNumber, kNumber);
}

INSTANTIATE_TEST_SUITE_P(Phones, AccountAtTheGlass, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);

} // namespace
