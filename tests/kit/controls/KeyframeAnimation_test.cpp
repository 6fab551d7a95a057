// Keyframe animations: values by key time, a curve per piece, an overall curve, jumps at
// pieces of zero length, and the run on the animator in virtual time.
#include "kit/ui/animation/KeyframeAnimation.h"
#include "kit/ui/animation/TimingFunction.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <optional>

using kit::AnimationCurve;
using kit::KeyframeAnimation;
using testsupport::advance;

namespace {

// Builds an animation from plain numbers: empty times leave keyTimes empty, and curves, when
// given, apply one to each piece between consecutive values.
KeyframeAnimation keyframes(std::vector<double> times, std::vector<double> values,
                            std::vector<AnimationCurve> curves = {}) {
    KeyframeAnimation animation;
    animation.keyTimes = std::move(times);
    for (const double value : values) {
        animation.values.emplace_back(value);
    }
    animation.timingFunctions = std::move(curves);
    return animation;
}

// The expected value inside a piece is its eased fraction, so the cases compute it through the
// same TimingFunction.
double ease(AnimationCurve curve, double t) {
    return kit::TimingFunction(curve).valueAt(t);
}

} // namespace

TEST(KeyframeAnimation, ValuesFollowTheKeyTimesPieceByPiece) {
    const KeyframeAnimation updown = keyframes({0, 0.25, 1}, {0, 10, 4});
    const KeyframeAnimation even = keyframes({}, {0, 10, 4});
    const KeyframeAnimation jump = keyframes({0, 0.5, 0.5, 1}, {0, 1, 5, 6});
    const KeyframeAnimation curved =
        keyframes({0, 0.5, 1}, {0, 1, 2}, {AnimationCurve::EaseIn, AnimationCurve::EaseOut});
    // Worked values: updown at 0.125 is halfway from 0 to 10, giving 5; at 0.625 it is halfway
    // from 10 to 4, giving 7; times outside 0 to 1 clamp to the end values. Without key times the
    // values sit at 0, 0.5 and 1. At the zero-length piece at 0.5 the jump takes the later value,
    // 5.
    const struct {
        const KeyframeAnimation* animation;
        double at;
        double value;
    } cases[] = {
        {&updown, 0, 0},
        {&updown, 0.125, 5},
        {&updown, 0.25, 10},
        {&updown, 0.625, 7},
        {&updown, 1, 4},
        {&updown, -1, 0},
        {&updown, 2, 4},
        {&even, 0.25, 5},
        {&even, 0.75, 7},
        {&jump, 0.25, 0.5},
        {&jump, 0.5, 5},
        {&jump, 0.75, 5.5},
        {&curved, 0.25, ease(AnimationCurve::EaseIn, 0.5)},
        {&curved, 0.75, 1 + ease(AnimationCurve::EaseOut, 0.5)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.animation->valueAt(c.at).toDouble(), c.value, 1e-9) << c.at;
    }
    // With no values there is nothing to return, so the result is an invalid QVariant.
    EXPECT_FALSE(KeyframeAnimation().valueAt(0.5).isValid());
}

TEST(KeyframeAnimation, TheOverallCurveBendsTimeBeforeThePieces) {
    KeyframeAnimation animation = keyframes({0, 0.5, 1}, {0, 50, 100});
    animation.timing = AnimationCurve::EaseIn;
    // The overall curve maps 0.3 to an earlier time before the pieces are read; over linear pieces
    // from 0 to 100 the value is 100 times the eased time, which stays below 30.
    EXPECT_NEAR(animation.valueAt(0.3).toDouble(), 100 * ease(AnimationCurve::EaseIn, 0.3), 1e-9);
    EXPECT_LT(animation.valueAt(0.3).toDouble(), 30);
}

TEST(KeyframeAnimation, RunsOnTheAnimatorAndEndsOnItsEndValue) {
    kit::View view;
    kit::WidgetAlpha::setAlpha(&view, 0);
    KeyframeAnimation fade = keyframes({0, 0.5, 1}, {0, 1, 0.5});
    fade.duration = 1;
    fade.delay = 2;
    std::optional<bool> finished;
    // The change gives the property and the end value, while the keyframes drive what is shown
    // during the run.
    fade.run(kit::AnimatedChange::alpha(&view, 1), [&](bool done) { finished = done; });

    advance(1.5); // still waiting
    EXPECT_EQ(kit::WidgetAlpha::alpha(&view), 0);
    // After the 2 s delay, 2.5 s elapsed is 0.5 into the run, the peak at 1; a quarter second
    // later alpha is halfway from 1 to 0.5, which is 0.75.
    advance(1.0);
    EXPECT_NEAR(kit::WidgetAlpha::alpha(&view), 1, 0.04); // within a tick of the peak
    advance(0.25);
    EXPECT_NEAR(kit::WidgetAlpha::alpha(&view), 0.75, 0.04);
    EXPECT_FALSE(finished);
    advance(0.5);
    // When the run is done the view takes the change's end value 1, not the last keyframe 0.5.
    EXPECT_EQ(kit::WidgetAlpha::alpha(&view), 1); // the change's own end value
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST(KeyframeAnimation, ALaterAnimationOfTheSameKeyTakesOver) {
    kit::View view;
    KeyframeAnimation fade = keyframes({}, {0, 1});
    fade.duration = 1;
    std::optional<bool> finished;
    fade.run(kit::AnimatedChange::alpha(&view, 1), [&](bool done) { finished = done; });
    advance(0.5);
    kit::AnimationOptions quick;
    quick.duration = 0.1;
    // A plain animate of the same alpha takes over, and the keyframe run then reports false.
    kit::Animator::shared().animate(quick, {kit::AnimatedChange::alpha(&view, 0.2)});
    advance(1);
    EXPECT_NEAR(kit::WidgetAlpha::alpha(&view), 0.2, 1e-9);
    EXPECT_EQ(finished, std::optional<bool>(false));
}
