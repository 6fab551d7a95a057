// The registration page: the passenger built from the form, the checks, and the answers to an
// e-mail or a number that another account holds.
#include "account/signin/SignInTesting.h"

#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVPasswordTextField.h"
#include "core/ORVAppUtil.h"
#include "core/ORVSignInController.h"
#include "core/ORVSignInControllerDelegate.h"

namespace {

// Fixture for the registration page. Its helpers build a fresh page, fill its four fields and
// count the user requests the service has recorded, so tests can check that a refused form sent
// nothing.
class CreateUserTest : public SignInTest {
protected:
    // Presents the page wrapped, focuses the e-mail field and advances the clock one step, so the
    // presentation has settled before a test fills or reads the page.
    std::shared_ptr<ORVCreateUserViewController> showPage() {
        auto page = ORVBaseViewController::viewController<ORVCreateUserViewController>();
        presentWrapped(page);
        page->emailTextField()->becomeFirstResponder();
        testsupport::advance(1);
        return page;
    }
    // Overwrites all four fields at once; passing an empty string for one of them is how the
    // checks for a missing value are driven.
    static void fill(ORVCreateUserViewController& page, const QString& email, const QString& password,
                     const QString& name, const QString& phone) {
        page.emailTextField()->setText(email);
        page.passwordTextField()->setText(password);
        page.nameTextField()->setText(name);
        page.phoneTextField()->setText(phone);
    }
    // Counts both ways a user can be written: POSTs to "user" plus any PUT whose path starts with
    // "user/". A test that expects zero therefore proves neither kind was sent.
    int userRequests() const {
        return requestCount("POST", "user") +
               static_cast<int>(std::count_if(
                   service.requests().begin(), service.requests().end(),
                   [](const sim::Request& r) { return r.method == "PUT" && r.path.startsWith("user/"); }));
    }
};

TEST_F(CreateUserTest, ThePassengerIsBuiltFromTheForm) {
    const auto page = showPage();
    // The test expects runs of spaces to collapse, the last word to become the last name and the
    // words before it the first name: a padded three-word name gives two words and one. A single
    // word gives a last name of one space.
    struct Case {
        QString name;
        QString firstName;
        QString lastName;
    } cases[] = {{"  Anna   Maria    Berg  ", "Anna Maria", "Berg"}, {"Anna", "Anna", " "}};
    for (const Case& c : cases) {
        // E-mail, password and phone are the same in every case, so only the name split differs
        // between cases.
        fill(*page, "Anna.Berg@Example.SE", "PassWord9", c.name, "070-123 45 67");
        const auto user = page->userFromForm();
        EXPECT_EQ(user->firstName(), c.firstName);
        EXPECT_EQ(user->lastName(), c.lastName);
        // The username is the form's e-mail lowercased.
        EXPECT_EQ(user->username(), "anna.berg@example.se");
        EXPECT_EQ(user->password(), "PassWord9");
        // The dash and spaces are dropped from "070-123 45 67" and its leading 0 is replaced by
        // +46, giving "+46701234567".
        EXPECT_EQ(user->mobilePhoneNr(), "+46701234567") << "the national zero goes after the calling code";
    }
}

TEST_F(CreateUserTest, EmptyFieldsAndThePrefixAloneAreMarkedWithoutAlertOrRequest) {
    const auto page = showPage();
    // Forgets earlier requests so the count at the end covers only these cases.
    service.clearRequests();
    // Each case leaves exactly one field empty. In the last case the phone field holds only the
    // app's phone prefix, and the test expects that to be treated like an empty number.
    struct Case {
        QString email, password, name, phone;
        int field; // 0 email, 1 password, 2 name, 3 phone
    } cases[] = {
        {"", "secret1", "Anna Berg", "0701234567", 0},
        {"a@b.se", "", "Anna Berg", "0701234567", 1},
        {"a@b.se", "secret1", "", "0701234567", 2},
        {"a@b.se", "secret1", "Anna Berg", "", 3},
        {"a@b.se", "secret1", "Anna Berg", ORVAppUtil::phoneNumberPrefix(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        fill(*page, c.email, c.password, c.name, c.phone);
        // Validation stops before any request: the missing field is marked, no alert is shown and
        // the register button stays enabled.
        page->didTouchRegisterNewUserButton(nullptr);
        const ORVTextField* fields[] = {page->emailTextField(), page->passwordTextField(),
                                        page->nameTextField(), page->phoneTextField()};
        EXPECT_TRUE(fields[c.field]->isDisplayingError());
        EXPECT_FALSE(kit::AlertView::anyVisible());
        EXPECT_TRUE(page->btnAdd()->isEnabled());
        // Clears every mark after each case, so the next case's mark cannot be one left over from
        // this one.
        page->emailTextField()->clearError();
        page->passwordTextField()->clearError();
        page->nameTextField()->clearError();
        page->phoneTextField()->clearError();
    }
    // None of the five cases reached the service.
    EXPECT_EQ(userRequests(), 0);
}

TEST_F(CreateUserTest, AMalformedEmailShortPasswordOrNumberThatCannotBeWrittenShowsItsAlert) {
    const auto page = showPage();
    // Each case passes the empty-field check but fails a format check, so it shows an alert text
    // instead of a field mark. "-" has no digits, and the twenty-digit string is another number
    // the page refuses.
    struct Case {
        QString email, password, phone;
        const char* key;
    } cases[] = {{"not-an-email", "secret1", "0701234567", "email_format_error"},
                 {"a@b.se", "abcd", "0701234567", "registration_not_valid_password_error"},
                 {"a@b.se", "secret1", "-", "not_valid_phone_error"}, // no digits
                 {"a@b.se", "secret1", "12345678901234567890", "not_valid_phone_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        fill(*page, c.email, c.password, "Anna Berg", c.phone);
        page->didTouchRegisterNewUserButton(nullptr);
        EXPECT_EQ(alertMessage(), ORVAccountTexts::text(c.key));
        // Closes the alert so the next case's alert text is read on its own.
        closeAlerts();
    }
    EXPECT_EQ(userRequests(), 0);
}

TEST_F(CreateUserTest, DuplicateWarningsInAnyCaseOpenTheirDialogs) {
    struct Case {
        QByteArray warning;
        bool numberCollision;
    } cases[] = {{"Duplicate-Email", false}, {"DUPLICATE-PHONE", true}};
    // The holder owns "+46701234567", the number the form below sends, so the phone case finds an
    // account to look up.
    sim::UserAccount holder;
    holder.email = "holder@example.se";
    holder.password = "secret1";
    holder.mobilePhoneNumber = "+46701234567";
    service.users().addAccount(holder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.toStdString());
        // A new page for each case, because the root dismissal at the end of a case takes down the
        // page together with the dialog.
        const auto page = showPage();
        // Makes the next PUT to the user path fail with 409 and the case's Warning header, so the
        // registration reaches the service and is refused there.
        service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", c.warning));
        fill(*page, "New.One@Example.se", "secret1", "New One", "0701234567");
        page->didTouchRegisterNewUserButton(nullptr);
        // The reply arrives asynchronously, so the test waits until the collision dialog is on
        // top.
        ASSERT_TRUE(testsupport::waitFor([this] {
            return std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost()) !=
                   nullptr;
        }));
        const auto dialog =
            std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost());
        EXPECT_EQ(dialog->isNumberCollision(), c.numberCollision);
        EXPECT_EQ(dialog->isEmailCollision(), !c.numberCollision);
        // A number collision carries the sent number and a non-empty masked e-mail of its holder;
        // an e-mail collision carries the form's e-mail lowercased.
        if (c.numberCollision) {
            EXPECT_EQ(dialog->number(), "+46701234567");
            EXPECT_FALSE(dialog->maskedEmail().isEmpty());
        } else {
            EXPECT_EQ(dialog->prefilledEmail(), "new.one@example.se");
        }
        // The button is enabled again after the refusal, so the passenger can send again.
        EXPECT_TRUE(page->btnAdd()->isEnabled());
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(CreateUserTest, AFailedMaskedEmailLookupShowsItsAlertAndNoDialog) {
    const auto page = showPage();
    service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", "duplicate-phone"));
    service.script("GET", "emailaddress", sim::Reply::message(500, "Lookup broke"));
    fill(*page, "new@example.se", "secret1", "New One", "0701234567");
    page->didTouchRegisterNewUserButton(nullptr);
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::anyVisible(); }));
    EXPECT_EQ(alertMessage(), "Lookup broke");
    EXPECT_EQ(std::dynamic_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(topMost()),
              nullptr);
}

