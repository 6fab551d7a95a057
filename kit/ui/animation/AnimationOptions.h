#pragma once

#include <optional>

namespace kit {

/// How an animation's progress follows time within one pass.
enum class AnimationCurve { Linear, EaseIn, EaseOut, EaseInOut };

/// A spring in place of a curve: the value overshoots and settles by the end of the duration.
struct Spring {
    /// 1 settles without overshoot; smaller values oscillate more.
    double dampingRatio = 1;
    /// The starting speed, in whole distances per second.
    double initialVelocity = 0;
};

/// Timing of one animation: `duration` seconds per pass after `delay` seconds.
struct AnimationOptions {
    double duration = 0.25;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::optional<Spring> spring;
    /// Each pass runs forward and then back, ending where it started.
    bool autoreverse = false;
    /// Passes to run; values below 1 run one.
    int repeatCount = 1;
    bool repeatForever = false;
};

} // namespace kit
