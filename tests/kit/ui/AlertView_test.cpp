/*
 * Tests alerts for their button numbering, a single queue that shows one alert at a time, text
 * shown as plain text, the text-input style, where keystrokes go while an alert shows and after it
 * is answered, and how long an alert lives. Each test builds alerts through the fixture's alert()
 * helper, which gives them a recording delegate, shows them over a key window and answers them by
 * real mouse clicks or by glass-level typing. The delegate's log then gives the order of the click
 * and dismissal callbacks. Because visibleAlert() is static, tap() acts on whichever queued alert
 * is on screen.
 */
#include "TextPrinter.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/AlertViewWidget.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/TextField.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Logs each callback with its button index and the alert's tag, e.g. "clicked 1 of 1". It also
// notes visibility at each callback, so a test can tell that the click comes while the alert shows
// and the dismissal after it has gone.
class RecordingAlertDelegate : public kit::AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int index) override {
        calls << QStringLiteral("clicked %1 of %2").arg(index).arg(alert.tag());
        visibleDuringClick = kit::AlertView::anyVisible();
    }
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alert, int index) override {
        calls << QStringLiteral("dismissed %1 of %2").arg(index).arg(alert.tag());
        visibleDuringDismissal = alert.isVisible();
    }

    QStringList calls;
    bool visibleDuringClick = false;
    // Starts true, so an EXPECT_FALSE on it fails unless the dismissal callback actually ran and
    // saw the alert hidden.
    bool visibleDuringDismissal = true;
};

class AlertViewTest : public testing::Test {
protected:
    AlertViewTest() { window.makeKeyAndVisible(); }

    // Every alert made here has the title "Title" and a "Cancel" button at index 0, with the
    // others from index 1 on. The tag tells the alerts apart in the delegate's log.
    std::shared_ptr<kit::AlertView> alert(int tag, const QString& message, const QStringList& others = {}) {
        auto result = kit::makeShared<kit::AlertView>("Title", message, delegate, "Cancel", others);
        result->setTag(tag);
        return result;
    }

    // An ASSERT inside this void helper returns only from tap itself; the test that called it goes
    // on.
    static void tap(int index) {
        const auto visible = kit::AlertView::visibleAlert();
        ASSERT_NE(visible, nullptr);
        ASSERT_NE(visible->buttonAtIndex(index), nullptr);
        QTest::mouseClick(visible->buttonAtIndex(index), Qt::LeftButton);
    }

    kit::Window window;
    std::shared_ptr<RecordingAlertDelegate> delegate = std::make_shared<RecordingAlertDelegate>();
};

TEST_F(AlertViewTest, TheCancelButtonIsIndexZeroAndTheOthersFollow) {
    auto withCancel = alert(1, "m", {"Retry", "Later"});
    EXPECT_EQ(withCancel->cancelButtonIndex(), 0);
    EXPECT_EQ(withCancel->firstOtherButtonIndex(), 1);
    EXPECT_EQ(withCancel->buttonTitleAtIndex(2), "Later");
    EXPECT_EQ(withCancel->addButtonWithTitle("More"), 3);

    // An empty cancel title means no cancel button, so cancelButtonIndex is -1 and "OK" takes
    // index 0.
    auto withoutCancel = kit::makeShared<kit::AlertView>("", "m", delegate, "", QStringList{"OK"});
    EXPECT_EQ(withoutCancel->cancelButtonIndex(), -1);
    EXPECT_EQ(withoutCancel->firstOtherButtonIndex(), 0);
}

TEST_F(AlertViewTest, OneAlertAtATimeInTheOrderTheyWereShown) {
    auto first = alert(1, "first", {"Retry"});
    auto second = alert(2, "second");
    first->show();
    second->show();
    // second is shown twice but is queued once: two taps give four callbacks, two per alert.
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    // Index 1 is "Retry". Its click callback runs while first still shows, the dismissal runs
    // after first is hidden, and only then does second show.
    tap(1);
    EXPECT_EQ(delegate->calls, QStringList({"clicked 1 of 1", "dismissed 1 of 1"}));
    EXPECT_TRUE(delegate->visibleDuringClick);
    EXPECT_FALSE(delegate->visibleDuringDismissal);
    EXPECT_TRUE(second->isVisible());

    tap(0);
    EXPECT_FALSE(kit::AlertView::anyVisible());
    EXPECT_EQ(delegate->calls.size(), 4);
}

