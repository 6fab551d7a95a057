// The personal-data screen: the form for each kind of passenger, when saving is allowed, the
// three ways a save goes, the refusals, and signing out.
#include "../../payments/editors/EditorTesting.h"
#include "account/FormBoxTesting.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVEditUserViewController.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVMyProfileViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "booking/ORVBookingViewController.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVRootViewController.h"
#include "ui/buttons/ORVBlackTransparentButton.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QUuid>

using namespace editortest;
using namespace usertest;

namespace {

// Fixture for the personal-data screen. Each test shows the screen over a plain first screen in a
// stack of its own, so closing the screen shows as the stack shrinking back to one controller.
class EditUserTest : public EditorTest {
protected:
    /// The screen for the current user, pushed over a first screen.
    void show() {
        stack = kit::makeShared<kit::NavigationController>(kit::makeShared<kit::ViewController>());
        window.setRootViewController(stack);
        // The screen is built for whoever is current when show runs, so tests sign in or register
        // first.
        screen = ORVEditUserViewController::controllerWithUser(manager().currentUser());
        stack->pushViewController(screen, false);
        // One tick lets the push and the screen's first layout finish before fields are read.
        testsupport::advance(1);
    }

    /// Types `typed` at the end of `field`, as the passenger would.
    static void type(ORVTextField* field, const QString& typed) {
        // Typing needs focus; the calling helper stops if the field will not take it.
        ASSERT_TRUE(field->becomeFirstResponder());
        // The cursor goes to the end so typed text is appended to whatever the field already
        // holds.
        field->setCursorPosition(int(field->text().size()));
        QTest::keyClicks(field, typed);
    }

    /// Empties the fields, then types the given values (an empty value is left empty).
    void fill(const QString& name, const QString& email, const QString& phone, const QString& password) {
        // Fields are taken in the order name, email, phone, password. Each is emptied with
        // setText, and only non-empty values are typed key by key, so the screen sees real edits.
        ORVTextField* fields[] = {screen->nameTextField(), screen->emailTextField(),
                                  screen->phoneNumberTextField(), screen->passwordTextField()};
        const QString values[] = {name, email, phone, password};
        for (int index = 0; index < 4; ++index) {
            fields[index]->setText(QString());
            if (!values[index].isEmpty()) {
                type(fields[index], values[index]);
            }
        }
        screen->nameTextField()->resignFirstResponder();
    }

    void save() {
        // Save must be enabled before the click, so a test that expects saving allowed fails here
        // rather than clicking a dead button.
        ASSERT_TRUE(screen->saveButton()->isEnabled());
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        // waitUntilIdle lets the calls to the test service complete, then a tick lets the screen
        // act on their replies.
        waitUntilIdle();
        testsupport::advance(1);
    }

    // The stack holds the plain first screen plus this one, so a size of 1 means the edit screen
    // was popped.
    bool screenClosed() const { return stack->viewControllers().size() == 1; }

    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<ORVEditUserViewController> screen;
};

// An anonymous passenger may save with name and number alone, or with both email and password, but
// not with only one of the two. A signed-in passenger also needs email and password.
TEST_F(EditUserTest, SavingNeedsNameAndNumberAndEMailWithPasswordOrNeither) {
    const struct {
        bool signedIn;
        const char *name, *email, *phone, *password;
        bool enabled;
    } cases[] = {
        {false, "Anna Berg", "", "0701234567", "", true},
        {false, "Anna Berg", "anna@example.se", "0701234567", "", false},
        {false, "Anna Berg", "", "0701234567", "secret1", false},
        {false, "Anna Berg", "anna@example.se", "0701234567", "secret1", true},
        {false, "", "", "0701234567", "", false},
        {false, "Anna Berg", "", "", "", false},
        {true, "Eva Lind", "", "0701234567", "", false},
        {true, "Eva Lind", "eva@example.se", "0701234567", "secret1", true},
    };
    // One anonymous registration serves every case. Eva signs in at the first signed-in case and
    // stays signed in, so the signed-in cases must come last.
    registerAnonymous();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.email + "|" + c.phone + "|" + c.password);
        if (c.signedIn && !manager().isLoggedIn()) {
            signInEva();
        }
        show();
        EXPECT_FALSE(screen->saveButton()->isEnabled()) << "disabled until the first edit";
        fill(c.name, c.email, c.phone, c.password);
        EXPECT_EQ(screen->saveButton()->isEnabled(), c.enabled);
    }
}

