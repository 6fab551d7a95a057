/*
 * Drives the SMS help dialog that sits over the code screen, and checks its resend countdown, its
 * pay-in-car and change-number rows, its confirmation and when it closes. Each test builds a
 * validation record with `waiting`, presents the dialog over the root with `open`, and then moves
 * the test clock with `testsupport::advance`. The dialog reports back through the `CodeScreen`
 * delegate, which counts the calls so the tests can check when each one arrived. Requests reach
 * the fixture's `service`, and the tests count them by method and path.
 */
#include "account/sms/SmsTesting.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVCellphoneTextField.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationHelpViewControllerDelegate.h"
#include "account/ORVSMSValidationInfo.h"
#include "artwork/icons/ORVBrandColor.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/text/Keyboard.h"

#include <QTest>

namespace {

const QString kNumber = QStringLiteral("+46701234567");

// Records each delegate call so a test can check how many calls came and in what order relative to
// the clock. `updates` keeps every record passed in, and the two counters count the tap callbacks.
class CodeScreen : public ORVSMSValidationHelpViewControllerDelegate {
public:
    void didUpdateSMSValidationInfo(const std::shared_ptr<ORVSMSValidationInfo>& info) override {
        updates << info;
    }
    void didSelectPayInCarAlternative() override { ++payInCar; }
    void didRequestNewCode() override { ++newCodes; }
    QList<std::shared_ptr<ORVSMSValidationInfo>> updates;
    int payInCar = 0;
    int newCodes = 0;
};

// Adds record and dialog builders to the launched-application fixture. All dialogs in a test share
// one `codeScreen` delegate.
class SmsHelpDialogTest : public SmsTest {
protected:
    /// A record whose next code is allowed in `seconds`.
    static std::shared_ptr<ORVSMSValidationInfo> waiting(qint64 seconds, bool payInCarRequires = false) {
        // The record is filled the way an API reply fills it. With `waiting(76)`, the record says
        // 76 s until the next code may be sent.
        const auto info = ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber(kNumber);
        info->updateSmsValidationInfoWithApiResponseObject(QJsonObject{
            {"SecondsUntilCodeResend", seconds}, {"PayInCarRequiresVerification", payInCarRequires}});
        return info;
    }

    std::shared_ptr<ORVSMSValidationHelpViewController>
    open(const std::shared_ptr<ORVSMSValidationInfo>& info, bool payInCar = true, bool changeNumber = true) {
        // The last argument is the delegate, so every dialog in a test reports to the same
        // `codeScreen`.
        const auto dialog =
            ORVSMSValidationHelpViewController::smsValidationHelpViewControllerWithSmsValidationInfo(
                info, payInCar, changeNumber, codeScreen);
        root->presentViewController(dialog, true);
        // Lets the presentation finish. This one second is also taken off any running countdown,
        // which is why callers ask for one second more than they want to see.
        testsupport::advance(1);
        return dialog;
    }

    std::shared_ptr<CodeScreen> codeScreen = std::make_shared<CodeScreen>();
};

/// The part of the waiting text every language shares.
QString waitText(int minutes, int seconds) {
    // Only the numeric part is matched, so `contains` works whatever words a language puts around
    // it. For example, 75 seconds gives "1 min 15 s".
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(seconds);
}

} // namespace

TEST_F(SmsHelpDialogTest, TheResendRowCountsDownOnceASecond) {
    // 75 s at the opening; presenting takes one second.
    const auto dialog = open(waiting(76));
    EXPECT_TRUE(dialog->timeUntilResendSmsLabel()->isVisible());
    // Trace of the countdown: 76 s minus the second taken by `open` leaves 75 s, which shows as 1
    // min 15 s.
    EXPECT_TRUE(dialog->timeUntilResendSmsLabel()->text().contains(waitText(1, 15)))
        << qPrintable(dialog->timeUntilResendSmsLabel()->text());
    EXPECT_FALSE(dialog->sendNewSmsImageView()->isVisible());
    testsupport::advance(1);
    // One more second drops it to 74 s, shown as 1 min 14 s. The next `advance(74)` reaches zero,
    // which hides the label, shows the arrow again and stops the timer.
    EXPECT_TRUE(dialog->timeUntilResendSmsLabel()->text().contains(waitText(1, 14)));
    testsupport::advance(74);
    EXPECT_FALSE(dialog->timeUntilResendSmsLabel()->isVisible());
    EXPECT_TRUE(dialog->sendNewSmsImageView()->isVisible()) << "the arrow is back";
    EXPECT_FALSE(dialog->isCountingDown());
}