// third is shown from first's dismissal callback. It goes behind second, which was already
// waiting, not in front of it.
TEST_F(AlertViewTest, AnAlertShownFromADismissalWaitsBehindTheQueue) {
    auto first = alert(1, "first");
    auto second = alert(2, "second");
    auto third = alert(3, "third");
    struct ShowsAnotherOnDismissal : kit::AlertViewDelegate {
        std::shared_ptr<kit::AlertView> next;
        void alertViewDidDismissWithButtonIndex(kit::AlertView&, int) override { next->show(); }
    };
    auto showsAnother = std::make_shared<ShowsAnotherOnDismissal>();
    showsAnother->next = third;
    first->setDelegate(showsAnother);
    first->show();
    second->show();

    tap(0);
    EXPECT_EQ(kit::AlertView::visibleAlert(), second);
    tap(0);
    EXPECT_EQ(kit::AlertView::visibleAlert(), third);
}

// Markup in both the title and the message is shown literally. The two labels are, in order, the
// title and the message.
TEST_F(AlertViewTest, TextsAreShownAsPlainText) {
    auto shown = kit::makeShared<kit::AlertView>("<b>Price</b>", "<a href='x'>1 &lt; 2</a>", delegate, "OK");
    shown->show();
    const auto labels = shown->widget().findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    for (QLabel* label : labels) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(labels[0]->text(), "<b>Price</b>");
    EXPECT_EQ(labels[1]->text(), "<a href='x'>1 &lt; 2</a>");
}

// The text field exists only once the style is set, and index 1 stays null.
TEST_F(AlertViewTest, ThePlainTextInputStyleHasOneTextField) {
    auto withField = alert(1, "Code");
    EXPECT_EQ(withField->textFieldAtIndex(0), nullptr);
    withField->setAlertViewStyle(kit::AlertView::Style::PlainTextInput);
    ASSERT_NE(withField->textFieldAtIndex(0), nullptr);
    EXPECT_EQ(withField->textFieldAtIndex(1), nullptr);
    withField->show();
    QTest::keyClicks(withField->textFieldAtIndex(0), "1234");
    EXPECT_EQ(withField->textFieldAtIndex(0)->text(), "1234");
    EXPECT_TRUE(withField->textFieldAtIndex(0)->isVisible());
}

TEST_F(AlertViewTest, AClickOnAButtonLeavesTheKeysWithTheFieldThatEdits) {
    auto* field = new kit::TextField;
    window.addToLayer(field, kit::Window::Layer::Root);
    field->setGeometry(20, 100, 200, 30);
    field->show();
    ASSERT_TRUE(field->becomeFirstResponder());
    glass::type(window, QStringLiteral("1"));
    ASSERT_EQ(field->text(), "1");

    // The alert is answered with a click. After the events are processed, typing "2B" extends the
    // field's "1" to "12B", so the keys went back to the field.
    alert(1, "m")->show();
    ASSERT_TRUE(glass::click(*kit::AlertView::visibleAlert()->buttonAtIndex(0)));
    testsupport::processEvents();
    ASSERT_FALSE(kit::AlertView::anyVisible());
    glass::type(window, QStringLiteral("2B"));
    EXPECT_EQ(field->text(), "12B");
}

// What is typed while an alert shows reaches nothing beneath it: not the field that edits (made so
// before the alert or while it shows), nor, by Tab and Space, a button that takes the focus. Once
// the alert is answered, the field has the keys again.
TEST_F(AlertViewTest, AShownAlertHasTheKeysUntilItIsAnswered) {
    auto* field = new kit::TextField;
    window.addToLayer(field, kit::Window::Layer::Root);
    field->setGeometry(16, 100, 343, 44);
    auto* beneath = new QPushButton(QStringLiteral("Beneath"));
    window.addToLayer(beneath, kit::Window::Layer::Root);
    beneath->setGeometry(16, 160, 343, 44);
    field->show();
    beneath->show();
    QSignalSpy pressed(beneath, &QPushButton::clicked);
    for (const bool editsBeforeTheAlert : {true, false}) {
        SCOPED_TRACE(editsBeforeTheAlert ? "edits before" : "edits while it shows");
        // Each pass starts from the text "1" with no responder, so both passes expect the same
        // results.
        field->setText(QStringLiteral("1"));
        ASSERT_TRUE(field->resignFirstResponder());
        auto shown = alert(1, "The e-mail address is not valid");
        if (editsBeforeTheAlert) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        shown->show();
        if (!editsBeforeTheAlert) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        // Plain keys, Tab to move the focus, a space that would press a focused button, and
        // Backspace: none may reach the field or the button beneath.
        glass::type(window, QStringLiteral("ab"));
        glass::key(window, Qt::Key_Tab);
        glass::type(window, QStringLiteral(" c"));
        glass::key(window, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "1");
        EXPECT_EQ(pressed.count(), 0);
        EXPECT_TRUE(field->isFirstResponder()) << "the field keeps its role";
        EXPECT_TRUE(shown->isVisible());

        ASSERT_TRUE(glass::click(*shown->buttonAtIndex(0)));
        glass::type(window, QStringLiteral("2"));
        EXPECT_EQ(field->text(), "12");
    }
}

