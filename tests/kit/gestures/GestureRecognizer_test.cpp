// Touches from the mouse reach recognizers and views: a pan takes over from a button inside it,
// taps count, recognizers wait for each other, delegates decide, observers see everything.
#include "kit/controls/TouchScreen.h"
#include "kit/gestures/Finger.h"
#include "support/TestSupport.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/gestures/GestureRecognizerDelegate.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"
#include "kit/ui/gestures/TouchObservingGestureRecognizer.h"
#include "kit/ui/gestures/TouchView.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kit::GestureRecognizer;
using State = GestureRecognizer::State;

/// A 320 x 480 window holding a 200 x 200 panel at (20, 20).
class Gestures : public testing::Test {
protected:
    // The panel is parented to the window, so the window's unique_ptr deletes it and every child a
    // test adds. The window is shown before any press so that Finger's childAt lookup, which finds
    // only visible widgets, can reach them.
    void SetUp() override {
        window = std::make_unique<kit::View>();
        window->resize(320, 480);
        panel = new kit::View(window.get());
        panel->setGeometry(20, 20, 200, 200);
        window->show();
    }

    /// A child made after the window was shown stays hidden until shown.
    template <class T> T* shown(T* widget) {
        // Returning the same pointer lets a test create, show and keep the widget in one
        // expression.
        widget->show();
        return widget;
    }

    /// Attaches a recognizer of type T to `view` that records every state its action sees.
    template <class T> T* attach(QWidget* view, std::vector<State>* states) {
        // The action captures only the vector's address, so the test's vector has to outlive every
        // event the finger sends while this recognizer is attached.
        auto* recognizer = new T(nullptr, [states](GestureRecognizer& r) { states->push_back(r.state()); });
        GestureRecognizer::addGestureRecognizer(view, recognizer);
        return recognizer;
    }

    // Owns the whole widget tree for one test; the panel and everything the test adds under it go
    // when the fixture is torn down.
    std::unique_ptr<kit::View> window;
    // Not owned here: the window deletes it.
    kit::View* panel = nullptr;
    // One finger for the whole test, so each move and release goes to the widget that its latest
    // press found.
    testsupport::Finger finger;
};

// One kind of button for the parameterised pan test. make builds it under parent and counts its
// clicks in the int it is given. isPressed reads that kind's own pressed state, because the kit
// button and the Qt button expose it differently.
struct ButtonCase {
    const char* name;
    std::function<QWidget*(QWidget* parent, int* clicks)> make;
    std::function<bool(QWidget*)> isPressed;
};

// Runs the pan-over-button test once for each ButtonCase in the instantiation below.
class PanOverButton : public Gestures, public testing::WithParamInterface<ButtonCase> {};

// Six points of travel must not start the pan, but twelve must. That brackets the ten-point
// threshold in the name without depending on its exact value.
TEST_P(PanOverButton, PanTakesTheTouchFromTheButtonOnceItMovesTenPoints) {
    int clicks = 0;
    QWidget* button = shown(GetParam().make(panel, &clicks));
    button->setGeometry(50, 50, 100, 44);
    std::vector<State> states;
    auto* pan = attach<kit::PanGestureRecognizer>(panel, &states);

    // Point (20, 20) of the button is (70, 70) in the panel and (90, 90) in the window. childAt
    // finds the button there, so the finger's whole touch goes to it and not to the panel.
    finger.press(button, QPoint(20, 20));
    EXPECT_EQ(finger.target(), button);
    EXPECT_TRUE(GetParam().isPressed(button));
    finger.moveBy(6, 0);
    EXPECT_TRUE(states.empty()) << "six points is not yet a pan";
    EXPECT_TRUE(GetParam().isPressed(button));

    finger.moveBy(6, 0);
    // ASSERT rather than EXPECT, because every later check assumes a running pan.
    ASSERT_EQ(states, std::vector<State>{State::Began});
    EXPECT_FALSE(GetParam().isPressed(button)) << "the pan took the press from the button";
    // The translation counts from the press point: 6 + 6 gives 12 across.
    EXPECT_EQ(pan->translationInView(panel), QPointF(12, 0));

    finger.moveBy(-30, 10); // back over the button: it stays out of it
    EXPECT_FALSE(GetParam().isPressed(button));
    finger.release();
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Changed, State::Ended}));
    // Still measured from the press and not from the last move: 12 - 30 gives -18 across and 0 +
    // 10 gives 10 down.
    EXPECT_EQ(pan->translationInView(panel), QPointF(-18, 10));
    EXPECT_EQ(clicks, 0);
    // After Ended the recognizer must be back in Possible, or the tap below would meet a pan that
    // is still busy.
    EXPECT_EQ(pan->state(), State::Possible) << "ready for the next touch";

    // A fresh press with no movement, so the pan never begins and the button keeps the touch
    // through its release.
    finger.tap(button, QPoint(20, 20)); // a plain tap still reaches the button
    EXPECT_EQ(clicks, 1);
}

