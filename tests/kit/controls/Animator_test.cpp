/*
 * Drives the shared Animator through virtual time with testsupport::advance and checks what
 * widgets show between ticks and at the end. The fixture gives each test its own 100x100 View, but
 * the Animator comes from shared() and is not owned by the fixture. Changes are AnimatedChange
 * values, such as frame, alpha, translation, rotation, colour, constraint constant or any named
 * property. They are grouped in one animate call with one AnimationOptions and an optional
 * Completion. The completion gets true when the group ran to its end and false when a change was
 * interrupted, cancelled or lost its target. Completions of interrupted animations are delivered
 * on the next turn, not inside animate.
 */
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/controls/WidgetTranslation.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "support/TestSupport.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

using kit::AnimatedChange;
using kit::AnimationCurve;
using kit::AnimationOptions;
using kit::Animator;
using testsupport::advance;

namespace {

// One tick of the animator is 1/60 s: values read between ticks lag by at most that much.
constexpr double kTick = 1.0 / 60.0;

// The curve defaults to Linear so that mid-point values are plain fractions of the change.
AnimationOptions timing(double duration, AnimationCurve curve = AnimationCurve::Linear) {
    AnimationOptions options;
    options.duration = duration;
    options.curve = curve;
    return options;
}

/// Records the completion of one animation.
struct CompletionProbe {
    int calls = 0;
    std::optional<bool> finished;

    // The lambda captures this, so the probe must outlive the animation; each test keeps its probe
    // on the stack past its last advance.
    Animator::Completion callback() {
        return [this](bool done) {
            ++calls;
            // finished keeps only the latest value, and calls shows whether the completion ran
            // more than once.
            finished = done;
        };
    }
};

class AnimatorTest : public testing::Test {
protected:
    kit::View view;
    Animator& animator = Animator::shared();

    void SetUp() override { view.setGeometry(0, 0, 100, 100); }
};

} // namespace

TEST_F(AnimatorTest, FrameIsHalfWayAtTheMidPointAndExactAtTheEnd) {
    CompletionProbe probe;
    animator.animate(timing(1.0), {AnimatedChange::frame(&view, QRect(200, 0, 100, 300))}, probe.callback());

    advance(0.5);
    // Halfway through a linear 1 s move from x 0 to 200, x should be 100; the tolerance is one
    // tick of motion, 200/60, plus a pixel for rounding.
    EXPECT_NEAR(view.x(), 100, 200 * kTick + 1);
    EXPECT_NEAR(view.height(), 200, 200 * kTick + 1);
    EXPECT_EQ(probe.calls, 0);

    advance(0.5);
    // At the end the geometry is exact rather than approximate, and the finished group no longer
    // counts as running.
    EXPECT_EQ(view.geometry(), QRect(200, 0, 100, 300));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.finished, true);
    EXPECT_EQ(animator.runningCount(), 0);
}

TEST_F(AnimatorTest, CurvesShapeTheProgress) {
    struct Case {
        AnimationCurve curve;
        double lowest;
        double highest;
    };
    // Fraction of the change shown a quarter of the way through.
    const Case cases[] = {
        {AnimationCurve::Linear, 0.24, 0.26},
        {AnimationCurve::EaseIn, 0.05, 0.15},
        {AnimationCurve::EaseOut, 0.35, 0.50},
        {AnimationCurve::EaseInOut, 0.07, 0.20},
    };
    for (const Case& c : cases) {
        // Resetting alpha to 0 each round makes alpha equal the fraction shown; 0.3 s of a 1.2 s
        // run is a quarter of the way through.
        kit::WidgetAlpha::setAlpha(&view, 0);
        animator.animate(timing(1.2, c.curve), {AnimatedChange::alpha(&view, 1)});
        advance(0.3);
        EXPECT_GE(kit::WidgetAlpha::alpha(&view), c.lowest) << static_cast<int>(c.curve);
        EXPECT_LE(kit::WidgetAlpha::alpha(&view), c.highest) << static_cast<int>(c.curve);
        // A further second takes the run past its end, which leaves alpha at exactly 1 before the
        // next curve starts.
        advance(1);
        EXPECT_DOUBLE_EQ(kit::WidgetAlpha::alpha(&view), 1);
    }
}