TEST_F(AlertViewTest, TheAlertCoversTheWindowSoNothingBeneathTakesTouches) {
    auto shown = alert(1, "m");
    shown->show();
    // The alerts layer holds one widget the size of the window. A point near the bottom-left
    // corner, away from the alert's panel, still lands on that widget or on one of its children.
    const auto layer = window.widgetsInLayer(kit::Window::Layer::Alerts);
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(layer.front()->geometry(), window.rect());
    QWidget* touched = window.childAt(5, window.height() - 5);
    EXPECT_TRUE(touched == layer.front() || layer.front()->isAncestorOf(touched));
}

TEST_F(AlertViewTest, DismissingInCodeSkipsTheClickAndAWaitingAlertLeavesTheQueueQuietly) {
    auto first = alert(1, "first");
    auto second = alert(2, "second");
    first->show();
    second->show();
    // second is only waiting, so dismissing it reports nothing. first is dismissed in code, so
    // there is no click callback, only "dismissed 0 of 1".
    second->dismissWithClickedButtonIndex(0, false);
    first->dismissWithClickedButtonIndex(0, true);

    EXPECT_EQ(delegate->calls, QStringList({"dismissed 0 of 1"}));
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

TEST_F(AlertViewTest, AShownAlertIsKeptAliveUntilDismissedAndItsDelegateIsHeldWeakly) {
    std::weak_ptr<kit::AlertView> released;
    {
        // After the block only the weak_ptr refers to the alert, yet the alert must live on while
        // it shows. The delegate is released before the tap, so the tap must work without it. Once
        // the tap's events are processed, the alert itself is gone.
        auto shown = alert(1, "m");
        released = shown;
        shown->show();
    }
    EXPECT_FALSE(released.expired());
    delegate.reset();
    tap(0);
    testsupport::processEvents();
    EXPECT_TRUE(released.expired());
}

TEST_F(AlertViewTest, TheFieldAnAlertTellsAboutHasTheKeysOnceItsButtonIsClicked) {
    // As a form tells what is wrong with a field: the field edits (made so before the alert or
    // while it shows), the passenger clicks the alert's button and types on. An alert with a
    // text field of its own has the keys while it shows.
    auto* field = new kit::TextField(&window);
    field->setGeometry(16, 100, 343, 44);
    auto* other = new kit::TextField(&window);
    other->setGeometry(16, 160, 343, 44);
    field->show();
    other->show();
    struct Case {
        const char* name;
        bool editsBeforeTheAlert;
        bool alertHasATextField;
    };
    // The third case gives the alert a field of its own, with the other field already editing
    // before the alert shows.
    for (const Case& c : {Case{"edits before", true, false}, Case{"edits while it shows", false, false},
                          Case{"the alert's own field", true, true}}) {
        SCOPED_TRACE(c.name);
        field->setText(QString());
        auto shown = alert(1, "The e-mail address is not valid");
        if (c.alertHasATextField) {
            shown->setAlertViewStyle(kit::AlertView::Style::PlainTextInput);
        }
        if (c.editsBeforeTheAlert) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        shown->show();
        if (!c.editsBeforeTheAlert) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        if (c.alertHasATextField) {
            // With the alert's own field present, typing goes into that field and not into the
            // field beneath.
            glass::type(window, QStringLiteral("42"));
            EXPECT_EQ(shown->textFieldAtIndex(0)->text(), "42") << "the alert's field has the keys";
        }
        ASSERT_TRUE(glass::click(*shown->buttonAtIndex(0)));
        ASSERT_FALSE(kit::AlertView::anyVisible());
        // In every case, including the alert with its own field, the field beneath is the first
        // responder again after the click.
        EXPECT_TRUE(field->isFirstResponder());
        glass::type(window, QStringLiteral("anna@"));
        EXPECT_EQ(field->text(), "anna@") << "the keys go to the field the alert told about";
        // Moves editing to the other field, so the next pass starts with the tested field not
        // editing.
        ASSERT_TRUE(other->becomeFirstResponder());
    }
}

} // namespace
