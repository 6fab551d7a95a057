/*
 * Tests the calendar event editor through its form and a delegate that records each completion.
 * The fixture builds an event with a 40-minute span, sets the editor to UTC and a Swedish locale
 * so the label text is fixed, then sets the event and the delegate and makes the editor the
 * window's root. The tests drive the title and location fields, the start and end rows that share
 * one date picker, and the navigation bar buttons. The last test shows that with no delegate, add
 * and cancel each dismiss a presented editor.
 */
#include "kit/services/calendar/EventEditForm.h"
#include "kit/services/calendar/EventEditViewController.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using kit::EventEditForm;
using kit::EventEditViewAction;
using kit::EventEditViewController;

namespace {

// Keeps every completion action with a copy of the controller's event at that moment, in call
// order, so tests check both the button order and what add handed out.
struct Recorder : kit::EventEditViewDelegate {
    QList<EventEditViewAction> actions;
    QList<kit::Event> events;
    void eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller,
                                                      EventEditViewAction action) override {
        actions << action;
        events << controller.event();
    }
};

// All test times fall on one day in UTC, so only hour and minute differ and results do not depend
// on the machine's zone.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute), QTimeZone::utc());
}

class EventEditorTest : public testing::Test {
protected:
    void SetUp() override {
        kit::Event event;
        event.setTitle("Taxi booked with Brisvane");
        event.setLocation("Storgatan 12, Stockholm");
        event.setStartDate(at(13, 0));
        event.setEndDate(at(13, 40));
        editor = kit::makeShared<EventEditViewController>();
        // Zone and locale are set before the event so labels are built in UTC with the Swedish
        // layout: 13:00 UTC shows as 13:00.
        editor->setTimeZone(QTimeZone::utc());
        editor->setLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
        editor->setEvent(event);
        editor->setEditViewDelegate(recorder);
        window.setRootViewController(editor);
        window.makeKeyAndVisible();
        testsupport::advance(1);
    }

    EventEditForm& form() { return editor->form(); }

    kit::Window window;
    std::shared_ptr<EventEditViewController> editor;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(EventEditorTest, ShowsTheEventAndReportsTheButtons) {
    EXPECT_EQ(form().titleField()->text(), "Taxi booked with Brisvane");
    EXPECT_EQ(form().locationField()->text(), "Storgatan 12, Stockholm");
    // The labels put two spaces between date and time.
    EXPECT_EQ(form().startValueLabel()->text(), "2026-03-10  13:00");
    EXPECT_EQ(form().endValueLabel()->text(), "2026-03-10  13:40");
    EXPECT_EQ(editor->navigationBar().title(), "New Event");

    // Left is cancel and right is save: the recorder gets Canceled then Saved, one per click,
    // although the editor is the window's root rather than presented.
    editor->navigationBar().leftButton()->click();
    editor->navigationBar().rightButton()->click();
    EXPECT_EQ(recorder->actions,
              (QList<EventEditViewAction>{EventEditViewAction::Canceled, EventEditViewAction::Saved}));
}

TEST_F(EventEditorTest, TheAddedEventCarriesThePassengersChanges) {
    ASSERT_TRUE(form().titleField()->becomeFirstResponder());
    // Selecting the whole title first makes the typed text replace it rather than append to it.
    form().titleField()->setSelectedRange({0, int(form().titleField()->text().size())});
    QTest::keyClicks(form().titleField(), "Flyg till Luleå");
    ASSERT_TRUE(form().titleField()->resignFirstResponder());
    form().locationField()->setText("Kungsgatan 5");

    // Clicking the start row opens the shared picker for the start; emitting valueChanged feeds a
    // value to the form without going through the picker's own controls.
    QTest::mouseClick(form().startRow(), Qt::LeftButton);
    ASSERT_EQ(form().openDateRow(), EventEditForm::DateRow::Start);
    ASSERT_TRUE(form().datePicker()->isVisible());
    Q_EMIT form().datePicker()->valueChanged(at(14, 0));
    // Moving the start from 13:00 to 14:00 keeps the 40-minute length, so the end goes from 13:40
    // to 14:40.
    EXPECT_EQ(form().endValueLabel()->text(), "2026-03-10  14:40") << "the end moves with the start";

    QTest::mouseClick(form().endRow(), Qt::LeftButton);
    ASSERT_EQ(form().openDateRow(), EventEditForm::DateRow::End);
    // An end of 13:00, before the 14:00 start, is raised to 14:00.
    Q_EMIT form().datePicker()->valueChanged(at(13, 0));
    EXPECT_EQ(form().endValueLabel()->text(), "2026-03-10  14:00") << "the end never comes before the start";
    // Clicking the open row again closes the picker.
    QTest::mouseClick(form().endRow(), Qt::LeftButton);
    EXPECT_EQ(form().openDateRow(), EventEditForm::DateRow::None);
    EXPECT_FALSE(form().datePicker()->isVisible());

    // The added event has both edited texts, start 14:00 and the clamped end 14:00, not 14:40.
    editor->add();
    ASSERT_EQ(recorder->events.size(), 1);
    const kit::Event added = recorder->events.first();
    EXPECT_EQ(added.title(), "Flyg till Luleå");
    EXPECT_EQ(added.location(), "Kungsgatan 5");
    EXPECT_EQ(added.startDate(), at(14, 0));
    EXPECT_EQ(added.endDate(), at(14, 0));
}

TEST_F(EventEditorTest, AnEventWithoutEndShowsNoneUntilOneIsPicked) {
    kit::Event event = editor->event();
    // An empty date clears the end: the label reads "None" and hasEndDate() is false.
    event.setEndDate({});
    editor->setEvent(event);
    EXPECT_EQ(form().endValueLabel()->text(), "None");
    EXPECT_FALSE(editor->event().hasEndDate());

    QTest::mouseClick(form().endRow(), Qt::LeftButton);
    // With no end, opening the end row starts the picker at the start time, 13:00; picking 13:30
    // then gives the event an end.
    EXPECT_EQ(form().datePicker()->date(), at(13, 0));
    Q_EMIT form().datePicker()->valueChanged(at(13, 30));
    EXPECT_EQ(editor->event().endDate(), at(13, 30));
}

TEST(EventEditorWithoutDelegateTest, EitherButtonClosesIt) {
    // Runs once for cancel and once for add, each with its own window and root; with no delegate
    // set, either call dismisses the presented editor.
    for (const bool add : {false, true}) {
        kit::Window window;
        auto root = kit::makeShared<kit::ViewController>();
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        auto editor = kit::makeShared<EventEditViewController>();
        root->presentViewController(editor, false);
        testsupport::advance(1);
        ASSERT_EQ(root->presentedViewController(), editor);
        add ? editor->add() : editor->cancel();
        testsupport::advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr) << (add ? "add" : "cancel");
    }
}
