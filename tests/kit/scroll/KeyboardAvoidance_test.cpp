/*
 * Tests keyboard avoidance: when a text input gains focus, the keyboard-avoiding scroll and table
 * views scroll that input clear of the keyboard. The fixture places twelve fields at a 64-point
 * pitch in a KeyboardAvoidingScrollView inside a window whose height the tests take as 667. Each
 * test focuses an input, either through becomeFirstResponder or through a click routed by glass,
 * and advances virtual time so the keyboard, inset and scroll animations run. It then compares
 * frames in window coordinates against keyboardTop, which is 667 − Keyboard::kHeight. A companion
 * set with setCompanion stays in view beside the focused input. When the two cannot both fit above
 * the keyboard, the companion is docked on the keyboard, and later it is returned to its parent,
 * position or layout slot.
 */
#include "kit/scroll/Finger.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/scroll/KeyboardAvoidingScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/table/KeyboardAvoidingTableView.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/KeyboardPanel.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include <QPointer>
#include <QVBoxLayout>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The content is 20 + 12·64 = 788 points high, more than the window's 667, so the lower fields
// start out under the keyboard.
class KeyboardAvoidanceTest : public testing::Test {
protected:
    void SetUp() override {
        form = new kit::KeyboardAvoidingScrollView;
        window.addToLayer(form, kit::Window::Layer::Root);
        for (int row = 0; row < 12; ++row) {
            auto* field = new kit::TextField(form->contentView());
            field->setGeometry(16, 20 + row * 64, 343, 44);
            fields.push_back(field);
        }
        // The content's height ends 20 points below the last field's 44-point box (20 + 11·64 + 44
        // = 768).
        form->setContentSize(QSizeF(375, 20 + 12 * 64));
        window.show();
    }

    /// A submit button below the last field, as the form's companion of the focused field.
    kit::View* addCompanionBelowTheFields() {
        // The companion sits at y 788 and is 50 high. The content grows by 70, leaving 20 below
        // it. setCompanion comes last, after the companion already has its place.
        auto* submit = new kit::View(form->contentView());
        submit->setGeometry(16, 20 + 12 * 64, 343, 50);
        submit->show();
        form->setContentSize(QSizeF(375, 20 + 12 * 64 + 70));
        form->keyboardAvoidance().setCompanion(submit);
        return submit;
    }

    /// The field's frame in the window.
    QRect onScreen(const QWidget* field) const {
        // QRect::bottom() is top + height − 1, which is why the companion checks compare against
        // keyboardTop − 1.
        return QRect(field->mapTo(&window, QPoint(0, 0)), field->size());
    }

    kit::Window window;
    kit::KeyboardAvoidingScrollView* form = nullptr;
    std::vector<kit::TextField*> fields;
};