TEST_F(EditUserTest, ASignedInPassengerSeesTheFormFilledAndThePasswordMaskedUntilTheScreenCloses) {
    signInEva();
    show();
    EXPECT_EQ(screen->title(), text("settings_personal_data"));
    EXPECT_EQ(screen->nameTextField()->text(), "Eva Lind");
    EXPECT_EQ(screen->emailTextField()->text(), kEvaEmail);
    EXPECT_EQ(screen->phoneNumberTextField()->text(), "0701234567");
    EXPECT_EQ(screen->currentCountryCode(), "46");
    EXPECT_EQ(screen->passwordTextField()->text(), kEvaPassword);
    EXPECT_EQ(screen->passwordTextField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen->legalButton(), nullptr) << "no agreement link for a signed-in passenger";
    ASSERT_NE(screen->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->title(), text("sign_out"));

    // The password cannot be copied out of its field.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // An empty typing only gives the password field focus before the copy attempt.
    type(screen->passwordTextField(), QString());
    screen->passwordTextField()->selectAll();
    // After selecting everything and copying, the clipboard must still hold "before", so the
    // password never leaves the field.
    QTest::keySequence(screen->passwordTextField(), QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // A QPointer tracks the field: after the pop it must still exist, so its emptied text can be
    // read.
    QPointer<ORVPasswordTextField> password = screen->passwordTextField();
    stack->popViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_FALSE(password.isNull());
    EXPECT_TRUE(password->text().isEmpty()) << "the password leaves with the screen";
}

TEST_F(EditUserTest, AGeneratedPasswordIsNeverShownAndSavingNeedsATypedOne) {
    sim::UserAccount generated;
    generated.email = QStringLiteral("gen@example.se");
    // The password is a random UUID in upper case, the form the screen treats as generated and
    // never shows.
    generated.password = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    generated.firstName = QStringLiteral("Gustav");
    generated.lastName = QStringLiteral("Ek");
    generated.mobilePhoneNumber = QStringLiteral("+46709876543");
    service.users().addAccount(generated);
    Outcome outcome;
    manager().authenticateUserWithUsername(generated.email, generated.password, QString(), outcome.success(),
                                           outcome.failure(), QString());
    // The test stops if signing in has not ended; success or failure is recorded in outcome.
    ASSERT_TRUE(outcome.waitUntilEnded());
    show();
    EXPECT_TRUE(screen->passwordTextField()->text().isEmpty());
    type(screen->nameTextField(), QStringLiteral("s"));
    // An edit alone does not enable save while the password field is empty; typing a password
    // does.
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    type(screen->passwordTextField(), QStringLiteral("mitt-nya"));
    EXPECT_TRUE(screen->saveButton()->isEnabled());
}

// Name and number alone keep the passenger anonymous. The save sends nothing and splits "Anna
// Maria Berg" at its last blank into "Anna Maria" and "Berg". The number is stored as
// "+46701234567" and the generated password is kept.
TEST_F(EditUserTest, AnAnonymousPassengerWithOnlyNameAndNumberIsKeptHereAndNothingIsSent) {
    registerAnonymous();
    const QString generatedPassword = manager().currentUser()->password();
    show();
    EXPECT_NE(screen->legalButton(), nullptr);
    EXPECT_TRUE(screen->emailTextField()->text().isEmpty());
    EXPECT_TRUE(screen->passwordTextField()->text().isEmpty()) << "a generated password is never shown";
    fill("Anna Maria Berg", "", "0701234567", "");
    service.clearRequests();
    save();
    EXPECT_TRUE(sent().isEmpty()) << sent().join(", ").toStdString();
    const auto stored = manager().currentUser();
    EXPECT_TRUE(stored->isAnonymous());
    EXPECT_EQ(stored->firstName(), "Anna Maria");
    EXPECT_EQ(stored->lastName(), "Berg");
    EXPECT_EQ(stored->mobilePhoneNr(), "+46701234567");
    EXPECT_EQ(stored->password(), generatedPassword);
    EXPECT_TRUE(screenClosed());
}

TEST_F(EditUserTest, AnAnonymousPassengerWithEMailAndPasswordGetsARegisteredAccount) {
    registerAnonymous();
    const QString anonymousName = manager().anonymousUserName();
    show();
    // Posted records notifications of that name from here on, so only the one caused by the save
    // is counted.
    Posted signedIn(ORVSignOutController::UserSignedInOrOutNotification);
    // A number no other account holds.
    fill("Anna Berg", "Anna.Berg@Example.SE", "0705550101", "secret1");
    service.clearRequests();
    save();
    ASSERT_FALSE(service.requests().isEmpty());
    const sim::Request conversion = service.requests().first();
    EXPECT_EQ(conversion.method, "PUT");
    EXPECT_TRUE(conversion.path.startsWith("user/"));
    // The conversion is sent under the anonymous user's name, and the email is expected in lower
    // case, as is the new username.
    EXPECT_EQ(conversion.query.value("u"), anonymousName) << "sent as the anonymous user";
    EXPECT_EQ(conversion.json.object().value("Email").toString(), "anna.berg@example.se");
    EXPECT_TRUE(manager().isLoggedIn());
    EXPECT_EQ(manager().currentUser()->username(), "anna.berg@example.se");
    EXPECT_EQ(signedIn.notifications.size(), 1);
    EXPECT_TRUE(screenClosed());
}

// Without any account, the first save registers the anonymous account and makes the registered
// one from it: the application ending at once waits for all of it, and the phone keeps the new
// account.
TEST_F(EditUserTest, AFirstSaveWithoutAnAccountIsKeptWhenTheApplicationEndsAtOnce) {
    // No user at all at the start, so the save first has to create the anonymous account.
    ASSERT_EQ(manager().currentUser(), nullptr);
    show();
    fill("Anna Berg", "Anna.Berg@Example.SE", "0705550101", "secret1");
    service.clearRequests();
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    // terminate is called right after the click, without waiting. The checks after it expect
    // exactly one POST user, the account in the test service and the registered user current.
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(sent().filter("POST user").size(), 1) << sent().join(", ").toStdString();
    ASSERT_NE(service.users().account("anna.berg@example.se"), nullptr);
    ASSERT_TRUE(manager().currentUser());
    EXPECT_EQ(manager().currentUser()->username(), "anna.berg@example.se");
}

// The update is sent under Eva's old email and password in the query while the body carries the
// new values. Nothing sign-in related is posted, and the screen closes.
TEST_F(EditUserTest, ASignedInPassengersChangesAreSentWithTheOldCredentials) {
    signInEva();
    const qint64 id = manager().currentUser()->userId().value_or(0);
    show();
    Posted signedIn(ORVSignOutController::UserSignedInOrOutNotification);
    fill("Eva Maria Lind", kEvaEmail, "0701112233", "nytt-losen");
    service.clearRequests();
    save();
    const sim::Request update = received("PUT", QStringLiteral("user/%1").arg(id));
    EXPECT_EQ(update.query.value("u"), kEvaEmail);
    EXPECT_EQ(update.query.value("pw"), kEvaPassword);
    const QJsonObject body = update.json.object();
    EXPECT_EQ(body.value("FirstName").toString(), "Eva Maria");
    EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701112233");
    EXPECT_EQ(body.value("Password").toString(), "nytt-losen");
    EXPECT_EQ(manager().currentUser()->firstName(), "Eva Maria");
    EXPECT_TRUE(signedIn.notifications.isEmpty()) << "a plain save is no sign-in";
    EXPECT_TRUE(screenClosed());
}

// The first and last name share the name field: together (and the first alone) longer than the
// 32,767 characters a Qt line edit holds by default.
TEST_F(EditUserTest, NamesTheServiceGaveAreSavedWholeWhenOnlyTheNumberChanges) {
    // The first name alone, at 40,000 characters, is over the 32,767 a line edit holds, so the
    // field cannot hold it whole. Only the number is edited, and both names are expected back
    // exactly as stored.
    const QString first(40000, QLatin1Char('E'));
    const QString last(300, QLatin1Char('L'));
    service.users().account(kEvaEmail)->firstName = first;
    service.users().account(kEvaEmail)->lastName = last;
    signInEva();
    const qint64 id = manager().currentUser()->userId().value_or(0);
    show();
    screen->phoneNumberTextField()->setText(QString());
    type(screen->phoneNumberTextField(), "0701112233");
    service.clearRequests();
    save();
    const QJsonObject body = received("PUT", QStringLiteral("user/%1").arg(id)).json.object();
    EXPECT_EQ(body.value("FirstName").toString(), first);
    EXPECT_EQ(body.value("LastName").toString(), last);
    EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701112233");
}

TEST_F(EditUserTest, ANumberThatCannotBeWrittenIsRefusedWithTheInvalidNumberAlert) {
    signInEva();
    // "-" has no digits and the other is twenty digits long. Each should bring the invalid-number
    // alert, return focus to the phone field and send nothing.
    for (const char* phone : {"-", "12345678901234567890"}) {
        SCOPED_TRACE(phone);
        show();
        fill("Eva Lind", kEvaEmail, phone, "nytt-losen");
        service.clearRequests();
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        // Only a tick, no waitUntilIdle, since nothing is expected to be sent.
        testsupport::advance(1);
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), ORVAccountTexts::text("not_valid_phone_error"));
        EXPECT_TRUE(screen->phoneNumberTextField()->isFirstResponder());
        EXPECT_TRUE(service.requests().isEmpty());
        // The alert is dismissed so the next iteration finds only its own.
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

// A 409 reply carries the refusal in its Warning header. "Duplicate-Email" for an anonymous
// passenger and "duplicate-phone" open the collision dialog, while "duplicate-email" for a
// signed-in one gives the standard alert.
TEST_F(EditUserTest, RefusalsOpenTheirDialogOrTheStandardAlert) {
    const struct {
        bool signedIn;
        const char* warning;
        bool dialog;
    } cases[] = {
        {false, "Duplicate-Email", true},
        {true, "duplicate-email", false},
        {true, "duplicate-phone", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        if (c.signedIn) {
            signInEva();
        } else {
            registerAnonymous();
        }
        show();
        fill("Anna Berg", "anna@example.se", "0701234567", "secret1");
        // The scripted 409 answers the save's PUT, and clearScripts at the end of the loop removes
        // it before the next case.
        service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", c.warning));
        save();
        EXPECT_FALSE(screenClosed());
        const bool dialogShown = std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(
                                     screen->presentedViewController()) != nullptr;
        EXPECT_EQ(dialogShown, c.dialog);
        // Exactly one of the dialog and a standard alert is expected for each case.
        EXPECT_EQ(kit::AlertView::anyVisible(), !c.dialog);
        shownAlerts();
        if (screen->presentedViewController()) {
            screen->dismissViewController(false);
            testsupport::advance(1);
        }
        service.clearScripts();
    }
}

// A "duplicate-phone" refusal opens the dialog as a number collision outside registration, with
// the number in full form.
TEST_F(EditUserTest, ANumberTakenBackFromAnotherAccountRepeatsTheWholeSave) {
    signInEva();
    const qint64 id = manager().currentUser()->userId().value_or(0);
    show();
    fill("Eva Lind", kEvaEmail, "0701234567", kEvaPassword);
    service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", "duplicate-phone"));
    save();
    const auto dialog = std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(
        screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isNumberCollision());
    EXPECT_FALSE(dialog->isInRegistration());
    EXPECT_EQ(dialog->number(), "+46701234567");
    screen->dismissViewController(false);
    testsupport::advance(1);

    service.clearScripts();
    service.clearRequests();
    // The dialog's callback is called directly, as if the number had been taken back. The screen
    // is expected to send the whole PUT again with the same number and then close.
    screen->forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber();
    waitUntilIdle();
    testsupport::advance(1);
    const sim::Request repeated = received("PUT", QStringLiteral("user/%1").arg(id));
    EXPECT_EQ(repeated.json.object().value("MobilePhoneNumber").toString(), "+46701234567");
    EXPECT_EQ(manager().currentUser()->mobilePhoneNr(), "+46701234567");
    EXPECT_TRUE(screenClosed());
}

// Cancelling the sign-out alert keeps Eva signed in with both screens. Confirming signs her out
// and pops back to the booking screen, with the earlier anonymous user current again and a single
// notification.
TEST_F(EditUserTest, SigningOutReturnsToTheBookingScreenWithTheAnonymousUserCurrentAgain) {
    registerAnonymous();
    const QString anonymousName = manager().currentUser()->username();
    signInEva();
    kit::Application::sharedApplication().launch();
    testsupport::advance(1);
    const auto main = appDelegate->rootViewController()->rootNavigationController();
    screen = ORVEditUserViewController::controllerWithUser(manager().currentUser());
    main->pushViewController(screen, false);
    testsupport::advance(1);
    ASSERT_EQ(main->viewControllers().size(), 2u);
    Posted signedOut(ORVSignOutController::UserSignedInOrOutNotification);

    const struct {
        bool confirm;
        bool signedIn;
        size_t screens;
    } steps[] = {{false, true, 2u}, {true, false, 1u}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.confirm);
        // A null sender is enough; the click is expected to raise the confirmation alert.
        screen->loginButtonClicked(nullptr);
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->tag(), 79);
        QTest::mouseClick(
            alert->buttonAtIndex(step.confirm ? alert->firstOtherButtonIndex() : alert->cancelButtonIndex()),
            Qt::LeftButton);
        testsupport::advance(1);
        EXPECT_EQ(manager().isLoggedIn(), step.signedIn);
        EXPECT_EQ(main->viewControllers().size(), step.screens);
    }
    EXPECT_EQ(
        main->viewControllers().front().get(),
        static_cast<kit::ViewController*>(appDelegate->rootViewController()->bookViewController().get()));
    EXPECT_EQ(manager().currentUser()->username(), anonymousName);
    EXPECT_EQ(signedOut.notifications.size(), 1);
}

