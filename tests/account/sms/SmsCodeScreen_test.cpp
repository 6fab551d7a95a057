/*
 * Tests for the SMS code screen, which asks for a code as it appears, collects four digits typed
 * into a hidden field, pasted, or received through a link, sends them for verification, then shows
 * a success view, closes itself and tells its delegate. Most tests go through open(), which
 * presents the screen wrapped in navigation and waits for the first request's reply, and
 * typeCode(), which types and waits for the verification reply. Advancing the virtual clock drives
 * the success view's automatic close and the ten-minute rule. A parameterized suite checks on
 * three phone profiles that the sending box, the error and the help button stay clear of the
 * number pad.
 */
#include "account/sms/SmsTesting.h"
#include "support/Glass.h"
#include "support/Shots.h"

#include "account/ORVPincodeLabel.h"
#include "account/ORVPincodeView.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationInfo.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSMSValidationViewControllerDelegate.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/text/Keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// The number the screen is opened for; tests look for it in the description text.
const QString kNumber = QStringLiteral("+46701234567");

// Counts each delegate call, so tests can check whether and how often the screen told its opener.
class Opener : public ORVSMSValidationViewControllerDelegate {
public:
    void smsCodeVerified() override { ++verified; }
    void didSelectPayInCarAlternative() override { ++payInCar; }
    int verified = 0;
    int payInCar = 0;
};

class SmsCodeScreenTest : public SmsTest {
protected:
    // withDelegate false passes an empty weak pointer so the screen has nobody to tell; claim is
    // forwarded as the fourth constructor argument. The screen asks for a code as it appears, so
    // the wait covers that first request's reply.
    std::shared_ptr<ORVSMSValidationViewController> open(bool withDelegate = true, bool claim = false) {
        const auto screen = kit::makeShared<ORVSMSValidationViewController>(
            withDelegate ? std::weak_ptr<ORVSMSValidationViewControllerDelegate>(opener)
                         : std::weak_ptr<ORVSMSValidationViewControllerDelegate>(),
            kNumber, true, claim, false);
        // Kept so tests can tell the screen is still up by comparing it with topMost().
        navigation = presentWrapped(screen);
        waitForReply(screen->view());
        return screen;
    }