TEST_F(KeyboardAvoidanceTest, TheFocusedFieldStaysAboveTheKeyboard) {
    const int keyboardTop = 667 - kit::Keyboard::kHeight;
    kit::TextField* low = fields[9];
    ASSERT_GT(onScreen(low).bottom(), keyboardTop) << "the keyboard would cover it";

    ASSERT_TRUE(low->becomeFirstResponder());
    // At 0.125 s the keyboard is still rising. A positive offset here shows the form scrolls along
    // with it instead of jumping once it has arrived.
    testsupport::advance(0.125);
    const double halfway = form->contentOffset().y();
    EXPECT_GT(halfway, 0) << "scrolls along with the keyboard";
    testsupport::advance(0.5);
    EXPECT_TRUE(form->keyboardAvoidance().isAvoiding());
    // The keyboard's room is added as bottom inset, equal to the keyboard's full height.
    EXPECT_DOUBLE_EQ(form->contentInset().bottom(), kit::Keyboard::kHeight);
    EXPECT_GT(form->contentOffset().y(), halfway);
    EXPECT_LE(onScreen(low).bottom(), keyboardTop - kit::KeyboardAvoidance::kPadding + 1);

    kit::TextField* high = fields[0];
    ASSERT_TRUE(high->becomeFirstResponder());
    testsupport::advance(1);
    // Moving focus upward also scrolls: the form returns to the top field and keeps the keyboard
    // inset.
    EXPECT_GE(onScreen(high).top(), 0) << "focus moving up scrolls back to the new field";
    EXPECT_DOUBLE_EQ(form->contentInset().bottom(), kit::Keyboard::kHeight);

    kit::TextField* last = fields[11];
    ASSERT_TRUE(last->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_LE(onScreen(last).bottom(), keyboardTop);
    // Nothing lies below the last field, so revealing it takes the offset all the way to the
    // maximum the inset allows.
    EXPECT_DOUBLE_EQ(form->contentOffset().y(), form->maximumContentOffset().y());

    ASSERT_TRUE(last->resignFirstResponder());
    testsupport::advance(1);
    EXPECT_FALSE(form->keyboardAvoidance().isAvoiding());
    EXPECT_DOUBLE_EQ(form->contentInset().bottom(), 0);
    // Once the inset drops back to 0, the maximum offset shrinks, and the offset is clamped to
    // that new maximum rather than left beyond it.
    EXPECT_DOUBLE_EQ(form->contentOffset().y(), form->maximumContentOffset().y())
        << "the offset comes back inside the range without the keyboard's room";
}

TEST_F(KeyboardAvoidanceTest, TheCompanionShowsWithTheFocusedFieldWhereBothFitAboveTheKeyboard) {
    const int keyboardTop = 667 - kit::Keyboard::kHeight;
    kit::View* submit = addCompanionBelowTheFields();

    // Field 8 at y 532 and the companion, ending at y 838, are close enough to show together.
    ASSERT_TRUE(fields[8]->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1) << "both fit: the companion shows too";
    EXPECT_GE(onScreen(fields[8]).top(), 0);

    // Field 1 at y 84 is 754 points from the companion's end, more than the window's 667, so the
    // companion has to dock.
    ASSERT_TRUE(fields[1]->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_TRUE(form->keyboardAvoidance().isCompanionDocked()) << "too far apart for both";
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1) << "the companion stands on the keyboard";
    EXPECT_GE(onScreen(fields[1]).top(), 0);
    EXPECT_LT(onScreen(fields[1]).bottom(), onScreen(submit).top()) << "the field above it";

    // The rows change under the field: it and its companion in its place show again when asked.
    fields[1]->move(16, 20 + 8 * 64);
    form->keyboardAvoidance().revealResponder();
    testsupport::advance(1);
    EXPECT_FALSE(form->keyboardAvoidance().isCompanionDocked());
    ASSERT_EQ(submit->parentWidget(), form->contentView()) << "back in its place";
    EXPECT_EQ(submit->pos(), QPoint(16, 20 + 12 * 64));
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1);
    EXPECT_GE(onScreen(fields[1]).top(), 0);
}

TEST_F(KeyboardAvoidanceTest, TheCompanionStaysInSightWhileThePassengerScrollsTheForm) {
    const int keyboardTop = 667 - kit::Keyboard::kHeight;
    kit::View* submit = addCompanionBelowTheFields();
    // Being drawn within bounds is not enough: widgetAt checks that the companion is also what a
    // click at its centre would hit.
    const auto inSight = [&] {
        const QRect drawn = onScreen(submit);
        return drawn.top() >= 0 && drawn.bottom() < keyboardTop &&
               glass::widgetAt(window, drawn.center()) == submit;
    };
    ASSERT_TRUE(fields[9]->becomeFirstResponder());
    testsupport::advance(1);
    ASSERT_FALSE(form->keyboardAvoidance().isCompanionDocked()) << "both fit";
    ASSERT_TRUE(inSight());

    // The wheel and a finger bring the top of the form down, its companion's place under the
    // keyboard, and back up again.
    const QPoint overTheForm(187, 100);
    glass::wheel(window, overTheForm, 3);
    testsupport::advance(1);
    EXPECT_TRUE(form->keyboardAvoidance().isCompanionDocked()) << "its place went under the keyboard";
    EXPECT_TRUE(inSight()) << "scrolled down by the wheel";
    glass::wheel(window, overTheForm, -3);
    testsupport::advance(1);
    EXPECT_FALSE(form->keyboardAvoidance().isCompanionDocked()) << "back in its place";
    EXPECT_EQ(submit->parentWidget(), form->contentView());
    EXPECT_TRUE(inSight());
    // A finger drags 200 points down in half a second, and three seconds let any momentum settle.
    // Scrolling must not end the editing.
    finger::drag(window, overTheForm, overTheForm + QPoint(0, 200), 0.5);
    testsupport::advance(3);
    EXPECT_TRUE(inSight()) << "dragged down";
    EXPECT_TRUE(fields[9]->isFirstResponder());
}

