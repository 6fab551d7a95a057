/*
 * Tests for the forgot-password and number-collision dialog, run against a simulated service that
 * holds one account. Tests present the dialog from root through present(), act through its touch
 * handlers, emitted signals or real clicks, and let the virtual clock run before checking views.
 * Results are read from three places: the dialog's own parts, the requests the service recorded,
 * and what the Form delegate recorded. A parameterized suite repeats the number-collision layout
 * checks on two phone profiles and saves a screenshot of each.
 */
#include "account/sms/SmsTesting.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVUserDoesNotExistView.h"
#include "ui/text/ORVTextField.h"
#include "ui/views/ORVSuccessView.h"

#include "sim/UserAccount.h"
#include "support/Shots.h"

#include <QTest>

namespace {

using Dialog = ORVForgotPasswordAndNumberCollisionViewController;

// Plays both delegate roles; each callback only records its argument or counts, so tests compare
// what the dialog told its opener and how often.
class Form : public ORVForgotPasswordDelegate, public ORVNumberCollisionDelegate {
public:
    void successfullyRequestedPasswordForEmail(const QString& email) override { requested << email; }
    void userWantsToRegisterEmail(const QString& email) override { register_ << email; }
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override { ++resets; }
    QStringList requested;
    QStringList register_;
    int resets = 0;
};

// Seeds the simulated service with one account before each test, so a forgot-password request for
// its address succeeds without a scripted reply.
class ForgotPasswordTest : public SmsTest {
protected:
    ForgotPasswordTest() {
        sim::UserAccount eva;
        eva.email = QStringLiteral("eva.lind@brisvane.se");
        eva.password = QStringLiteral("hemligt1");
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = QStringLiteral("+46705550101");
        service.users().addAccount(eva);
    }

    // Presents with animation and lets one virtual second pass so the dialog is in place before
    // the test reads its views; the same dialog is returned for chaining.
    std::shared_ptr<Dialog> present(const std::shared_ptr<Dialog>& dialog) {
        root->presentViewController(dialog, true);
        testsupport::advance(1);
        return dialog;
    }

    // Owned by the fixture, so it outlives every dialog a test makes.
    std::shared_ptr<Form> form = std::make_shared<Form>();
};

} // namespace

TEST_F(ForgotPasswordTest, TheFourModesShowTheirParts) {
    struct Case {
        const char* name;
        // make receives the fixture's form; field, signIn and collisionView say which parts must
        // exist, and screenName is the analytics screen name expected for the mode.
        std::function<std::shared_ptr<Dialog>(const std::shared_ptr<Form>&)> make;
        bool field;
        bool signIn;
        bool collisionView;
        const char* screenName;
    };
    // The two flags of the forgot-password factory pick the first three modes: editable (true,
    // false), fixed (false, false) and e-mail collision (false, true); the number collision uses
    // its own factory with the form as both delegates.
    const Case cases[] = {
        {"editable",
         [](auto f) {
             return Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(f, "a@b.se", true,
                                                                                           false);
         },
         true, false, false, "Glömt lösenord"},
        {"fixed",
         [](auto f) {
             return Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(f, "a@b.se", false,
                                                                                           false);
         },
         false, false, false, "Glömt lösenord"},
        {"e-mail collision",
         [](auto f) {
             return Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(f, "a@b.se", false,
                                                                                           true);
         },
         false, true, false, "Glömt lösenord"},
        {"number collision",
         [](auto f) {
             return Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
                 f, f, "e***@brisvane.se", true, "+46705550101");
         },
         false, false, true, "Nummerkrock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = present(c.make(form));
        EXPECT_EQ(dialog->textfieldContainerView() != nullptr, c.field);
        EXPECT_EQ(dialog->signInButton() != nullptr, c.signIn);
        EXPECT_EQ(dialog->numberCollisionView() != nullptr, c.collisionView);
        // The modal box shows in every mode except the number collision, whose own view takes its
        // place.
        EXPECT_EQ(dialog->modalView()->isVisible(), !c.collisionView);
        EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).contains(c.screenName));
        dialog->didTouchCancelButton(nullptr);
        testsupport::advance(1);
        EXPECT_EQ(topMost(), root) << "cancel closes";
    }
    EXPECT_TRUE(form->requested.isEmpty()) << "cancelling tells nobody";
}