    // Typing the fourth digit sends the code for verification, so the wait is for that reply;
    // shorter input sends nothing.
    void typeCode(ORVSMSValidationViewController& screen, const QString& code) {
        type(*screen.hiddenTextField(), code);
        waitForReply(screen.view());
    }

    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

TEST_F(SmsCodeScreenTest, AskingForACodeOnAppearanceAndVerifyingTheTypedOne) {
    const auto screen = open();
    EXPECT_EQ(requestCount("POST", "userverification"), 1) << "a code is asked for on appearance";
    EXPECT_TRUE(screen->hasSentCodeRequest());
    EXPECT_EQ(screen->smsValidationInfo()->secondsUntilCodeResendIsAvailable(), 59)
        << "60 less the second let pass";
    EXPECT_TRUE(screen->hiddenTextField()->isFirstResponder()) << "the number pad is up";
    // The field has no size: it only takes keyboard input, and the digits show in the pin code
    // boxes.
    EXPECT_EQ(screen->hiddenTextField()->size(), QSize(0, 0));
    EXPECT_TRUE(screen->descriptionTextLabel()->text().contains(kNumber));

    typeCode(*screen, QStringLiteral("1234"));
    EXPECT_TRUE(screen->codeWasValidated());
    EXPECT_TRUE(screen->isShowingSuccessView());
    EXPECT_TRUE(screen->successContainerView()->isVisible());
    // The success view is a child of the navigation's view and covers the bar's centre, mapped
    // into that view's coordinates.
    const QWidget* bar = &navigation->navigationBar();
    EXPECT_TRUE(screen->successContainerView()->geometry().contains(
                    bar->mapTo(navigation->view(), bar->rect().center())) &&
                screen->successContainerView()->parentWidget() == navigation->view())
        << "the backdrop covers the navigation bar too";
    testsupport::advance(2); // three seconds after the code was verified
    EXPECT_EQ(topMost(), navigation) << "still showing the success view";
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(opener->verified, 1);
}

TEST_F(SmsCodeScreenTest, TheTenMinuteRuleDecidesWhetherTheBookingGoesOn) {
    // before is the number of seconds from opening until the code is typed; told is how many times
    // the delegate must hear of the verification.
    struct Case {
        const char* name;
        double before;
        bool withDelegate;
        bool closesItself;
        int told;
    };
    // At 599 s the screen closes by itself and tells the delegate; at 600 s it stays open with an
    // explanation and tells nobody, unless it has no delegate, when it closes by itself.
    const Case cases[] = {
        {"599 s", 599, true, true, 1},
        {"600 s", 600, true, false, 0},
        {"600 s without a delegate", 600, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener->verified = 0;
        // Each case opens a new screen that asks for a code again, so the quota is raised before
        // each.
        service.phoneVerification().setQuota(100);
        const auto screen = open(c.withDelegate);
        testsupport::advance(c.before - 2); // opening took two seconds of the virtual clock
        typeCode(*screen, QStringLiteral("1234"));
        ASSERT_TRUE(screen->codeWasValidated());
        testsupport::advance(4);
        EXPECT_EQ(topMost() == root, c.closesItself);
        if (!c.closesItself) {
            EXPECT_TRUE(screen->timeoutDontBookOnDismiss());
            ASSERT_NE(screen->successDetailLabel(), nullptr) << "the explanation stays";
            EXPECT_TRUE(screen->successActionButton()->isVisible());
            // Dismissing the timed-out success view by hand closes the screen without telling the
            // delegate.
            screen->dismissSuccessViewButtonTouched(nullptr);
            testsupport::advance(1);
            EXPECT_EQ(topMost(), root);
        } else {
            EXPECT_EQ(screen->successDetailLabel(), nullptr);
        }
        EXPECT_EQ(opener->verified, c.told);
    }
}

TEST_F(SmsCodeScreenTest, ATapBeforeTheAutomaticCloseTellsOnce) {
    const auto screen = open();
    typeCode(*screen, QStringLiteral("1234"));
    // Two dismissals before the automatic close, then the timer's own close: the delegate still
    // hears once.
    screen->dismissSuccessView();
    screen->dismissSuccessView();
    testsupport::advance(5);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(opener->verified, 1);
}

TEST_F(SmsCodeScreenTest, AWrongCodeShowsTheErrorAndTheNextDigitStartsAgain) {
    const auto screen = open();
    typeCode(*screen, QStringLiteral("9876"));
    EXPECT_FALSE(screen->codeWasValidated());
    EXPECT_FALSE(kit::AlertView::anyVisible());
    // After a wrong code every box has a red border and an error shows, with no alert.
    for (const ORVPincodeLabel* box : screen->pincodeView()->numberArray()) {
        EXPECT_EQ(box->borderColor(), QColor(255, 0, 0));
    }
    EXPECT_TRUE(screen->errorTextLabel()->isVisible());
    // The next digit starts a new code instead of adding to the rejected one.
    typeCode(*screen, QStringLiteral("1"));
    EXPECT_EQ(screen->pincodeView()->getCode(), QStringLiteral("1"));
    typeCode(*screen, QStringLiteral("234"));
    EXPECT_TRUE(screen->codeWasValidated());
}

TEST_F(SmsCodeScreenTest, OnlyDigitsEnterAndAPastedCodeFillsTheBoxesInOrder) {
    const auto screen = open();
    // The request made on appearance is cleared so only requests from the input below are counted.
    service.clearRequests();
    kit::TextField* keys = screen->hiddenTextField();
    QTest::keyClicks(keys, "abcd");
    // Of these six keys only the 1 lands in a box, and a partial code sends no request.
    QTest::keyClicks(keys, "1x");
    testsupport::advance(1);
    EXPECT_EQ(screen->pincodeView()->getCode(), QStringLiteral("1")) << "letters take no box";
    EXPECT_EQ(requestCount("POST", "userverification"), 0);
    // Backspace removes the single digit.
    QTest::keyClick(keys, Qt::Key_Backspace);
    EXPECT_EQ(screen->pincodeView()->getCode(), QString());

    QApplication::clipboard()->setText(QStringLiteral("12a4"));
    QTest::keySequence(keys, QKeySequence::Paste);
    EXPECT_EQ(screen->pincodeView()->getCode(), QString()) << "a paste with a letter is refused whole";
    QApplication::clipboard()->setText(QStringLiteral("1234"));
    // A four-digit paste fills the boxes in order and sends the code at once.
    QTest::keySequence(keys, QKeySequence::Paste);
    QStringList boxes;
    for (const ORVPincodeLabel* box : screen->pincodeView()->numberArray()) {
        boxes << box->text();
    }
    EXPECT_EQ(boxes, QStringList({"1", "2", "3", "4"}));
    waitForReply(screen->view());
    EXPECT_TRUE(screen->codeWasValidated());
}

TEST_F(SmsCodeScreenTest, APasteLongerThanACodeStartsOneCodeFromItsFirstFourDigits) {
    const auto screen = open();
    service.clearRequests();
    kit::TextField* keys = screen->hiddenTextField();
    // A digit is typed first; the longer paste then replaces it, and only its first four digits
    // are sent, in a single request.
    QTest::keyClicks(keys, "9");
    QApplication::clipboard()->setText(QStringLiteral("12345678"));
    QTest::keySequence(keys, QKeySequence::Paste);
    waitForReply(screen->view());
    testsupport::advance(1);
    EXPECT_EQ(requestCount("POST", "userverification"), 1) << "one verification, one attempt";
    EXPECT_EQ(service.lastRequest("POST", "userverification")->jsonObject().value("Code").toString(), "1234");
    EXPECT_TRUE(screen->codeWasValidated());
    QStringList boxes;
    for (const ORVPincodeLabel* box : screen->pincodeView()->numberArray()) {
        boxes << box->text();
        // No box keeps the red border of an error.
        EXPECT_NE(box->borderColor(), QColor(255, 0, 0));
    }
    EXPECT_EQ(boxes, QStringList({"1", "2", "3", "4"}));
    EXPECT_FALSE(screen->errorTextLabel()->isVisible());
}

TEST_F(SmsCodeScreenTest, APasteShorterThanACodeGoesOnFromTheCurrentBox) {
    struct Case {
        const char* typed;
        const char* pasted;
        QStringList boxes;
        QString verified; // the code sent for verification, if any
    };
    // Digits already typed stay and the paste continues from the next box, except that a full
    // four-digit paste starts afresh: 12 then 1234 sends 1234, not 1212.
    const Case cases[] = {
        {"12", "34", {"1", "2", "3", "4"}, "1234"},
        {"12", "345", {"1", "2", "3", "4"}, "1234"},  // what the code has no room for is left out
        {"12", "1234", {"1", "2", "3", "4"}, "1234"}, // a whole code starts afresh
        {"1", "23", {"1", "2", "3", ""}, {}},         // last: the screen stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then " + c.pasted);
        service.phoneVerification().setQuota(100);
        const auto screen = open();
        service.clearRequests();
        kit::TextField* keys = screen->hiddenTextField();
        QTest::keyClicks(keys, c.typed);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keySequence(keys, QKeySequence::Paste);
        waitForReply(screen->view());
        testsupport::advance(1);
        QStringList boxes;
        for (const ORVPincodeLabel* box : screen->pincodeView()->numberArray()) {
            boxes << box->text();
        }
        EXPECT_EQ(boxes, c.boxes);
        // An empty verified means the code stays incomplete: nothing is sent and nothing is
        // validated.
        if (c.verified.isEmpty()) {
            EXPECT_EQ(requestCount("POST", "userverification"), 0);
            EXPECT_FALSE(screen->codeWasValidated());
        } else {
            EXPECT_EQ(requestCount("POST", "userverification"), 1) << "one verification";
            EXPECT_EQ(service.lastRequest("POST", "userverification")->jsonObject().value("Code").toString(),
                      c.verified);
            EXPECT_TRUE(screen->codeWasValidated());
        }
        testsupport::advance(4); // the success view closes the screen
    }
}

TEST_F(SmsCodeScreenTest, ALinkCodeIsSentOnlyWhenItIsFourDigits) {
    const auto screen = open();
    service.clearRequests();
    // None of these three link codes is sent; the boxes still show the characters of the last one.
    for (const char* code : {"12345", "١٢٣٤", "12a4"}) {
        screen->didReceiveSMSCodeViaURL(QString::fromUtf8(code));
    }
    testsupport::advance(1);
    EXPECT_EQ(requestCount("POST", "userverification"), 0);
    EXPECT_EQ(screen->pincodeView()->getCode(), QStringLiteral("12a4")) << "four characters are shown";
    // Four digits from a link are sent at once.
    screen->didReceiveSMSCodeViaURL(QStringLiteral("1234"));
    waitForReply(screen->view());
    EXPECT_TRUE(screen->codeWasValidated());
}

TEST_F(SmsCodeScreenTest, TheFirstRequestIsRepeatedOnlyAfterAFailureOtherThanTheQuota) {
    struct Case {
        const char* name;
        sim::Reply reply;
        bool repeated;
        bool alert;
    };
    // A quota reply carries a resend delay and counts as sent, with no alert; a 503 shows an alert
    // and leaves the request counted as unsent.
    const Case cases[] = {
        {"quota",
         sim::Reply::json(QJsonObject{{"SecondsUntilCodeResend", 30}}, 400)
             .withHeader("Warning", "quotaexceeded"),
         false, false},
        {"server trouble", sim::Reply::empty(503), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        service.script("POST", "userverification", c.reply);
        const auto screen = open();
        EXPECT_EQ(kit::AlertView::anyVisible(), c.alert);
        // The alert, if one is shown, is closed before the help dialog opens.
        if (const auto alert = kit::AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
        }
        EXPECT_EQ(screen->hasSentCodeRequest(), !c.repeated);
        // The help dialog comes and goes: the screen appears again.
        screen->helpButtonTouched(nullptr);
        testsupport::advance(1);
        std::dynamic_pointer_cast<ORVSMSValidationHelpViewController>(topMost())->closeView();
        testsupport::advance(1);
        waitForReply(screen->view());
        // The screen appearing again repeats a first request that failed, giving two; one refused
        // for the quota is not repeated.
        EXPECT_EQ(requestCount("POST", "userverification"), c.repeated ? 2 : 1);
        // Each case closes its screen so the next one starts from root.
        screen->closeButtonTouched(nullptr);
        testsupport::advance(1);
    }
}

TEST_F(SmsCodeScreenTest, AShortPhoneTightensTheSpacing) {
    // The 320x480 profile is set before the screen is made, and the view is loaded without
    // presenting it; that profile gives 8, 8 and 0.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x480")));
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(opener, kNumber, false, false, false);
    screen->loadViewIfNeeded();
    EXPECT_EQ(screen->spaceBetweenTopAndTitleLabelConstraint()->constant(), 8);
    EXPECT_EQ(screen->spaceBetweenPincodeAndTitleLabelConstraint()->constant(), 8);
    EXPECT_EQ(screen->spaceBetweenErrorAndHelpButton()->constant(), 0);
    // The default profile is restored, and a screen built under it has more room above the title.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::defaultProfile());
    const auto tall = kit::makeShared<ORVSMSValidationViewController>(opener, kNumber, false, false, false);
    tall->loadViewIfNeeded();
    EXPECT_GT(tall->spaceBetweenTopAndTitleLabelConstraint()->constant(), 8);
}

TEST_F(SmsCodeScreenTest, ANewNumberFromTheHelpDialogShowsInTheDescription) {
    const auto screen = open();
    // A copy is changed and handed back, and both the description and number() follow it.
    const auto info = screen->smsValidationInfo()->copy();
    info->setPhoneNumber(QStringLiteral("+4798765432"));
    screen->didUpdateSMSValidationInfo(info);
    EXPECT_TRUE(screen->descriptionTextLabel()->text().contains(QStringLiteral("+4798765432")));
    EXPECT_EQ(screen->number(), QStringLiteral("+4798765432"));
}

TEST_F(SmsCodeScreenTest, PayInCarTellsTheOpenerBeforeClosing) {
    const auto screen = open();
    // The delegate hears of the pay-in-car choice, then the screen closes without reporting a
    // verification.
    screen->didSelectPayInCarAlternative();
    EXPECT_EQ(opener->payInCar, 1);
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(opener->verified, 0);
}

TEST_F(SmsCodeScreenTest, TheHelpDialogShowsWithoutTheNumberPadWhichComesBackAfterIt) {
    const auto screen = open();
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    // The click is made while the number pad is up and must still reach the help button.
    ASSERT_TRUE(glass::click(*screen->helpButton())) << "a click while the number pad is up";
    testsupport::advance(1);
    ASSERT_NE(topMost(), navigation) << "the help dialog is up";
    EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible());

    topMost()->dismissViewController(true);
    testsupport::advance(1);
    // After the help dialog goes, the hidden field takes focus again and the number pad returns.
    EXPECT_TRUE(screen->hiddenTextField()->isFirstResponder());
    EXPECT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
}

namespace {

/// The screen over the shell launched on each phone's profile.
class SmsCodeLayoutTest : private testsupport::ProfileScope,
                          public SmsTest,
                          public testing::WithParamInterface<const char*> {
protected:
    // ProfileScope is the first base, so the profile is set before SmsTest's constructor runs.
    SmsCodeLayoutTest() : ProfileScope(GetParam()) {}

    // Maps a rectangle given in the widget's own coordinates, such as the HUD's box, into its
    // window's coordinates.
    static QRect inWindow(const QWidget& widget, const QRect& rect) {
        return QRect(widget.mapTo(widget.window(), rect.topLeft()), rect.size());
    }
};

} // namespace

// A link's wrong code opens the screen, which then asks for a new code, held on its way.
TEST_P(SmsCodeLayoutTest, TheSendingBoxLeavesTheDigitsTheNumberAndNeedHelpInSightAndTheOldErrorGoes) {
    // The current user gets the number, and a code is requested directly through the API client;
    // the test waits until its success callback has run.
    ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(kNumber);
    bool sent = false;
    OrvantaAPIClient::sharedClient().requestVerificationCodeForPhoneNumber(
        kNumber, ORVSMSValidationViewController::VerificationEndpoint,
        [&sent](kit::HTTPRequestOperation&, const QJsonValue&) { sent = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&sent] { return sent; }));
    // The link reaches the screen through the application, and the wait lasts until its error
    // shows.
    application().receiveURL(QUrl(QStringLiteral("brisvane://confirm/9876")));
    const auto screen = delegate->smsValidationViewController();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&screen] { return screen->errorTextLabel()->isVisible(); }));
    for (const ORVPincodeLabel* ring : screen->pincodeView()->numberArray()) {
        ASSERT_EQ(ring->borderColor(), QColor(255, 0, 0)) << "the wrong code's rings";
    }
    // The next verification reply is held, so the sending HUD stays up while it is measured.
    service.script("POST", "userverification", sim::Reply::hold());
    testsupport::advance(1);
    // After one second the screen has started its new request and shows a HUD over its view.
    const kit::ProgressHUD* sending = kit::ProgressHUD::HUDForView(screen->view());
    ASSERT_NE(sending, nullptr);
    EXPECT_TRUE(screen->errorTextLabel()->isHidden()) << "the old code's error goes";
    for (const ORVPincodeLabel* ring : screen->pincodeView()->numberArray()) {
        EXPECT_NE(ring->borderColor(), QColor(255, 0, 0)) << "and the rings' red with it";
    }
    // The HUD's box rectangle is in the HUD's coordinates and is mapped into the window's to
    // compare with the keyboard frame.
    const QRect box = inWindow(*sending, sending->boxRect().toAlignedRect());
    const QRect keyboard = kit::Keyboard::sharedKeyboard().frame();
    ASSERT_FALSE(keyboard.isEmpty());
    EXPECT_FALSE(box.intersects(keyboard)) << "the box shows whole above the number pad";
    for (const ORVPincodeLabel* ring : screen->pincodeView()->numberArray()) {
        EXPECT_FALSE(box.intersects(inWindow(*ring, ring->rect()))) << "digit " << ring->text().toStdString();
    }
    const kit::Label* description = screen->descriptionTextLabel();
    EXPECT_FALSE(box.intersects(inWindow(*description, description->rect()))) << "the number it went to";
    const QRect help = inWindow(*screen->helpButton(), screen->helpButton()->rect());
    EXPECT_FALSE(keyboard.intersects(help)) << "help above the keyboard";
    // Where the phone leaves room for it under "Need help?", the box lies there.
    if (keyboard.top() - help.bottom() > sending->boxRect().height()) {
        EXPECT_FALSE(box.intersects(help))
            << "box " << box.y() << "-" << box.bottom() << ", help " << help.y();
    }
    testsupport::saveShot(*screen->view()->window(), kit::DeviceProfile::current(),
                          QStringLiteral("sms-sending"));
}

