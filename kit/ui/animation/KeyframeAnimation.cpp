/*
 * Samples keyframes at a fraction of the duration and runs them on the shared Animator. valueAt
 * bends the fraction with the overall timing and finds the piece it falls in. It bends the local
 * fraction with that piece's own curve and interpolates between the piece's two values. run makes
 * the animator move a plain number from 0 to 1 linearly. Each frame is mapped through valueAt into
 * the property's own setter, so the animator never handles the keyframe values themselves.
 */
#include "kit/ui/animation/KeyframeAnimation.h"

#include "kit/ui/animation/Interpolator.h"
#include "kit/ui/animation/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace kit {

QVariant KeyframeAnimation::valueAt(double fraction) const {
    if (values.empty()) {
        return {};
    }
    const std::size_t count = values.size();
    const auto keyTime = [&](std::size_t index) {
        // Explicit key times are used only when there is exactly one per value; otherwise three
        // values fall at 0, 0.5 and 1.
        if (keyTimes.size() == count) {
            return keyTimes[index];
        }
        return count == 1 ? 0.0 : double(index) / double(count - 1);
    };
    // NaN would pass through clamp unchanged, so it is treated as the start.
    const double held = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const double time = TimingFunction(timing).valueAt(held);
    if (count == 1 || time <= keyTime(0)) {
        return values.front();
    }
    if (time >= keyTime(count - 1)) {
        return values.back();
    }
    // The last piece that has begun: a zero-length piece at `time` is already behind it.
    std::size_t piece = 0;
    // With key times 0, 0.5, 0.5, 1 and time 0.5, piece 1 is skipped for its zero length and piece
    // 2 is chosen, so local is 0 and the value is values[2].
    for (std::size_t index = 0; index + 1 < count; ++index) {
        if (keyTime(index) <= time && keyTime(index + 1) > keyTime(index)) {
            piece = index;
        }
    }
    const double start = keyTime(piece);
    const double length = keyTime(piece + 1) - start;
    // A piece of zero length counts as already finished.
    const double local = length > 0 ? std::clamp((time - start) / length, 0.0, 1.0) : 1.0;
    const AnimationCurve curve =
        piece < timingFunctions.size() ? timingFunctions[piece] : AnimationCurve::Linear;
    return Interpolator::interpolate(values[piece], values[piece + 1], TimingFunction(curve).valueAt(local));
}

void KeyframeAnimation::run(AnimatedChange change, Animator::Completion completion) const {
    AnimationOptions options;
    options.duration = duration;
    options.delay = delay;
    options.curve = AnimationCurve::Linear;
    if (!change.set || !change.target) {
        Animator::shared().animate(options, {}, std::move(completion)); // completes at once
        return;
    }
    // An explicit change.to wins; with no key values the null to is kept as it is.
    const QVariant end = change.to.isValid() || values.empty() ? change.to : values.back();
    // The animator moves a plain fraction of the way, evenly; these keyframes turn it into the
    // property's value.
    AnimatedChange fraction;
    fraction.target = change.target;
    fraction.key = change.key;
    fraction.to = 1.0;
    // The getter reports 0 for the fraction, whatever the property itself holds.
    fraction.get = [] { return QVariant(0.0); };
    // The setter captures a copy of these keyframes, so it does not depend on this object staying
    // alive. At done ≥ 1 it sets end exactly, rather than a sampled value.
    fraction.set = [keyframes = *this, set = std::move(change.set), end](const QVariant& value) {
        const double done = value.toDouble();
        set(done >= 1 ? end : keyframes.valueAt(done));
    };
    Animator::shared().animate(options, {std::move(fraction)}, std::move(completion));
}

} // namespace kit