TEST_F(ForgotPasswordTest, AnInvalidTypedAddressIsShownInlineAndASecondErrorReplacesTheFirst) {
    const auto dialog = present(
        Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(form, "eva@", true, false));
    // The detail text before any error; the inline error is appended to it after a blank line.
    const QString original = dialog->detailLabelOriginalText();
    dialog->didTouchConfirmButton(nullptr);
    testsupport::advance(1);
    const QString message = ORVAccountTexts::text("email_format_error");
    EXPECT_EQ(dialog->detailLabel()->text(), original + "\n\n" + message);
    EXPECT_TRUE(dialog->emailTextField()->isDisplayingError());
    // A second error replaces the first rather than stacking: the text is the original plus only
    // the newest message.
    dialog->showErrorWithMessage(QStringLiteral("Other"));
    EXPECT_EQ(dialog->detailLabel()->text(), original + "\n\nOther");
    EXPECT_EQ(requestCount("POST", "ForgotPassword"), 0);
}

TEST_F(ForgotPasswordTest, ASentPasswordShowsTheSuccessViewAndTellsOnce) {
    const auto dialog = present(Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
        form, "Eva.Lind@brisvane.se", true, false));
    dialog->didTouchConfirmButton(nullptr);
    ASSERT_TRUE(waitForReply(dialog->view()));
    // The address goes out exactly as typed, even though the seeded account's address is all lower
    // case.
    EXPECT_EQ(service.lastRequest("POST", "ForgotPassword")->jsonObject().value("Email").toString(),
              "Eva.Lind@brisvane.se")
        << "sent with its capitals";
    ASSERT_NE(dialog->successView(), nullptr);
    EXPECT_TRUE(dialog->successView()->titleLabel()->text().contains("Eva.Lind@brisvane.se"));
    // 1.5 s in, the success view still holds the dialog; one more second and it has closed by
    // itself.
    testsupport::advance(1.5);
    EXPECT_EQ(topMost(), dialog) << "the success view stays 3 s";
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root) << "closed 3 s after the request succeeded";
    // Closing once more after the automatic close must not tell the delegate a second time.
    dialog->closeView();
    testsupport::advance(1);
    EXPECT_EQ(form->requested, QStringList{"Eva.Lind@brisvane.se"}) << "told once";
}

TEST_F(ForgotPasswordTest, AnUnknownUserInAnyLetterCaseOffersToSignUp) {
    for (const char* warning : {"invaliduser", "InvalidUser"}) {
        SCOPED_TRACE(warning);
        // Each pass starts with an empty list and scripts a 404 whose Warning header differs only
        // in letter case; both spellings must lead to the sign-up view.
        form->register_.clear();
        service.script(
            "POST", "ForgotPassword",
            sim::Reply::message(404, "No such account").withHeader("Warning", QByteArray(warning)));
        const auto dialog = present(Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
            form, "nobody@brisvane.se", true, false));
        dialog->didTouchConfirmButton(nullptr);
        waitForReply(dialog->view());
        ASSERT_NE(dialog->userDoesNotExistView(), nullptr);
        EXPECT_TRUE(
            dialog->userDoesNotExistView()->descriptionLabel()->text().endsWith("\nnobody@brisvane.se"));
        // The unknown user is handled by the dialog's own view, not by an alert.
        EXPECT_FALSE(kit::AlertView::anyVisible());
        // The confirm button's signal is emitted directly, as a touch would; it closes the dialog
        // and hands the typed address to the register callback.
        Q_EMIT dialog->userDoesNotExistView()->confirmButton()->touchUpInside(QPointF());
        testsupport::advance(1);
        EXPECT_EQ(topMost(), root);
        EXPECT_EQ(form->register_, QStringList{"nobody@brisvane.se"});
    }
}

TEST_F(ForgotPasswordTest, ANumberCollisionNamesTheNumberFirstAndReportsTheMaskedEmailAsEmpty) {
    const auto dialog = present(Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
        form, form, "e***@brisvane.se", false, "+46705550101"));
    const QString title = dialog->numberCollisionView()->titleLabel()->text();
    ASSERT_TRUE(title.contains("+46705550101") && title.contains("e***@brisvane.se"));
    // The number must come before the masked address in the title.
    EXPECT_LT(title.indexOf("+46705550101"), title.indexOf("e***@brisvane.se"));
    dialog->showForgotPasswordView();
    testsupport::advance(1);
    EXPECT_TRUE(dialog->modalView()->isVisible());
    dialog->didTouchCancelButton(nullptr);
    testsupport::advance(1);
    // While the box was opened from the number collision, cancel does not close the dialog.
    EXPECT_TRUE(dialog->numberCollisionView()->isVisible()) << "cancel flips back to the number view";
    dialog->showForgotPasswordView();
    testsupport::advance(1);
    dialog->didTouchConfirmButton(nullptr);
    ASSERT_TRUE(waitForReply(dialog->view()));
    // In this mode the request names the phone number, not the masked address.
    EXPECT_EQ(service.lastRequest("POST", "ForgotPassword")->jsonObject().value("PhoneNumber").toString(),
              "+46705550101");
    EXPECT_TRUE(dialog->successView()->titleLabel()->text().contains("e***@brisvane.se"));
    dialog->closeView();
    testsupport::advance(5);
    // The delegate is told once, with an empty string rather than the masked address it displayed.
    EXPECT_EQ(form->requested, QStringList{QString()});
    EXPECT_TRUE(form->requested.first().isEmpty());
}