// Both the kit's own control and a stock Qt button must hand their press over to the pan. The last
// lambda names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PanOverButton,
    testing::Values(ButtonCase{
                        "KitButton",
                        [](QWidget* parent, int* clicks) {
                            auto* button = new kit::Button(parent);
                            button->setTitle("Book");
                            // touchUpInside is the kit control's click, counted through the
                            // pointer handed in by the test.
                            QObject::connect(button, &kit::Control::touchUpInside, [clicks] { ++*clicks; });
                            // make returns a plain QWidget, and isPressed casts it back to the
                            // concrete type.
                            return static_cast<QWidget*>(button);
                        },
                        [](QWidget* button) { return static_cast<kit::Button*>(button)->isHighlighted(); }},
                    ButtonCase{"QtPushButton",
                               [](QWidget* parent, int* clicks) {
                                   auto* button = new QPushButton("Book", parent);
                                   QObject::connect(button, &QPushButton::clicked, [clicks] { ++*clicks; });
                                   return static_cast<QWidget*>(button);
                               },
                               [](QWidget* button) { return static_cast<QPushButton*>(button)->isDown(); }}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// The velocity is expected to come from test-clock time between moves, not from wall time.
TEST_F(Gestures, PanVelocityFollowsTheClock) {
    std::vector<State> states;
    auto* pan = attach<kit::PanGestureRecognizer>(panel, &states);
    finger.press(panel, QPoint(100, 100));
    for (int step = 0; step < 5; ++step) {
        // Each move comes 0.05 s after the one before it.
        testsupport::advance(0.05);
        finger.moveBy(0, 20);
    }
    // 20 points every 0.05 s is 400 points a second, with one point a second of slack.
    EXPECT_NEAR(pan->velocityInView(panel).y(), 400, 1); // 20 points every 0.05 s
    EXPECT_EQ(pan->velocityInView(panel).x(), 0);
    // Holding still for 0.2 s before lifting is expected to bring the velocity at release to zero.
    testsupport::advance(0.2);
    finger.release();
    EXPECT_EQ(pan->velocityInView(panel), QPointF(0, 0)) << "held still before lifting";
}

TEST_F(Gestures, SingleTapWaitsForTheDoubleTapToFail) {
    std::vector<State> singles;
    std::vector<State> doubles;
    auto* single = attach<kit::TapGestureRecognizer>(panel, &singles);
    auto* twice = attach<kit::TapGestureRecognizer>(panel, &doubles);
    twice->setNumberOfTapsRequired(2);
    // The single tap may report only once the double tap has failed, so one tap is never reported
    // as both.
    single->requireGestureRecognizerToFail(twice);

    // After one tap the double tap is still possible, so the single tap has to hold back.
    finger.tap(panel, QPoint(50, 50));
    EXPECT_TRUE(singles.empty()) << "a second tap may still come";
    // Letting the full tap interval pass makes the double tap fail, which releases the waiting
    // single tap.
    testsupport::advance(kit::TapGestureRecognizer::kMaximumTapInterval);
    EXPECT_EQ(singles, std::vector<State>{GestureRecognizer::Recognized});
    EXPECT_TRUE(doubles.empty());

    singles.clear();
    // A second of quiet keeps this pair from joining the earlier tap.
    testsupport::advance(1);
    finger.tap(panel, QPoint(50, 50));
    testsupport::advance(0.1);
    // 0.1 s later and only (2, 1) away, this tap counts as the second of the series. The double
    // tap succeeds, so the single tap fails instead of reporting.
    finger.tap(panel, QPoint(52, 51));
    testsupport::advance(1);
    EXPECT_EQ(doubles, std::vector<State>{GestureRecognizer::Recognized});
    EXPECT_TRUE(singles.empty());
}

TEST_F(Gestures, TouchesCountTheirTaps) {
    std::vector<int> tapCounts;
    auto* observer = new kit::TouchObservingGestureRecognizer;
    observer->setTouchesEndedCallback(
        [&](const kit::Touch& touch) { tapCounts.push_back(touch.tapCount()); });
    // Attached like any recognizer, but it only watches and reports each touch as it ends.
    GestureRecognizer::addGestureRecognizer(panel, observer);

    finger.tap(panel, QPoint(50, 50));
    // 0.2 s later and 5 points away, so it continues the series: count 2.
    testsupport::advance(0.2);
    finger.tap(panel, QPoint(55, 50));
    testsupport::advance(0.2);
    // 100 points away from the last tap, so the count starts again at 1 even though little time
    // has passed.
    finger.tap(panel, QPoint(150, 150)); // elsewhere: a new series
    testsupport::advance(0.5);
    // Same place, but 0.5 s after the last tap, so again 1. The expected list is 1, 2, 1, 1.
    finger.tap(panel, QPoint(150, 150)); // too late
    EXPECT_EQ(tapCounts, (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(Gestures, ObserverSeesEveryPhaseAndBlocksNothing) {
    QStringList phases;
    auto* observer = new kit::TouchObservingGestureRecognizer;
    observer->setTouchesBeganCallback([&](const kit::Touch&) { phases << "began"; });
    observer->setTouchesMovedCallback([&](const kit::Touch&) { phases << "moved"; });
    observer->setTouchesEndedCallback([&](const kit::Touch&) { phases << "ended"; });
    GestureRecognizer::addGestureRecognizer(panel, observer);
    std::vector<State> pans;
    attach<kit::PanGestureRecognizer>(panel, &pans);
    int clicks = 0;
    // The button lies at (0, 0)–(80, 40) of the panel, away from the drag at (100, 100), and is
    // tapped only afterwards.
    auto* button = shown(new kit::Button(panel));
    button->setGeometry(0, 0, 80, 40);
    QObject::connect(button, &kit::Control::touchUpInside, [&] { ++clicks; });

    // The default four steps of 10 points give one began, four moved and one ended phase.
    finger.drag(panel, QPoint(100, 100), 40, 0);
    EXPECT_EQ(phases, (QStringList{"began", "moved", "moved", "moved", "moved", "ended"}));
    EXPECT_EQ(pans.front(), State::Began) << "the observer did not prevent the pan";

    // (10, 10) of the button is inside it, so the deepest widget is the button even with the
    // observer and the pan on the panel.
    finger.tap(button, QPoint(10, 10));
    EXPECT_EQ(clicks, 1) << "the observer left the touch to the button";
}

// Each answer is a public field that a test can flip between touches. By default it takes every
// touch, lets the recognizer begin and keeps recognizers exclusive.
class Delegate : public kit::GestureRecognizerDelegate {
public:
    std::function<bool(const kit::Touch&)> receive = [](const kit::Touch&) { return true; };
    bool begin = true;
    // False by default, so a delegate set only for other answers still keeps the usual one-winner
    // rule.
    bool together = false;

    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const kit::Touch& touch) override {
        return receive(touch);
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                             GestureRecognizer&) override {
        return together;
    }
};

TEST_F(Gestures, DelegateKeepsTouchesOnControlsFromATap) {
    auto delegate = std::make_shared<Delegate>();
    // A touch whose view is any Control is kept from the tap, so taps on the button never reach
    // it.
    delegate->receive = [](const kit::Touch& touch) { return !qobject_cast<kit::Control*>(touch.view()); };
    std::vector<State> taps;
    // The delegate is shared, so the changes to begin below take effect on the attached
    // recognizer.
    attach<kit::TapGestureRecognizer>(panel, &taps)->setDelegate(delegate);
    auto* button = shown(new kit::Button(panel));
    button->setGeometry(0, 0, 80, 40);

    finger.tap(button, QPoint(10, 10));
    EXPECT_TRUE(taps.empty());
    finger.tap(panel, QPoint(150, 150));
    EXPECT_EQ(taps.size(), 1u);

    // Touches still arrive now, but the recognizer may not begin, so the count stays at one.
    delegate->begin = false;
    finger.tap(panel, QPoint(150, 150));
    EXPECT_EQ(taps.size(), 1u) << "the delegate refused to let it begin";
}

TEST_F(Gestures, ATapOnAnEnabledControlIsTheControlsNotATapOfAViewAroundIt) {
    std::vector<State> taps;
    std::vector<State> doubleTaps;
    attach<kit::TapGestureRecognizer>(panel, &taps);
    attach<kit::TapGestureRecognizer>(panel, &doubleTaps)->setNumberOfTapsRequired(2);
    auto* button = shown(new kit::Button(panel));
    button->setGeometry(0, 0, 80, 40);
    int clicks = 0;
    QObject::connect(button, &kit::Control::touchUpInside, [&clicks] { ++clicks; });

    // The enabled button takes the single tap: its click fires and the panel's tap stays silent.
    finger.tap(button, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(taps.empty());
    // A second of quiet keeps the earlier tap out of the double-tap series below.
    testsupport::advance(1);
    finger.tap(button, QPoint(10, 10));
    // Two quick taps on the button still make a double tap of the panel. Only the single tap
    // belongs to the control.
    finger.tap(button, QPoint(10, 10));
    EXPECT_EQ(doubleTaps.size(), 1u) << "only a single tap is the control's";

    button->setEnabled(false);
    // A new series again, so this tap is not read as a second tap of the pair above.
    testsupport::advance(1);
    finger.tap(button, QPoint(10, 10));
    EXPECT_EQ(taps.size(), 1u) << "a disabled control leaves the tap to the view around it";
    // A tap on bare panel at (150, 150), far from the button, counts as usual.
    finger.tap(panel, QPoint(150, 150));
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(Gestures, InnerPanWinsUnlessBothMayRecognize) {
    auto* inner = shown(new kit::View(panel));
    inner->setGeometry(0, 0, 100, 100);
    std::vector<State> outerStates;
    std::vector<State> innerStates;
    auto* outer = attach<kit::PanGestureRecognizer>(panel, &outerStates);
    attach<kit::PanGestureRecognizer>(inner, &innerStates);

    // Forty points down in four steps from the middle of the inner view, which is the deepest view
    // under the finger.
    finger.drag(inner, QPoint(50, 50), 0, 40);
    EXPECT_EQ(innerStates.front(), State::Began);
    EXPECT_TRUE(outerStates.empty());

    auto delegate = std::make_shared<Delegate>();
    delegate->together = true;
    // Only the outer recognizer gets the delegate, and its yes is enough for the two pans to run
    // together.
    outer->setDelegate(delegate);
    innerStates.clear();
    finger.drag(inner, QPoint(50, 50), 0, 40);
    EXPECT_EQ(innerStates.front(), State::Began);
    // ASSERT before front(), which needs at least one recorded state.
    ASSERT_FALSE(outerStates.empty());
    EXPECT_EQ(outerStates.front(), State::Began);
}

// Records each touch phase it is sent. Through gestureRecognizerShouldBegin it can stop the
// recognizers around it from beginning.
class RecordingTouchView : public kit::TouchView {
public:
    using kit::TouchView::TouchView;
    QStringList phases;
    // True lets recognizers around the view begin. The last part of the test sets it to false.
    bool allowsGestures = true;

    void touchesBegan(const kit::Touch&) override { phases << "began"; }
    void touchesMoved(const kit::Touch&) override { phases << "moved"; }
    void touchesEnded(const kit::Touch&) override { phases << "ended"; }
    void touchesCancelled(const kit::Touch&) override { phases << "cancelled"; }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return allowsGestures; }
};

TEST_F(Gestures, TouchViewReceivesItsTouchesUntilAPanTakesThem) {
    auto* view = shown(new RecordingTouchView(panel));
    view->setGeometry(0, 0, 100, 100);
    auto* label = shown(new kit::View(view)); // touches on a plain child come to the touch view
    label->setGeometry(10, 10, 50, 20);

    // The press lands on the label, a plain View. The touch phases are expected at the touch view
    // above it.
    finger.press(label, QPoint(5, 5));
    finger.moveBy(3, 0);
    finger.release();
    EXPECT_EQ(view->phases, (QStringList{"began", "moved", "ended"}));

    std::vector<State> pans;
    // Attached to the panel, so it surrounds the touch view.
    attach<kit::PanGestureRecognizer>(panel, &pans);
    view->phases.clear();
    // 40 across in 8 steps is 5 points a step. The first move reaches 5 and is reported as moved.
    // The second reaches 10 and begins the pan, which cancels the view's touch, and the view hears
    // nothing after that.
    finger.drag(view, QPoint(50, 50), 40, 0, 8); // 5 points a step: the second move begins the pan
    EXPECT_EQ(view->phases, (QStringList{"began", "moved", "cancelled"}));
    EXPECT_EQ(pans.back(), State::Ended);

    view->allowsGestures = false; // a view that keeps the recognizers around it from beginning
    pans.clear();
    view->phases.clear();
    // With the view refusing, four steps of 10 points never start the pan, and the view keeps its
    // touch through to ended.
    finger.drag(view, QPoint(50, 50), 40, 0);
    EXPECT_TRUE(pans.empty());
    EXPECT_EQ(view->phases.last(), "ended");
}

TEST_F(Gestures, DisabledOrRemovedRecognizersSeeNothing) {
    std::vector<State> taps;
    auto* tap = attach<kit::TapGestureRecognizer>(panel, &taps);
    // A disabled recognizer must not even run its action, so no state is recorded.
    tap->setEnabled(false);
    finger.tap(panel, QPoint(10, 10));
    EXPECT_TRUE(taps.empty());
    tap->setEnabled(true);
    finger.tap(panel, QPoint(10, 10));
    EXPECT_EQ(taps.size(), 1u);

    // QPointer turns null once the recognizer is deleted, which shows whether removal deleted it.
    QPointer<GestureRecognizer> removed(tap);
    GestureRecognizer::removeGestureRecognizer(panel, tap);
    finger.tap(panel, QPoint(10, 10));
    EXPECT_EQ(taps.size(), 1u);
    // The deletion is checked only after pending events have run, so removal need not delete at
    // once.
    testsupport::processEvents();
    EXPECT_TRUE(removed.isNull());
    EXPECT_TRUE(GestureRecognizer::gestureRecognizers(panel).empty());
}

TEST_F(Gestures, DestroyingTheTouchedViewCancelsTheGesture) {
    auto* inner = shown(new kit::View(panel));
    inner->setGeometry(0, 0, 100, 100);
    std::vector<State> pans;
    attach<kit::PanGestureRecognizer>(panel, &pans);
    finger.press(inner, QPoint(50, 50));
    // Twenty points is past the pan threshold, so the pan has begun before the view goes.
    finger.moveBy(20, 0);
    // Deleting the view under a running touch cancels the pan instead of ending it.
    delete inner;
    EXPECT_EQ(pans, (std::vector<State>{State::Began, State::Cancelled}));
    // Finger holds its target in a QPointer, which is now null, so release sends no event.
    finger.release(); // the finger's widget is gone: nothing more happens
    EXPECT_EQ(pans.size(), 2u);
}

// Through the window, as the platform delivers a mouse: the button under the press moves to
// another view in the middle of the pan (as a form's button goes onto the keyboard), which
// takes Qt's press from it, so the window routes the rest of the touch to no widget.
TEST_F(Gestures, ATouchGoesOnToItsReleaseWhenItsViewMovesToAnotherParent) {
    int clicks = 0;
    auto* button = shown(new kit::Button(panel));
    button->setGeometry(50, 50, 100, 44);
    QObject::connect(button, &kit::Control::touchUpInside, [&clicks] { ++clicks; });
    std::vector<State> states;
    auto* pan = attach<kit::PanGestureRecognizer>(panel, &states);
    // Events go to the top window, which has to route them itself the way the platform's mouse
    // would.
    QWidget& top = *window;

    const QPoint start = touchscreen::centreOf(*button);
    touchscreen::press(top, start);
    // Twelve points down begins the pan while the button still holds the press.
    touchscreen::move(top, start + QPoint(0, 12));
    ASSERT_EQ(states, std::vector<State>{State::Began});
    // The button's rectangle in window coordinates: (50, 50) in the panel is (70, 70) in the
    // window, at 100 x 44.
    const QRect drawn(button->mapTo(&top, QPoint(0, 0)), button->size());
    // setParent hides the widget, so it is shown again after it is placed at the same spot on the
    // window.
    button->setParent(&top);
    button->setGeometry(drawn);
    button->show();

    // Forty points from the start, so the translation matches the full finger travel even after
    // the button has moved.
    touchscreen::move(top, start + QPoint(0, 40));
    EXPECT_EQ(pan->translationInView(panel), QPointF(0, 40)) << "the pan follows the finger on";
    touchscreen::release(top, start + QPoint(0, 40));
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Changed, State::Ended}));
    EXPECT_EQ(pan->state(), State::Possible) << "the touch is over";

    // A tap at the button's centre in its new place, with no pan running.
    touchscreen::tap(top, touchscreen::centreOf(*button));
    EXPECT_EQ(clicks, 1) << "the next tap is the button's";
}

} // namespace