TEST_P(SmsCodeLayoutTest, AWrongCodesErrorLeavesNeedHelpAboveTheNumberPad) {
    // No delegate; the wrong code leaves the error label and help button showing, and neither may
    // overlap the other, nor may help overlap the number pad.
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(
        std::weak_ptr<ORVSMSValidationViewControllerDelegate>(), kNumber, true, false, false);
    presentWrapped(screen);
    waitForReply(screen->view());
    type(*screen->hiddenTextField(), QStringLiteral("9876"));
    waitForReply(screen->view());
    testsupport::advance(1);
    ASSERT_TRUE(screen->errorTextLabel()->isVisible());
    const QRect error = inWindow(*screen->errorTextLabel(), screen->errorTextLabel()->rect());
    const QRect help = inWindow(*screen->helpButton(), screen->helpButton()->rect());
    const QRect keyboard = kit::Keyboard::sharedKeyboard().frame();
    EXPECT_FALSE(keyboard.intersects(help))
        << "help " << help.y() << "-" << help.bottom() << ", keyboard " << keyboard.y();
    EXPECT_FALSE(error.intersects(help));
}

// Replaces the x at index 3, so 375x667 names its instance 375_667.
INSTANTIATE_TEST_SUITE_P(Phones, SmsCodeLayoutTest, testing::Values("375x667", "320x480", "414x736"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "_"); });
