// The booking details and receipt by mail: the dialog the order screen opens, its address check,
// the request to the stand-in, the error under the field and the success view that closes itself.
#include "orders/screen/OrderScreenFixture.h"

#include "core/ORVErrorMessageHelper.h"
#include "core/ORVShownText.h"
#include "orders/ORVRequestMailModalViewController.h"
#include "ui/text/ORVTextField.h"
#include "ui/views/ORVSuccessView.h"

#include "kit/foundation/Scheduler.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QTest>

using namespace orderscreentest;
using Dialog = ORVRequestMailModalViewController;

namespace {

/// The dialog, counting the times it leaves the screen.
class CountingDialog : public Dialog {
public:
    using Dialog::Dialog;
    // The tap test expects exactly one, however many times a close is asked for.
    int disappearances = 0;

protected:
    // Counts, then lets the dialog do its usual work.
    void viewWillDisappear(bool animated) override {
        ++disappearances;
        Dialog::viewWillDisappear(animated);
    }
};

// Mail dialogs opened over the order screen of a stored order of Eva's, either through the
// screen's own email row or presented straight with chosen arguments.
class MailDialogTest : public OrderScreenTest {
protected:
    /// Opens the order screen for a stored order of Eva's and asks it for the mail dialog.
    std::shared_ptr<Dialog> openFromOrderScreen(const QString& status = "pending",
                                                bool allowsReceipt = false) {
        // Each call takes a fresh id from 5501 upwards, so the cases of one test never share an
        // order.
        open(store(orderJson(++lastOrderId, status)));
        // Together with the status this picks the kind: per the cases, only a completed order that
        // allows a receipt opens the receipt dialog.
        screen->order()->setCanRequestReceiptIfCompleted(allowsReceipt);
        screen->didSelectEmailRow();
        // One second lets the dialog's presentation end before it is looked for.
        testsupport::advance(1);
        return shownDialog();
    }

    /// The mail dialog on top of everything presented, or null.
    std::shared_ptr<Dialog> shownDialog() const {
        // Walks the presented screens from the root to the topmost; the cast gives null once the
        // top is no longer a mail dialog, e.g. after a close.
        std::shared_ptr<kit::ViewController> top = root;
        while (top && top->presentedViewController()) {
            top = top->presentedViewController();
        }
        return std::dynamic_pointer_cast<Dialog>(top);
    }

    /// Opens the dialog for an order of Eva's straight over the order screen's stack.
    std::shared_ptr<Dialog> openDialog(const QString& prefilled, bool isReceipt = false) {
        open(store(orderJson(++lastOrderId, "pending")));
        // Bypasses the order screen's choice: the test gives the id, the text in the field and the
        // kind itself.
        screen->presentModalViewController(
            Dialog::newRequestMailModalViewControllerForOrderId(lastOrderId, prefilled, isReceipt));
        testsupport::advance(1);
        return shownDialog();
    }

    /// Sends what the field holds and waits for the answer and the slides that follow it.
    void send(Dialog& dialog) {
        // The button's signal is emitted directly; the idle wait ends the request, processEvents
        // delivers the answer, and two slide lengths cover the form going and the success view
        // coming.
        Q_EMIT dialog.sendButton()->touchUpInside(QPointF());
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
        testsupport::advance(2 * Dialog::kSlideSeconds + 0.01);
    }

    static void type(kit::TextField& field, const QString& text) {
        // Appends one character at a time at the end, so the field sees one edit per character as
        // from a keyboard.
        for (const QChar character : text) {
            field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
        }
    }

    qint64 lastOrderId = 5500;

    static QStringList eventActions() {
        // Every event action sent to analytics so far, in order; the tests look at the last one.
        return testsupport::webAnalyticsValues(kit::AnalyticsFields::EventAction);
    }
};

} // namespace