TEST_F(KeyboardAvoidanceTest, TheInputThatFollowsShowsBetweenTheFieldAndTheStandingCompanion) {
    // A form whose room above the keyboard holds a field and the next one above the companion
    // standing on the keyboard only with less than the usual padding.
    form->setGeometry(0, 275, 375, 392);
    kit::View* submit = addCompanionBelowTheFields();
    // Clicks go through glass's hit testing, so the second click shows that field 2 takes input
    // where it is drawn, even with the companion docked just below it.
    ASSERT_TRUE(glass::click(*fields[1]));
    testsupport::advance(1);
    ASSERT_TRUE(form->keyboardAvoidance().isCompanionDocked());
    EXPECT_GE(onScreen(fields[1]).top(), form->y()) << "the field";
    EXPECT_LT(onScreen(fields[2]).bottom(), onScreen(submit).top()) << "the next field, above the companion";
    ASSERT_TRUE(glass::click(*fields[2])) << "clicked where it is drawn";
    EXPECT_TRUE(fields[2]->isFirstResponder());
}

TEST_F(KeyboardAvoidanceTest, TheTopInsetAScreenChangesWhileTheKeyboardIsUpStaysItsOwn) {
    // As a form whose tabs fold away as editing begins, and come back once it is done: the
    // keyboard's room at the foot changes nothing at the top.
    form->setContentInset(QMarginsF(0, 68, 0, 0));
    form->setContentOffset(QPointF(0, -68));
    // Animates only the top inset, over 0.3 s through the shared Animator. While the keyboard is
    // up it overlaps the avoidance's own animation of the bottom inset.
    const auto moveTheTopTo = [this](double top) {
        kit::AnimationOptions timing;
        timing.duration = 0.3;
        kit::Animator::shared().animate(timing, {kit::ScrollViewAnimations::topInset(form, top)});
    };
    moveTheTopTo(16);
    ASSERT_TRUE(fields[0]->becomeFirstResponder());
    testsupport::advance(1);
    // The top edge comes from the animation and the bottom edge from the avoidance. Neither
    // overwrites the other.
    EXPECT_EQ(form->contentInset(), QMarginsF(0, 16, 0, kit::Keyboard::kHeight));

    ASSERT_TRUE(fields[0]->resignFirstResponder());
    testsupport::advance(1);
    EXPECT_EQ(form->contentInset(), QMarginsF(0, 16, 0, 0)) << "the keyboard's room went, the top stayed";
    // With the keyboard gone, the top can still animate back without the avoidance restoring an
    // older value.
    moveTheTopTo(68);
    testsupport::advance(1);
    EXPECT_EQ(form->contentInset(), QMarginsF(0, 68, 0, 0));
}

TEST(KeyboardCompanionDock, ALaidOutCompanionStandsOnTheKeyboardAndGoesBackToItsPlaceInTheLayout) {
    // A column of fields with its submit button last, placed by a layout: the top field is too
    // far from the button for both to show above the keyboard.
    kit::Window window;
    auto* form = new kit::KeyboardAvoidingScrollView;
    window.addToLayer(form, kit::Window::Layer::Root);
    auto* column = new QWidget(form->contentView());
    auto* layout = new QVBoxLayout(column);
    std::vector<kit::TextField*> fields;
    for (int row = 0; row < 12; ++row) {
        fields.push_back(new kit::TextField);
        fields.back()->setFixedHeight(44);
        layout->addWidget(fields.back());
    }
    auto* submit = new kit::Button;
    submit->setFixedHeight(50);
    layout->addWidget(submit);
    int clicks = 0;
    QObject::connect(submit, &kit::Control::touchUpInside, [&clicks] { ++clicks; });
    // The column takes its layout's preferred height: 12 fields of 44, the 50-point button, plus
    // the layout's spacing and margins.
    column->setGeometry(0, 0, 375, layout->sizeHint().height());
    form->setContentSize(QSizeF(column->size()));
    form->keyboardAvoidance().setCompanion(submit);
    window.show();
    testsupport::processEvents();
    // The button's geometry and layout index are recorded so the test can confirm it returns to
    // exactly that slot.
    const QRect place = submit->geometry();
    const int index = layout->indexOf(submit);
    const auto onScreen = [&window](const QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    const int keyboardTop = 667 - kit::Keyboard::kHeight;

    ASSERT_TRUE(glass::click(*fields[0]));
    // At half the keyboard's animation, the companion has already docked and is moving with the
    // panel.
    testsupport::advance(kit::Keyboard::kAnimationDuration / 2);
    ASSERT_TRUE(form->keyboardAvoidance().isCompanionDocked());
    const int panelTop = onScreen(kit::Keyboard::sharedKeyboard().panel()).top();
    ASSERT_GT(panelTop, keyboardTop) << "the keyboard is on its way up";
    // bottom() + 1 is the button's exclusive bottom. Adding kGap reaches the panel's top, so the
    // button stays a fixed gap above the panel as it rises.
    EXPECT_EQ(onScreen(submit).bottom() + 1 + kit::KeyboardCompanionDock::kGap, panelTop)
        << "the button rides the keyboard";
    testsupport::advance(1);
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1) << "the button stands on the keyboard";
    EXPECT_GE(onScreen(fields[0]).top(), 0);
    EXPECT_LT(onScreen(fields[0]).bottom(), onScreen(submit).top()) << "the field above it";
    ASSERT_TRUE(glass::click(*submit));
    EXPECT_EQ(clicks, 1) << "clicked where it stands";
    // Clicking the docked button does not take focus from the field.
    EXPECT_TRUE(fields[0]->isFirstResponder());

    ASSERT_TRUE(fields[11]->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_FALSE(form->keyboardAvoidance().isCompanionDocked()) << "next to it, both fit";
    // Undocking puts the button back at its original index, not at the end of the layout.
    EXPECT_EQ(layout->indexOf(submit), index);
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1);

    ASSERT_TRUE(fields[0]->becomeFirstResponder());
    testsupport::advance(1);
    ASSERT_TRUE(form->keyboardAvoidance().isCompanionDocked());
    ASSERT_TRUE(fields[0]->resignFirstResponder());
    testsupport::advance(1);
    EXPECT_FALSE(form->keyboardAvoidance().isCompanionDocked()) << "the keyboard went";
    EXPECT_EQ(layout->indexOf(submit), index);
    EXPECT_EQ(submit->geometry(), place);
    EXPECT_TRUE(submit->isVisible());
    EXPECT_EQ(layout->count(), 13) << "no placeholder left";
}