TEST_F(AnimatorTest, NothingMovesDuringTheDelay) {
    AnimationOptions options = timing(1);
    options.delay = 0.5;
    animator.animate(options, {AnimatedChange::frame(&view, QRect(100, 0, 100, 100))});
    // At 0.45 s the 0.5 s delay has not yet passed, so x is still 0; at 1.0 s the move is half
    // done and x is near 50.
    advance(0.45);
    EXPECT_EQ(view.x(), 0);
    advance(0.55);
    EXPECT_NEAR(view.x(), 50, 100 * kTick + 1);
    advance(0.5);
    EXPECT_EQ(view.x(), 100);
}

TEST_F(AnimatorTest, SecondAnimationOfAPropertyInterruptsTheFirstFromWhereItIs) {
    CompletionProbe first;
    CompletionProbe second;
    animator.animate(timing(1), {AnimatedChange::alpha(&view, 0)}, first.callback());
    advance(0.4);
    const double reached = view.alpha();
    // Alpha starts at 1 and falls linearly to 0 over 1 s, so after 0.4 s it is about 0.6.
    EXPECT_NEAR(reached, 0.6, kTick);

    animator.animate(timing(1), {AnimatedChange::alpha(&view, 1)}, second.callback());
    EXPECT_EQ(first.calls, 0) << "completions of interrupted animations run on the next turn";
    // advance(0) runs the pending turn without moving time, which delivers the interrupted
    // completion with false; the new animation starts from the value reached, not from the first
    // target.
    advance(0);
    EXPECT_EQ(first.finished, false);
    EXPECT_DOUBLE_EQ(view.alpha(), reached);

    advance(0.5);
    // Halfway through the second animation, alpha has covered half the remaining distance from
    // reached to 1.
    EXPECT_NEAR(view.alpha(), reached + (1 - reached) / 2, kTick);
    advance(0.5);
    EXPECT_DOUBLE_EQ(view.alpha(), 1);
    EXPECT_EQ(second.finished, true);
    EXPECT_EQ(first.calls, 1);
}

TEST_F(AnimatorTest, AGroupThatLosesOnePropertyRunsTheRestAndReportsNotFinished) {
    CompletionProbe group;
    animator.animate(timing(1),
                     {AnimatedChange::frame(&view, QRect(100, 0, 100, 100)), AnimatedChange::alpha(&view, 0)},
                     group.callback());
    advance(0.25);
    // Only alpha is taken over; the frame change keeps running to x 100, but the group still
    // reports false because one of its members was interrupted.
    animator.animate(timing(0.1), {AnimatedChange::alpha(&view, 1)});
    advance(0.75);
    EXPECT_EQ(view.x(), 100);
    EXPECT_DOUBLE_EQ(view.alpha(), 1);
    EXPECT_EQ(group.calls, 1);
    EXPECT_EQ(group.finished, false);
}

TEST_F(AnimatorTest, SpringsOvershootAndSettleOnTheTarget) {
    AnimationOptions options = timing(1);
    // A damping of 0.3, against the critically damped 1 in the next test, lets the view pass 100
    // and swing back; 59 ticks sample the motion to find a peak above 110.
    options.spring = kit::Spring{0.3, 0};
    CompletionProbe probe;
    animator.animate(options, {AnimatedChange::frame(&view, QRect(100, 0, 100, 100))}, probe.callback());
    int furthest = 0;
    for (int step = 0; step < 59; ++step) {
        advance(kTick);
        furthest = std::max(furthest, view.x());
    }
    EXPECT_GT(furthest, 110);
    // Two more ticks pass the 1 s duration, after which the view sits exactly on 100 and the
    // completion reports true.
    advance(2 * kTick);
    EXPECT_EQ(view.x(), 100);
    EXPECT_EQ(probe.finished, true);
}

TEST_F(AnimatorTest, CriticallyDampedSpringNeverPassesTheTarget) {
    AnimationOptions options = timing(0.5);
    options.spring = kit::Spring{1, 0};
    animator.animate(options, {AnimatedChange::frame(&view, QRect(100, 0, 100, 100))});
    int previous = 0;
    for (int step = 0; step < 31; ++step) {
        advance(kTick);
        // With critical damping x never decreases and never exceeds 100 across 31 ticks, which
        // runs just past the 0.5 s duration.
        EXPECT_GE(view.x(), previous);
        EXPECT_LE(view.x(), 100);
        previous = view.x();
    }
    EXPECT_EQ(view.x(), 100);
}