TEST_F(EditUserTest, FromTheProfileMenuAnAnonymousPassengerBecomesRegisteredAndTheMenuShowsTheName) {
    registerAnonymous();
    // A later launch with the guide seen, so nothing covers the main stack.
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
    defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    kit::Application::sharedApplication().launch();
    testsupport::advance(1);
    const auto root = appDelegate->rootViewController();
    const auto main = root->rootNavigationController();
    main->pushViewController(ORVMyProfileViewController::viewController(), false);
    testsupport::advance(1);
    const auto menu = std::dynamic_pointer_cast<ORVMyProfileViewController>(main->viewControllers().back());
    ASSERT_NE(menu, nullptr);
    // Row 0 of section 0 is the personal-data entry; it is clicked 20 pixels in, at half its
    // height.
    QWidget* personalData = menu->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(personalData, nullptr);
    QTest::mouseClick(personalData, Qt::LeftButton, {}, QPoint(20, personalData->height() / 2));
    testsupport::advance(1);
    screen = std::dynamic_pointer_cast<ORVEditUserViewController>(main->viewControllers().back());
    ASSERT_NE(screen, nullptr);
    stack = main;

    fill("Anna Berg", "anna.berg@example.se", "0705550101", "secret1");
    save();
    EXPECT_TRUE(manager().isLoggedIn());
    // After the save the profile menu is back on top, and the menu shows the new name.
    EXPECT_EQ(main->viewControllers().back(), std::static_pointer_cast<kit::ViewController>(menu));
    EXPECT_EQ(root->menuViewController()->signedInAsUserButton()->title(), "Anna Berg");
}