TEST_F(ForgotPasswordTest, EmailCollisionSignInHandsOverThePrefilledEmailWithoutARequest) {
    const auto dialog = present(Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
        form, "eva.lind@brisvane.se", false, true));
    // In e-mail collision mode, sign-in hands the prefilled address to the same callback a
    // successful request uses, and sends nothing.
    dialog->didTouchSignInButton(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(form->requested, QStringList{"eva.lind@brisvane.se"});
    EXPECT_EQ(requestCount("POST", "ForgotPassword"), 0);
}

TEST_F(ForgotPasswordTest, TheInlineErrorMakesRoomInAnAnimation) {
    const auto dialog = present(
        Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(form, "eva@", true, false));
    const QWidget* box = dialog->modalView();
    const int before = box->height();
    dialog->showErrorWithMessage(QStringLiteral("Other"));
    // Heights are sampled halfway through kErrorSeconds and after it ends; a halfway value
    // strictly between before and after shows the box grows gradually rather than jumping.
    testsupport::advance(Dialog::kErrorSeconds / 2);
    const int halfway = box->height();
    testsupport::advance(1);
    const int after = box->height();
    EXPECT_GT(after, before) << "the message takes room";
    EXPECT_GT(halfway, before) << "half-way: " << before << " " << halfway << " " << after;
    EXPECT_LT(halfway, after);
}

namespace {

/// On the default and the smallest phone: the profile is in place before the shell launches.
class ForgotPasswordOnPhones : private testsupport::ProfileScope,
                               public ForgotPasswordTest,
                               public testing::WithParamInterface<const char*> {
protected:
    // Base classes are built in the order listed, so ProfileScope, listed first, has set the
    // profile before ForgotPasswordTest's constructor runs.
    ForgotPasswordOnPhones() : ProfileScope(GetParam()) {}
};

// Maps a widget's rectangle into its top-level window's coordinates, so widgets under different
// parents can be compared and hit-tested.
QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

TEST_P(ForgotPasswordOnPhones, TheNumberCollisionBoxFitsThePhoneAndEachButtonTakesATouch) {
    const auto dialog = present(Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
        form, form, "e***@brisvane.se", true, "+46705550101"));
    ORVNumberCollisionView* face = dialog->numberCollisionView();
    QWidget* window = face->window();
    ASSERT_EQ(window->size(), kit::DeviceProfile::current().size());
    EXPECT_EQ(inWindow(face), inWindow(dialog->view())) << "the face follows the screen's size";
    for (const kit::Label* label : {face->titleLabel(), face->descriptionLabel()}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_TRUE(window->rect().contains(inWindow(label)));
        // heightForWidth at the label's own width is the height its full text needs, which must
        // not exceed the height the label got.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the text is whole";
    }
    for (kit::Button* button :
         {face->forgotPasswordButton(), face->createNewAccountButton(), face->cancelButton()}) {
        SCOPED_TRACE(button->currentTitle().toStdString());
        const QRect frame = inWindow(button);
        EXPECT_TRUE(window->rect().contains(frame));
        EXPECT_LE(button->sizeHint().width(), button->width()) << "the title is whole";
        // childAt at the button's centre finds whatever lies on top there; it must be the button
        // or one of its children, so nothing covers it.
        QWidget* hit = window->childAt(frame.center());
        EXPECT_TRUE(hit == button || button->isAncestorOf(hit)) << "a touch reaches it";
    }
    testsupport::saveShot(*window, kit::DeviceProfile::current(), QStringLiteral("number-collision"));
    // A person's touch on CANCEL closes the dialog.
    const QPoint cancel = inWindow(face->cancelButton()).center();
    QWidget* hit = window->childAt(cancel);
    ASSERT_NE(hit, nullptr);
    // A real mouse click, with the window point mapped into the hit widget's own coordinates.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, cancel));
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ForgotPasswordOnPhones, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             // Names the instances phone and small instead of by their sizes.
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