TEST_F(MailDialogTest, TheOrderScreenOpensDetailsOrTheReceiptWithThePassengersAddress) {
    struct Case {
        const char* name;
        const char* status;
        bool allowsReceipt;
        bool anonymous;
        bool receipt;
        const char* title;
    };
    // An anonymous passenger gets an empty field in place of Eva's address.
    const Case cases[] = {
        {"a booked trip", "pending", true, false, false, "send_details"},
        {"a finished trip without a receipt", "completed", false, false, false, "send_details"},
        {"a finished trip with a receipt", "completed", true, false, true, "send_receipt"},
        {"an anonymous passenger", "pending", false, true, false, "send_details"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-out carries over to any later case, which is why this case comes last.
        if (c.anonymous) {
            manager().clearAuthenticatedUser();
            registerAnonymous();
        }
        const auto dialog = openFromOrderScreen(c.status, c.allowsReceipt);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->orderId(), lastOrderId);
        EXPECT_EQ(dialog->isReceipt(), c.receipt);
        EXPECT_EQ(dialog->titleLabel()->text(), text(c.title));
        EXPECT_EQ(dialog->textField()->text(), c.anonymous ? QString() : kEvaEmail);
        EXPECT_EQ(dialog->textField()->placeholder(), text("login_email"));
        EXPECT_EQ(dialog->sendButton()->title().toUpper(), text("send").toUpper());
        EXPECT_EQ(dialog->cancelButton()->title().toUpper(), text("cancel").toUpper());
        EXPECT_TRUE(dialog->textField()->isFirstResponder()) << "the field takes the focus";
        Q_EMIT dialog->cancelButton()->touchUpInside(QPointF());
        testsupport::advance(1);
        EXPECT_EQ(shownDialog(), nullptr) << "cancel closes";
        // Drops the screens so the next case opens on a new window.
        window.reset();
    }
    // Opening and cancelling never sends a mail.
    EXPECT_EQ(sentCount("POST", "BookingConfirmation"), 0);
}

TEST_F(MailDialogTest, AnAddressThatIsNotOneIsExplainedUnderTheFieldAndNothingIsSent) {
    // Empty, a leading space, no domain, and a space before the at sign: each is turned down
    // before any request.
    for (const char* typed : {"", " eva.lind@brisvane.se", "eva.lind@", "eva lind@brisvane.se"}) {
        SCOPED_TRACE(typed);
        const auto dialog = openDialog(QString::fromUtf8(typed));
        Q_EMIT dialog->sendButton()->touchUpInside(QPointF());
        testsupport::advance(1);
        EXPECT_EQ(dialog->errorLabel()->text(), text("email_format_error"));
        EXPECT_TRUE(dialog->textField()->isDisplayingError());
        EXPECT_TRUE(dialog->textField()->isFirstResponder());
        dialog->closeView();
        testsupport::advance(1);
        window.reset();
    }
    EXPECT_EQ(sentCount("POST", "BookingConfirmation"), 0);
}

TEST_F(MailDialogTest, TypingClearsTheErrorAndTheRoomItTook) {
    const auto dialog = openDialog(QString());
    // The form's height without an error, to compare once the message is gone.
    const int before = dialog->modalView()->height();
    Q_EMIT dialog->sendButton()->touchUpInside(QPointF());
    testsupport::advance(1);
    ASSERT_GT(dialog->modalView()->height(), before) << "the message takes room";
    // One typed character clears the error state at once; the label and the extra height go after
    // the second that follows.
    type(*dialog->textField(), "e");
    EXPECT_FALSE(dialog->textField()->isDisplayingError());
    testsupport::advance(1);
    EXPECT_TRUE(dialog->errorLabel()->text().isEmpty());
    EXPECT_EQ(dialog->modalView()->height(), before);
}