TEST_F(EditUserTest, TheFlagOpensThePickerAndThePickedCodeBuildsTheNumber) {
    registerAnonymous();
    show();
    // Until a code is picked, the screen uses 46.
    EXPECT_EQ(screen->currentCountryCode(), "46") << "the brand's code until one is picked";
    QTest::mouseClick(screen->countryImageViewContainer(), Qt::LeftButton);
    testsupport::advance(1);
    ASSERT_NE(screen->countryPickerView(), nullptr);
    EXPECT_TRUE(screen->countryPickerView()->isVisible());
    fill("Kari Nordmann", "", "41234567", "");
    // The picker's callback is called directly with 47 after the number was typed, and the stored
    // number is built from the code current at save: "+47" followed by "41234567".
    screen->countryPickerViewDidPickCountryCode(QStringLiteral("47"));
    testsupport::advance(1);
    EXPECT_EQ(screen->currentCountryCode(), "47");
    save();
    EXPECT_EQ(manager().currentUser()->mobilePhoneNr(), "+4741234567");
}

// Both the sign-in button and a completed password reset present the sign-in container modally
// over the main stack, opened at sign-in rather than register. The container gets the email
// prefilled only after a reset.
TEST_F(EditUserTest, TheSignInButtonAndAResetPasswordOpenTheContainerAtSignIn) {
    registerAnonymous();
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
    defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    kit::Application::sharedApplication().launch();
    testsupport::advance(1);
    const auto main = appDelegate->rootViewController()->rootNavigationController();
    struct Case {
        const char* name;
        std::function<void(ORVEditUserViewController&)> act;
        QString prefilledEmail;
    };
    const Case cases[] = {
        {"the sign-in button",
         [](ORVEditUserViewController& shown) { shown.navigationItem().rightBarButtonItem()->trigger(); },
         QString()},
        {"a reset password",
         [](ORVEditUserViewController& shown) {
             shown.successfullyRequestedPasswordForEmail(QStringLiteral("anna@example.se"));
         },
         QStringLiteral("anna@example.se")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen = ORVEditUserViewController::controllerWithUser(manager().currentUser());
        main->pushViewController(screen, false);
        testsupport::advance(1);
        ASSERT_NE(screen->navigationItem().rightBarButtonItem(), nullptr);
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->title(), text("sign_in"));
        c.act(*screen);
        // Two ticks, since presenting the container takes longer than the single ticks elsewhere.
        testsupport::advance(2);
        const auto navigation =
            std::dynamic_pointer_cast<kit::NavigationController>(main->presentedViewController());
        ASSERT_NE(navigation, nullptr);
        const auto container = std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
        ASSERT_NE(container, nullptr);
        EXPECT_FALSE(container->startAtRegister());
        EXPECT_EQ(container->prefilledEmail(), c.prefilledEmail);
        EXPECT_EQ(main->viewControllers().size(), 1u) << "the booking screen waits beneath the container";
        // The container is dismissed so the next case starts from the main stack alone.
        main->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(EditUserTest, EveryPlaceholderShowsWholeAcrossItsField) {
    registerAnonymous();
    show();
    ORVTextField* fields[] = {screen->nameTextField(), screen->emailTextField(),
                              screen->phoneNumberTextField(), screen->passwordTextField()};
    for (ORVTextField* field : fields) {
        for (kit::Label* label : {field->placeholderLabelMain(), field->placeholderLabelTop()}) {
            ASSERT_NE(label, nullptr);
            // The width a label needs is its text's advance in its own font; the label must be at
            // least that wide and end inside its field.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_GE(label->width(), needed) << label->text().toStdString() << " in " << field->width();
            EXPECT_LE(label->x() + label->width(), field->width()) << label->text().toStdString();
        }
    }
}

TEST_F(EditUserTest, TheFieldsStandEdgeToEdgeInTheirBoxWithALineUnderAllButTheLast) {
    // Both forms are checked, anonymous first and then signed in, since the signed-in form
    // differs.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "anonymous");
        if (signedIn) {
            signInEva();
        } else {
            registerAnonymous();
        }
        show();
        formboxtest::expectFieldsEdgeToEdgeWithLines(*screen->nameTextField()->parentWidget(),
                                                     {screen->nameTextField(), screen->emailTextField(),
                                                      screen->phoneNumberTextField(),
                                                      screen->passwordTextField()});
    }
}

} // namespace