TEST_F(KeyboardAvoidanceTest, AFormThatGrowsWithTheKeyboardUpShowsTheCompanionOnceBothFit) {
    // As a form whose header folds away as editing begins: the form's top rises while the
    // keyboard comes up, and only the room it ends with holds the field and its companion.
    const int keyboardTop = 667 - kit::Keyboard::kHeight;
    kit::View* submit = addCompanionBelowTheFields();
    // The form starts at y 300, 367 high.
    form->setGeometry(0, 300, 375, 367);

    ASSERT_TRUE(fields[8]->becomeFirstResponder());
    // Over 10 steps of 0.03 s, the top rises 20 per step to y 100 and the height grows to 567. The
    // check is on the final room, not on what fitted when editing began.
    for (int step = 1; step <= 10; ++step) {
        testsupport::advance(0.03);
        form->setGeometry(0, 300 - step * 20, 375, 367 + step * 20);
    }
    testsupport::advance(1);
    EXPECT_LE(onScreen(submit).bottom(), keyboardTop - 1) << "the companion shows above the keyboard";
    EXPECT_GE(onScreen(fields[8]).top(), form->y()) << "with the field";
}

TEST_F(KeyboardAvoidanceTest, AnInputAskedToEditAgainWhileItEditsComesBackIntoView) {
    // As a form names the field being typed in after the passenger scrolled down to its button:
    // a one-line field and a multi-line view.
    auto* notes = new kit::TextView(form->contentView());
    notes->setGeometry(16, 20 + 12 * 64, 343, 100);
    notes->show();
    form->setContentSize(QSizeF(375, 20 + 12 * 64 + 120));
    struct Case {
        const char* input;
        QWidget* widget;
        std::function<bool()> becomeFirstResponder;
        QPointF scrolledTo;
    };
    // Offset 400 puts field 1 (y 84 to 128) 316 points above the form. Offset 0 leaves the notes
    // at y 788, below the 667-point window. In either case the input is out of view.
    for (const Case& c :
         {Case{"one line", fields[1], [this] { return fields[1]->becomeFirstResponder(); }, QPointF(0, 400)},
          Case{"several lines", notes, [notes] { return notes->becomeFirstResponder(); }, QPointF(0, 0)}}) {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(c.becomeFirstResponder());
        testsupport::advance(1);
        // An unanimated jump, so the input is already out of view before the second request.
        form->setContentOffset(c.scrolledTo, false);
        ASSERT_FALSE(QRect(form->mapTo(&window, QPoint(0, 0)), form->size()).intersects(onScreen(c.widget)))
            << "scrolled out of view";

        // The input is already first responder; asking again must still reveal it.
        ASSERT_TRUE(c.becomeFirstResponder());
        testsupport::advance(1);
        EXPECT_GE(onScreen(c.widget).top(), 0);
        EXPECT_LE(onScreen(c.widget).bottom(), 667 - kit::Keyboard::kHeight) << "above the keyboard";
    }
}