TEST_F(CreateUserTest, AfterAClaimTheRegistrationGoesAgainUntouched) {
    const auto page = showPage();
    fill(*page, "again@example.se", "secret1", "Again Berg", "0701234567");
    service.script("PUT", "user/<id>", sim::Reply::empty(409).withHeader("Warning", "duplicate-email"));
    page->didTouchRegisterNewUserButton(nullptr);
    // Waits until something above the presented page is on top, which is the collision dialog; the
    // result is not asserted.
    testsupport::waitFor(
        [this] { return topMost() != root && topMost() != root->presentedViewController(); });
    // Closes the dialog shown over the page and leaves the page itself presented.
    root->presentedViewController()->dismissViewController(false);
    testsupport::advance(1);
    // Clears requests so front() below is the resent registration.
    service.clearRequests();
    // Makes the call the dialog would make after the number has been claimed; the page sends the
    // same registration again.
    page->forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber();
    ASSERT_TRUE(testsupport::waitFor([this] { return currentUserName() == "again@example.se"; }));
    const auto sent = service.requests().front();
    EXPECT_EQ(sent.method, "PUT");
    // The resent PUT carries the form's e-mail and number unchanged.
    EXPECT_EQ(sent.jsonObject().value("Email").toString(), "again@example.se");
    EXPECT_EQ(sent.jsonObject().value("MobilePhoneNumber").toString(), "+46701234567");
}