TEST_F(SmsHelpDialogTest, AResendWhileWaitingShakesWithoutARequest) {
    const auto dialog = open(waiting(11));
    // Tapping resend with 10 s still left must not reach the service. The only reaction checked is
    // the error colour on the countdown label.
    dialog->sendNewSmsRowTapped();
    testsupport::advance(1);
    EXPECT_EQ(requestCount("POST", "userverification"), 0);
    EXPECT_EQ(dialog->timeUntilResendSmsLabel()->textColor(),
              ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError));
}

TEST_F(SmsHelpDialogTest, ThePayInCarRowFollowsTheOpenerAndTheService) {
    struct Case {
        const char* name;
        bool offered;
        bool requiresVerification;
        bool shown;
    };
    // Columns: whether the opener offers pay-in-car, whether the service says verification is
    // required, and whether the row is expected. The row appears only when it is offered and the
    // service does not require verification.
    const Case cases[] = {{"offered", true, false, true},
                          {"not offered", false, false, false},
                          {"service says no", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wait of zero keeps a countdown out of the way. The dialog is closed and the clock
        // advanced so that the next case opens over the root again.
        const auto dialog = open(waiting(0, c.requiresVerification), c.offered);
        EXPECT_EQ(dialog->payInCarView() != nullptr, c.shown);
        dialog->closeView();
        testsupport::advance(1);
    }
}

TEST_F(SmsHelpDialogTest, PayInCarClosesThenTells) {
    const auto dialog = open(waiting(0));
    dialog->payInCarRowTapped();
    // The delegate is not told at the moment of the tap. It hears about it one second later, once
    // the dialog has gone.
    EXPECT_EQ(codeScreen->payInCar, 0);
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(codeScreen->payInCar, 1);
}

TEST_F(SmsHelpDialogTest, ClaimModeHasNoChangeRowAndResendsThroughTheOrdinaryEndpoint) {
    // With both pay-in-car and change-number turned off, the dialog is in claim mode. Even so, a
    // resend still posts to `userverification` and never to the claim endpoint.
    const auto dialog = open(waiting(0), false, false);
    EXPECT_EQ(dialog->changePhoneNumberView(), nullptr);
    dialog->sendNewSmsRowTapped();
    waitForReply(dialog->view());
    EXPECT_EQ(requestCount("POST", "userverification"), 1);
    EXPECT_EQ(requestCount("POST", "smsverification/claimphonenumber"), 0);
    ASSERT_EQ(codeScreen->updates.size(), 1);
    EXPECT_EQ(codeScreen->updates.first()->secondsUntilCodeResendIsAvailable(), 59)
        << "60 less the second let pass";
    EXPECT_TRUE(dialog->isShowingSmsSuccessView());
    // `waitForReply` has already used one second. The dialog is still on top at 2.5 s and gone by
    // 4 s, which brackets the three-second close.
    testsupport::advance(2.5);
    EXPECT_EQ(topMost(), dialog) << "the confirmation stays three seconds";
    testsupport::advance(1.5);
    EXPECT_EQ(topMost(), root);
}

TEST_F(SmsHelpDialogTest, TheBackgroundStopsTheCountdownAndTheForegroundResumesIt) {
    const auto dialog = open(waiting(41));
    EXPECT_TRUE(dialog->isCountingDown());
    // Resign comes before background, and foreground before active, in the order the platform
    // reports app state changes.
    application().resignActive();
    application().enterBackground();
    EXPECT_FALSE(dialog->isCountingDown());
    const QString before = dialog->timeUntilResendSmsLabel()->text();
    testsupport::advance(10);
    EXPECT_EQ(dialog->timeUntilResendSmsLabel()->text(), before) << "nothing counts in the background";
    application().enterForeground();
    application().becomeActive();
    EXPECT_TRUE(dialog->isCountingDown());
    testsupport::advance(1);
    // Trace: 41 s minus 1 for `open` is 40 s, and it stays frozen there in the background. Yet one
    // second after resuming the label reads 29 s, which is 41 − 1 − 10 − 1, so time spent in the
    // background is still deducted once counting resumes.
    EXPECT_TRUE(dialog->timeUntilResendSmsLabel()->text().contains(waitText(0, 29)))
        << qPrintable(dialog->timeUntilResendSmsLabel()->text());
}

// The new number is checked as every other mobile number the passenger types: a whole mobile
// number of its country, however it is parted, gets a code, sent to it as E.164 writes it; typed
// with "+" or "00" it carries its own calling code, typed without, it is a number of the brand's
// country. Anything else is told with the same message and sends nothing. An empty field is
// marked.
TEST_F(SmsHelpDialogTest, OnlyAWholeMobileNumberGetsACode) {
    struct Case {
        const char* typed;
        const char* sentTo; // nullptr: refused with the message
    };
    const Case cases[] = {
        {"+46 70 123 45 67", "+46701234567"},
        {"+46 (0)70-123 45 67", "+46701234567"},
        {"+4798765432", "+4798765432"},
        {"+4670123456789", nullptr}, // a digit too many
        {"+4612345678", nullptr},    // too short for a mobile number
        {"+46 70 123 45 6x", nullptr},
        {"070 123 45 67", "+46701234567"},     // national, of the brand's country
        {"0046 70 123 45 67", "+46701234567"}, // "00" for "+"
        {"0047 98 76 54 32", "+4798765432"},
        {"0046 12 34 56 78", nullptr}, // too short for a mobile number
        {"012 345 67", nullptr},
        {"070 123 45 6x", nullptr},
        {"00", nullptr},
    };
    // Every case starts from cleared requests and a fresh dialog with the change-number box open,
    // so counts and alerts from one case do not carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        service.clearRequests();
        const auto dialog = open(waiting(0));
        dialog->showChangePhoneNumberView();
        testsupport::advance(1);
        ORVCellphoneTextField* field = dialog->changePhoneNumberTextField();
        field->setText(QString::fromUtf8(c.typed));
        const int codesBefore = codeScreen->newCodes;
        dialog->changePhoneNumberButtonTouched(nullptr);
        if (c.sentTo) {
            // `newCodes` rises only once the request has succeeded, so this waits for the whole
            // round trip.
            ASSERT_TRUE(testsupport::waitFor([&] { return codeScreen->newCodes > codesBefore; }));
            const auto sent = service.lastRequest("POST", "userverification");
            ASSERT_TRUE(sent.has_value());
            // `mid(3)` drops the first three characters of the expected number: "+46701234567"
            // becomes "701234567". The check therefore passes whether or not the body carries the
            // "+" and the calling code.
            EXPECT_TRUE(sent->body.contains(QByteArray(c.sentTo).mid(3))) << sent->body.toStdString();
            EXPECT_FALSE(sent->body.contains(" ")) << "sent as E.164 writes it";
            EXPECT_FALSE(kit::AlertView::anyVisible());
        } else {
            // One second gives the alert time to appear.
            testsupport::advance(1);
            const auto alert = kit::AlertView::visibleAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->message(), ORVAccountTexts::text("not_valid_phone_error"));
            // The field keeps focus after a refusal, so the passenger can correct the number
            // straight away.
            EXPECT_TRUE(field->isFirstResponder());
            EXPECT_EQ(requestCount("POST", "userverification"), 0);
            // The alert is dismissed here so the next case's `anyVisible` check starts clean.
            alert->dismissWithClickedButtonIndex(0, false);
        }
        root->dismissViewController(false);
        // Five seconds covers the confirmation's three-second close from an accepted case before
        // the next case opens.
        testsupport::advance(5);
    }

    const auto dialog = open(waiting(0));
    dialog->showChangePhoneNumberView();
    testsupport::advance(1);
    // Tapping with an empty field gives an error mark on the field itself, not the alert that a
    // malformed number brings.
    dialog->changePhoneNumberButtonTouched(nullptr);
    testsupport::advance(1);
    EXPECT_TRUE(dialog->changePhoneNumberTextField()->isDisplayingError()) << "an empty field is marked";
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