TEST_F(MailDialogTest, ASentMailShowsItsTextAndTheDialogClosesThreeSecondsLater) {
    struct Case {
        const char* name;
        bool receipt;
        const char* successKey;
    };
    const Case cases[] = {{"details", false, "confirmation_sent_to"}, {"receipt", true, "receipt_sent_to"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = openDialog(QStringLiteral("Eva.Lind+taxi@brisvane.se"), c.receipt);
        EXPECT_EQ(dialog->titleLabel()->text(), text(c.receipt ? "send_receipt" : "send_details"));
        send(*dialog);
        const sim::Request request = received("POST", "BookingConfirmation");
        // The order id goes as a string, not as a number.
        EXPECT_EQ(request.jsonObject(), (QJsonObject{{"Email", "Eva.Lind+taxi@brisvane.se"},
                                                     {"OrderId", QString::number(lastOrderId)}}))
            << "the same body for both, the address as typed";
        EXPECT_EQ(eventActions().last(), Dialog::AnalyticsSentAction);
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventCategory).last(),
                  Dialog::AnalyticsCategory);
        ASSERT_NE(dialog->mailLabel(), nullptr);
        EXPECT_EQ(dialog->mailLabel()->text(), text(c.successKey) + " Eva.Lind+taxi@brisvane.se");
        EXPECT_TRUE(dialog->mailSentContainerView()->isVisible());
        EXPECT_EQ(dialog->modalView(), nullptr) << "the form is gone";
        // The success view fills the whole 375x667 window.
        EXPECT_EQ(dialog->mailSentContainerView()->geometry(), QRect(0, 0, 375, 667)) << "slid into place";
        ASSERT_TRUE(dialog->removeSuccessViewTimer().has_value()) << "timed once it is in place";
        // 0.1 s before the close the dialog is still up; 0.2 s later the timer has fired and its
        // handle is cleared, and the extra second lets the dialog slide away.
        testsupport::advance(Dialog::kCloseAfterSuccessSeconds - 0.1);
        EXPECT_EQ(shownDialog(), dialog) << "the success view stays 3 s";
        testsupport::advance(0.2);
        EXPECT_FALSE(dialog->removeSuccessViewTimer().has_value());
        testsupport::advance(1);
        EXPECT_EQ(shownDialog(), nullptr) << "and then closes";
        window.reset();
    }
}

TEST_F(MailDialogTest, ATapOnTheSuccessViewClosesAtOnceAndOnlyOnce) {
    open(store(orderJson(++lastOrderId, "pending")));
    // Made directly so its closings can be counted.
    const auto dialog = kit::makeShared<CountingDialog>(lastOrderId, kEvaEmail, false);
    screen->presentModalViewController(dialog);
    testsupport::advance(1);
    send(*dialog);
    // Copied before the tap so the handle can be checked after the close drops it.
    const auto timer = dialog->removeSuccessViewTimer();
    ASSERT_TRUE(timer.has_value());
    // The order screen's stack, which must stay presented when the dialog goes.
    const auto orderStack = root->presentedViewController();
    QTest::mouseClick(dialog->mailSentContainerView(), Qt::LeftButton, {}, QPoint(180, 300));
    EXPECT_FALSE(kit::Scheduler::shared().isPending(*timer)) << "the timer goes with the close";
    // A second tap and two more `closeView` calls must neither close again nor take the order
    // screen with them.
    QTest::mouseClick(dialog->mailSentContainerView(), Qt::LeftButton, {}, QPoint(180, 300));
    testsupport::advance(0.1);
    dialog->closeView();
    testsupport::advance(1);
    dialog->closeView();
    testsupport::advance(1);
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(dialog->disappearances, 1);
    EXPECT_EQ(root->presentedViewController(), orderStack) << "the order screen stays open";
    EXPECT_EQ(orderStack->presentedViewController(), nullptr);
}

TEST_F(MailDialogTest, APendingCloseDiesWithTheDialog) {
    // Declared outside the block so the handle outlives the dialog.
    std::optional<kit::Scheduler::Handle> timer;
    {
        auto dialog = openDialog(kEvaEmail);
        send(*dialog);
        timer = dialog->removeSuccessViewTimer();
        ASSERT_TRUE(timer.has_value());
        // Drops every reference the fixture holds to the screens; the local dialog goes at the
        // block's end.
        window.reset();
        screen.reset();
        navigation.reset();
        root.reset();
    }
    testsupport::processEvents();
    EXPECT_FALSE(kit::Scheduler::shared().isPending(*timer));
    // Runs past the old close time, so a close left behind would fire within the test.
    testsupport::advance(Dialog::kCloseAfterSuccessSeconds + 1);
}

TEST_F(MailDialogTest, AnAcceptedRequestWithoutABodyCountsAsSent) {
    // Both statuses come with an empty body and must still lead to the success view.
    for (const int status : {200, 204}) {
        SCOPED_TRACE(status);
        service.script("POST", "BookingConfirmation", sim::Reply::empty(status));
        const auto dialog = openDialog(kEvaEmail);
        send(*dialog);
        EXPECT_EQ(dialog->modalView(), nullptr);
        EXPECT_TRUE(dialog->removeSuccessViewTimer().has_value());
        dialog->closeView();
        testsupport::advance(1);
        window.reset();
    }
}