TEST_F(AnimatorTest, AutoreverseRepeatsAndEndsWhereItStarted) {
    AnimationOptions options = timing(0.5);
    options.autoreverse = true;
    options.repeatCount = 2;
    CompletionProbe probe;
    animator.animate(options, {AnimatedChange::translation(&view, QPointF(10, 0))}, probe.callback());

    // Each pass lasts 0.5 s, so every 0.25 s the translation moves halfway: 0 to 5 to 10 forward,
    // back to 5 and 0, then 5 into the second repeat. The tolerance allows two ticks of a 10-point
    // change.
    const std::pair<double, double> checkpoints[] = {{0.25, 5}, {0.25, 10}, {0.25, 5}, {0.25, 0}, {0.25, 5}};
    for (const auto& [step, expected] : checkpoints) {
        advance(step);
        EXPECT_NEAR(kit::WidgetTranslation::translation(&view).x(), expected, 10 * 2 * kTick + 0.01);
    }
    EXPECT_EQ(probe.calls, 0);
    // Two autoreversing repeats take 2 s in all, and 1.25 s plus 0.75 s reaches that. The run ends
    // on its starting value, and the translation never moved pos().
    advance(0.75);
    EXPECT_EQ(kit::WidgetTranslation::translation(&view), QPointF(0, 0));
    EXPECT_EQ(view.pos(), QPoint(0, 0));
    EXPECT_EQ(probe.finished, true);
}

TEST_F(AnimatorTest, RepeatForeverRunsUntilCancelled) {
    AnimationOptions options = timing(0.5);
    options.repeatForever = true;
    CompletionProbe probe;
    animator.animate(options, {AnimatedChange::rotation(&view, 360)}, probe.callback());
    // 10.25 s is twenty whole 0.5 s cycles plus half of one, so the rotation is midway through a
    // turn, near 180.
    advance(10.25);
    EXPECT_NEAR(view.rotation(), 180, 360 * 2 * kTick);
    EXPECT_TRUE(animator.isAnimating(&view, "rotation"));

    // cancelAll stops every animation on the view; the completion arrives with false on the next
    // turn, and the rotation then stays where it stopped.
    animator.cancelAll(&view);
    advance(0);
    EXPECT_EQ(probe.finished, false);
    EXPECT_FALSE(animator.isAnimating(&view));
    const qreal stopped = view.rotation();
    advance(1);
    EXPECT_EQ(view.rotation(), stopped);
}

TEST_F(AnimatorTest, ColoursConstantsAndAnyPropertyAnimate) {
    QWidget container;
    // The box is placed by a QVBoxLayout, and the Height constraint attached to it sets its
    // height, so animating the constant resizes the box.
    auto* layout = new QVBoxLayout(&container);
    auto* box = new QWidget;
    layout->addWidget(box);
    kit::LayoutConstraint height;
    height.setLayoutAttribute(kit::LayoutConstraint::Attribute::Height);
    height.attachToWidget(box);
    height.setConstant(10);
    view.setBackgroundColor(Qt::black);

    animator.animate(timing(1), {AnimatedChange::backgroundColor(&view, QColor(200, 100, 0)),
                                 AnimatedChange::constant(&height, 50),
                                 AnimatedChange::property(&view, "cornerRadius", 8.0)});
    advance(0.5);
    // Halfway from black to (200,100,0) the red channel is about 100, the constant from 10 to 50
    // is about 30, and the radius toward 8 is about 4.
    EXPECT_NEAR(view.backgroundColor().red(), 100, 5);
    EXPECT_NEAR(box->height(), 30, 2);
    EXPECT_NEAR(view.cornerRadius(), 4, 0.2);
    advance(0.5);
    EXPECT_EQ(view.backgroundColor(), QColor(200, 100, 0));
    EXPECT_EQ(box->height(), 50);
    EXPECT_EQ(view.cornerRadius(), 8);
}

TEST_F(AnimatorTest, TargetDestroyedMidwayEndsItsGroupUnfinished) {
    auto doomed = std::make_unique<kit::View>();
    CompletionProbe probe;
    animator.animate(timing(1), {AnimatedChange::alpha(doomed.get(), 0)}, probe.callback());
    advance(0.3);
    // Destroying the target mid-run ends its group on the next tick with false and removes it from
    // the running count.
    doomed.reset();
    advance(0.1);
    EXPECT_EQ(probe.finished, false);
    EXPECT_EQ(animator.runningCount(), 0);
}

TEST_F(AnimatorTest, ZeroDurationLandsAtOnceOnTheNextTurn) {
    CompletionProbe probe;
    // Even a zero duration waits for the next turn; advance(0) is enough for the value to land and
    // the completion to report true.
    animator.animate(timing(0), {AnimatedChange::alpha(&view, 0.5)}, probe.callback());
    advance(0);
    EXPECT_DOUBLE_EQ(view.alpha(), 0.5);
    EXPECT_EQ(probe.finished, true);
}