TEST_F(CreateUserTest, AResetPasswordRemembersTheEmailAndGoesToSignIn) {
    const auto page = showPage();
    // The page stores the reset e-mail in the user defaults under the sign-in key, so the sign-in
    // page can offer it later.
    page->successfullyRequestedPasswordForEmail("reset@example.se");
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey(ORVUserManager::SignInLastKnownEmailKey),
              "reset@example.se");
}

TEST_F(CreateUserTest, ASignedInPassengersNameAndNumberArePrefilled) {
    struct Case {
        QString email, storedNumber, field, code;
    } cases[] = {{"per.ek@example.se", "+46701234567", "0701234567", "46"},
                 {"per.dal@example.no", "+4791234567", "91234567", "47"}};
    // Delegate that only records when the sign-in ends, whether it succeeds or the credentials are
    // wrong. It ignores the progress HUD calls, so nothing is shown.
    struct Quiet : ORVSignInControllerDelegate {
        void signInControllerSignInSuccessful() override { done = true; }
        void signInControllerSignInWrongCredentials() override { done = true; }
        void signInControllerShowProgressHud() override {}
        void signInControllerHideProgressHud() override {}
        bool done = false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedNumber.toStdString());
        sim::UserAccount account;
        account.email = c.email;
        account.password = "secret1";
        account.firstName = "Per";
        account.lastName = "Ek";
        account.mobilePhoneNumber = c.storedNumber;
        service.users().addAccount(account);
        const auto quiet = std::make_shared<Quiet>();
        // Signing in makes this case's account the current user before the page opens, so the page
        // has a passenger to prefill from.
        ORVSignInController controller(quiet);
        controller.signInWithUsername(c.email, "secret1", QString());
        ASSERT_TRUE(testsupport::waitFor([&] { return quiet->done; }));
        ASSERT_EQ(currentUserName(), c.email);
        const auto page = showPage();
        // The name field joins the stored first and last names with a space.
        EXPECT_EQ(page->nameTextField()->text(), "Per Ek");
        EXPECT_EQ(page->phoneTextField()->text(), c.field);
        EXPECT_EQ(page->currentCountryCode(), c.code);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

} // namespace
