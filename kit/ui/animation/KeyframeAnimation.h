#pragma once

#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"

#include <QVariant>
#include <vector>

namespace kit {

/// A value that follows a list of key values over time. `keyTimes` (fractions of the duration,
/// rising from 0 to 1) say when each value is reached; without them the values are spread
/// evenly. Each piece between two key values has its own curve (`timingFunctions`, one per
/// piece, linear where missing); the overall `timing` first bends time as a whole, so the
/// pieces are met at bent times. A piece of zero length jumps.
struct KeyframeAnimation {
    std::vector<double> keyTimes;
    std::vector<QVariant> values;
    std::vector<AnimationCurve> timingFunctions;
    AnimationCurve timing = AnimationCurve::Linear;
    double duration = 0.25;
    double delay = 0;

    /// The value at `fraction` of the duration (held within 0 to 1); null with no values.
    QVariant valueAt(double fraction) const;

    /// Moves one property (target, key, getter and setter of `change`) along these keyframes
    /// on the shared Animator. It takes the property over from any running animation of the
    /// same key, like any other; when it ends, the property is set to `change.to`, or to the
    /// last key value when `to` is null.
    void run(AnimatedChange change, Animator::Completion completion = {}) const;
};

} // namespace kit