TEST_F(KeyboardAvoidanceTest, AKeyboardThatGoesAtOnceLeavesNoOffsetPastTheEnd) {
    ASSERT_TRUE(fields[11]->becomeFirstResponder());
    // The focus ends in the same turn it began, before any keyboard animation has run.
    ASSERT_TRUE(fields[11]->resignFirstResponder()); // before the reveal for the keyboard arrived
    testsupport::advance(1);
    EXPECT_DOUBLE_EQ(form->contentInset().bottom(), 0);
    // A reveal that arrives late must not leave an offset that only the now-gone inset allowed.
    EXPECT_LE(form->contentOffset().y(), form->maximumContentOffset().y())
        << "no offset that only the keyboard's room allowed";
}

TEST_F(KeyboardAvoidanceTest, ADragStartingOnAFieldScrollsWithoutFocusingIt) {
    kit::TextField* field = fields[5];
    // Drags field 5's centre 100 points up over half a second without lifting.
    finger::drag(window, finger::centreOf(*field), finger::centreOf(*field) - QPoint(0, 100), 0.5, 10, false);
    // Holding still for 0.2 s makes the release a plain lift, not a fling, so the offset stays at
    // exactly 100.
    testsupport::advance(0.2);
    finger::release(window, finger::centreOf(*field));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_DOUBLE_EQ(form->contentOffset().y(), 100);
}

// Destroying a form whose field has focus closes the keyboard on the way; by then the form's
// avoidance must be gone, or it would work on a half-destroyed scroll view.
TEST_F(KeyboardAvoidanceTest, TheNewestScrollRequestWinsOverTheKeyboardsRoom) {
    ASSERT_TRUE(fields[9]->becomeFirstResponder());
    testsupport::advance(0.1); // the keyboard's room is on its way, scrolling along
    // This unanimated jump comes while the keyboard's reveal is still running, and it must not be
    // undone when that reveal finishes.
    form->setContentOffset(QPointF(0, 40), false);
    testsupport::advance(1);
    EXPECT_DOUBLE_EQ(form->contentOffset().y(), 40) << "the asked-for place holds";

    ASSERT_TRUE(fields[0]->becomeFirstResponder());
    testsupport::advance(1);
    // An animated scroll starts first. Focusing field 11 then starts the keyboard's scroll, which
    // comes later and so decides where the form ends up.
    form->setContentOffset(QPointF(0, 200), true);
    ASSERT_TRUE(fields[11]->becomeFirstResponder()); // the keyboard's scroll starts after
    testsupport::advance(1);
    EXPECT_LE(onScreen(fields[11]).bottom(), 667 - kit::Keyboard::kHeight) << "the later scroll wins";
}

TEST(KeyboardAvoidanceTeardown, AFormDestroyedWhileEditingStopsAvoidingFirst) {
    struct Case {
        const char* name;
        // Returns the base ScrollView, so one body of code covers both avoiding subclasses.
        std::function<kit::ScrollView*()> make;
    };
    const Case cases[] = {
        {"scroll view", [] { return new kit::KeyboardAvoidingScrollView; }},
        {"table view", [] { return new kit::KeyboardAvoidingTableView; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Window window;
        kit::ScrollView* form = c.make();
        window.addToLayer(form, kit::Window::Layer::Root);
        auto* field = new kit::TextField(form->contentView());
        field->setGeometry(16, 600, 343, 44);
        window.show();
        ASSERT_TRUE(field->becomeFirstResponder());
        testsupport::advance(1);
        // The avoidance is a child object of the form. The QPointer becomes null once the
        // avoidance is destroyed.
        QPointer<kit::KeyboardAvoidance> avoidance = form->findChild<kit::KeyboardAvoidance*>();
        ASSERT_FALSE(avoidance.isNull());
        ASSERT_TRUE(avoidance->isAvoiding());

        QObject observer;
        int hides = 0;
        bool avoidingAtHide = false;
        // The keyboard's hide notification is observed to record whether the avoidance still
        // exists at that moment.
        kit::NotificationCenter::defaultCenter().addObserver(&observer, kit::Keyboard::WillHideNotification,
                                                             [&](const kit::Notification&) {
                                                                 ++hides;
                                                                 avoidingAtHide = !avoidance.isNull();
                                                             });
        // Deleting the form destroys the focused field, which ends editing and sends the hide
        // notification before delete returns.
        delete form;
        EXPECT_EQ(hides, 1) << "the keyboard goes down with the field";
        // The avoidance must already be gone when the hide notification is handled.
        EXPECT_FALSE(avoidingAtHide);
        // Lets the keyboard's hide run out before this case's window is destroyed and the next
        // case begins.
        testsupport::advance(1);
    }
}

} // namespace