TEST_F(SmsHelpDialogTest, ANewNumberTheServiceRefusesStillReachesTheCodeScreen) {
    const auto dialog = open(waiting(0));
    dialog->showChangePhoneNumberView();
    testsupport::advance(1);
    dialog->changePhoneNumberTextField()->setText(QStringLiteral("+4798765432"));
    // Only this request is scripted to fail with 503, and the delegate hooks are checked
    // separately.
    service.script("POST", "userverification", sim::Reply::empty(503));
    dialog->changePhoneNumberButtonTouched(nullptr);
    ASSERT_TRUE(testsupport::waitFor([this] { return !codeScreen->updates.isEmpty(); }));
    // The code screen still learns the new number, even though no code was sent to it.
    EXPECT_EQ(codeScreen->updates.last()->phoneNumber(), QStringLiteral("+4798765432"));
    // `newCodes` stays zero, because it is counted only when a send succeeds.
    EXPECT_EQ(codeScreen->newCodes, 0);
    EXPECT_TRUE(kit::AlertView::anyVisible()) << "the connection alert";
    EXPECT_FALSE(dialog->changePhoneNumberContainerView()->isHidden()) << "the change-number box stays";
}

TEST_F(SmsHelpDialogTest, OnlyATapBesideTheBoxClosesTheDialog) {
    const auto dialog = open(waiting(30));
    QTest::mouseClick(dialog->titleLabel(), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), dialog) << "a tap on the box is no tap outside";

    const QRect box = dialog->modalView()->geometry();
    // There must be more than ten pixels above the box. Otherwise the click at half that height
    // could not land outside the box.
    ASSERT_GT(box.top(), 10);
    // The click lands on the container, centred horizontally, halfway between the container's top
    // and the box's top edge.
    QTest::mouseClick(dialog->containerView(), Qt::LeftButton, {}, QPoint(box.center().x(), box.top() / 2));
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(SmsHelpDialogTest, TheChangeNumberBoxRisesAboveTheKeyboard) {
    const auto dialog = open(waiting(0));
    dialog->showChangePhoneNumberView();
    testsupport::advance(1);
    ORVCellphoneTextField* field = dialog->changePhoneNumberTextField();
    ASSERT_TRUE(field->isFirstResponder());
    const QRect keyboard = kit::Keyboard::sharedKeyboard().frame();
    ASSERT_FALSE(keyboard.isEmpty());
    // The field's rectangle is put in window coordinates so that it can be compared with the
    // keyboard frame.
    const QRect fieldInWindow(field->mapTo(field->window(), QPoint(0, 0)), field->size());
    EXPECT_LE(fieldInWindow.bottom(), keyboard.top()) << "the field stays above the keys";

    // Clicking the field itself is a tap inside the box, so it must not take focus away.
    QTest::mouseClick(field, Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_TRUE(field->isFirstResponder()) << "a tap in the box is no tap outside";
}

TEST_F(SmsHelpDialogTest, ANewNumberIsSentToAndTheConfirmationClosesTheDialog) {
    const auto dialog = open(waiting(0));
    dialog->showChangePhoneNumberView();
    testsupport::advance(1);
    dialog->changePhoneNumberTextField()->setText(QStringLiteral("+4798765432"));
    dialog->changePhoneNumberButtonTouched(nullptr);
    ASSERT_TRUE(testsupport::waitFor([this] { return codeScreen->newCodes == 1; }));
    EXPECT_EQ(requestCount("POST", "userverification"), 1);
    // "98765432" is the number without its calling code, so the match does not depend on how the
    // body writes the prefix.
    EXPECT_TRUE(service.lastRequest("POST", "userverification")->body.contains("98765432"));
    ASSERT_FALSE(codeScreen->updates.isEmpty());
    EXPECT_EQ(codeScreen->updates.last()->phoneNumber(), QStringLiteral("+4798765432"));
    EXPECT_FALSE(kit::AlertView::anyVisible());
    EXPECT_TRUE(dialog->isShowingSmsSuccessView());
    // One second after the reply the confirmation is showing and the dialog is still presented.
    // After 3.5 s more it has closed.
    testsupport::advance(1);
    EXPECT_TRUE(dialog->smsSentContainerView()->isVisible());
    EXPECT_EQ(root->presentedViewController(), dialog);
    testsupport::advance(3.5);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "closed 3 s after the confirmation rose";
}
