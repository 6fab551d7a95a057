/*
 * Implements closed-form one-axis motion: exponential deceleration and its timing, a critically
 * damped spring, rubber-band resistance and page choice. Each is a function of its arguments alone
 * and keeps no state between calls.
 */
#include "kit/ui/scroll/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace kit::ScrollPhysics {

double rubberBand(double overshoot, double dimension) {
    if (dimension <= 0) {
        return 0;
    }
    const double magnitude = std::abs(overshoot);
    // Overshoot 100 in a 500-point view gives 100 × 0.55 / 500 = 0.11, then (1 − 1/1.11) × 500 ≈
    // 49.5 points shown. The overshoot's sign is kept.
    const double shown = (1.0 - 1.0 / (magnitude * kRubberBandCoefficient / dimension + 1.0)) * dimension;
    return overshoot < 0 ? -shown : shown;
}

double decayConstant(double decelerationRate) {
    // Clamping keeps the logarithm finite and the constant positive; 0.998 gives k ≈ 2.0 per
    // second.
    const double rate = std::clamp(decelerationRate, 0.5, 0.99999);
    return -1000.0 * std::log(rate);
}

AxisState decelerate(double start, double velocity, double decelerationRate, double t) {
    const double k = decayConstant(decelerationRate);
    const double decay = std::exp(-k * std::max(0.0, t));
    // Total travel tends to velocity / k: a 1000 points-per-second flick at rate 0.998 coasts
    // about 500 points. A negative t counts as zero.
    return {start + velocity / k * (1.0 - decay), velocity * decay};
}

double decelerationDuration(double velocity, double decelerationRate) {
    const double speed = std::abs(velocity);
    if (speed <= kRestingSpeed) {
        return 0;
    }
    // At 1000 points per second and k ≈ 2.0: ln(1000 / 8) / 2.0 ≈ 2.4 seconds.
    return std::log(speed / kRestingSpeed) / decayConstant(decelerationRate);
}

double timeToReach(double start, double velocity, double decelerationRate, double position) {
    const double k = decayConstant(decelerationRate);
    const double distance = position - start;
    // With no velocity, or a velocity pointing away, only the start itself is reached, at time 0.
    if (velocity == 0 || distance * velocity < 0) {
        return distance == 0 ? 0 : -1;
    }
    // position = start + velocity / k * (1 - e^(-k t))
    const double remaining = 1.0 - distance * k / velocity;
    // A position at or beyond the total travel velocity / k is never reached. From 0 at 1000 with
    // k ≈ 2.0, position 250 takes about 0.35 s, while 600 gives −1.
    if (remaining <= 0) {
        return -1;
    }
    return -std::log(remaining) / k;
}

AxisState spring(double start, double velocity, double target, double stiffness, double t) {
    const double time = std::max(0.0, t);
    const double a = start - target;
    const double b = velocity + stiffness * a;
    const double decay = std::exp(-stiffness * time);
    // With b = velocity + stiffness × a, the formula starts at start with the given velocity and
    // decays towards target without oscillating.
    return {target + (a + b * time) * decay, (b - stiffness * (a + b * time)) * decay};
}

bool springHasSettled(const AxisState& state, double target) {
    return std::abs(state.position - target) < kRestingDistance && std::abs(state.velocity) < kRestingSpeed;
}

double nonOvershootingSpeed(double start, double target, double stiffness) {
    // An approach speed up to this keeps a + b·t from changing sign, so the spring never crosses
    // target; stiffness 16 over 100 points allows 1600.
    return stiffness * std::abs(target - start);
}

int targetPage(double offset, double velocity, double pageLength, int pageCount) {
    if (pageLength <= 0 || pageCount <= 1) {
        return 0;
    }
    const double position = offset / pageLength;
    // Slow releases round to the nearest page, and a flick turns the page in its direction. With
    // page length 400 at offset 520 (1.3 pages), the nearest is 1, a flick of +500 gives 2 and one
    // of −500 gives 1. The result is clamped to existing pages.
    int page = static_cast<int>(std::lround(position));
    if (velocity > kPagingFlickSpeed) {
        page = static_cast<int>(std::floor(position)) + 1;
    } else if (velocity < -kPagingFlickSpeed) {
        page = static_cast<int>(std::ceil(position)) - 1;
    }
    return std::clamp(page, 0, pageCount - 1);
}

} // namespace kit::ScrollPhysics