TEST_F(MailDialogTest, AnAnswerAfterCancelChangesNothing) {
    // The delay lets the cancel come before the answer.
    service.script("POST", "BookingConfirmation", sim::Reply::json(QJsonObject{}).withDelay(50));
    const auto dialog = openDialog(kEvaEmail);
    Q_EMIT dialog->sendButton()->touchUpInside(QPointF());
    Q_EMIT dialog->cancelButton()->touchUpInside(QPointF());
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(Dialog::kCloseAfterSuccessSeconds + 1);
    EXPECT_EQ(shownDialog(), nullptr);
    // The form is still there, so the late answer never swapped it for the success view.
    EXPECT_NE(dialog->modalView(), nullptr) << "no success view on a closed dialog";
    EXPECT_FALSE(dialog->mailSentContainerView()->isVisible());
    EXPECT_NE(root->presentedViewController(), nullptr) << "the order screen stays open";
}

TEST_F(MailDialogTest, InvalidCredentialsStillStartTheForcedSignOut) {
    // Records every posting of the notification that asks for the sign-in button.
    usertest::Posted posted(ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification);
    service.script("POST", "BookingConfirmation",
                   sim::Reply::empty(401).withHeader("Warning", "invalidcredentials"));
    const auto dialog = openDialog(kEvaEmail);
    send(*dialog);
    // Exactly one posting, even though the error also shows under the field.
    EXPECT_EQ(posted.notifications.size(), 1);
    EXPECT_EQ(dialog->errorLabel()->text(), text("error_invalidcredentials_message")) << "shown all the same";
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

TEST_F(MailDialogTest, AFailedRequestIsExplainedUnderTheFieldWithoutAnAlert) {
    struct Case {
        const char* name;
        sim::Reply reply;
        QString shown;
    };
    // The service's message is shown verbatim, tags and all; an HTML page or an empty body gives
    // the generic text; a long message is cut to `MessageLength` characters, the last an ellipsis;
    // and an HTML page fails even with status 200.
    const Case cases[] = {
        {"the service's message, shown as plain text",
         sim::Reply::message(500, QStringLiteral("Vi kan inte <b>skicka</b> just nu.")),
         QStringLiteral("Vi kan inte <b>skicka</b> just nu.")},
        {"an HTML page",
         sim::Reply::raw("<html><body><h1>Internal Server Error</h1></body></html>", "text/html", 500),
         text("error_other_message")},
        {"an empty body", sim::Reply::empty(500), text("error_other_message")},
        {"a message longer than any screen shows, cut",
         sim::Reply::message(500, QString(100000, QLatin1Char('x'))),
         QString(ORVShownText::MessageLength - 1, QLatin1Char('x')) + QChar(0x2026)},
        {"an HTML page with a success status",
         sim::Reply::raw("<html><body>Sent</body></html>", "text/html", 200), text("error_other_message")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "BookingConfirmation", c.reply);
        const auto dialog = openDialog(kEvaEmail);
        send(*dialog);
        EXPECT_EQ(dialog->errorLabel()->text(), c.shown);
        EXPECT_TRUE(dialog->textField()->isDisplayingError());
        EXPECT_FALSE(kit::AlertView::anyVisible()) << "no alert";
        // The progress overlay shown while sending must be gone once the error appears.
        EXPECT_EQ(kit::ProgressHUD::HUDForView(dialog->view()), nullptr) << "the overlay is gone";
        EXPECT_EQ(eventActions().last(), Dialog::AnalyticsErrorAction);
        EXPECT_TRUE(dialog->modalView()->isVisible()) << "the form stays for another try";
        EXPECT_EQ(dialog->textField()->text(), kEvaEmail) << "nothing typed is lost";
        // No success timer after a failure.
        EXPECT_FALSE(dialog->removeSuccessViewTimer().has_value());
        dialog->closeView();
        testsupport::advance(1);
        window.reset();
    }
}
