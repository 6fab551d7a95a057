#pragma once

namespace kit {

/// The motion rules of scroll views along one axis, as pure functions of time so that the same
/// clock reading always gives the same offset.
///
/// Deceleration: a flick's velocity decays exponentially; `decelerationRate` is the share of
/// the velocity kept per millisecond (0.998 normal, 0.99 fast). Springs are critically damped:
/// they settle on their target without oscillating, overshooting at most once when they start
/// with a strong velocity towards it.
namespace ScrollPhysics {

inline constexpr double kNormalDecelerationRate = 0.998;
inline constexpr double kFastDecelerationRate = 0.99;
/// Below this speed (points per second) a deceleration ends.
inline constexpr double kRestingSpeed = 8;
/// A spring this close to its target, and this slow, has arrived.
inline constexpr double kRestingDistance = 0.5;
/// Stiffness of the spring that brings an offset back inside its range, per second.
inline constexpr double kBounceStiffness = 12;
/// Stiffness of the spring that settles a paging scroll view on a page, per second.
inline constexpr double kPagingStiffness = 16;
/// How firmly content resists being pulled past its end (smaller resists more).
inline constexpr double kRubberBandCoefficient = 0.55;
/// A release faster than this (points per second) turns the page in its direction.
inline constexpr double kPagingFlickSpeed = 300;

/// Where an offset that a finger has pulled `overshoot` points past an end shows, for a view
/// `dimension` points long: it follows less and less, never reaching `dimension`.
double rubberBand(double overshoot, double dimension);

/// The position and velocity of one axis at some time into a motion.
struct AxisState {
    double position = 0;
    double velocity = 0;
};

/// Decay constant (per second) of a deceleration rate given per millisecond.
double decayConstant(double decelerationRate);
/// A deceleration that started at `start` with `velocity` (points per second), `t` seconds on.
AxisState decelerate(double start, double velocity, double decelerationRate, double t);
/// How long a deceleration runs before its speed falls below `kRestingSpeed`.
double decelerationDuration(double velocity, double decelerationRate);
/// The seconds a deceleration takes to reach `position`, or a negative value when it never does.
double timeToReach(double start, double velocity, double decelerationRate, double position);

/// A critically damped spring from `start` with `velocity` towards `target`, `t` seconds on.
AxisState spring(double start, double velocity, double target, double stiffness, double t);
/// Whether a spring state has arrived at its target.
bool springHasSettled(const AxisState& state, double target);
/// The largest speed towards `target` with which a spring from `start` does not overshoot it.
double nonOvershootingSpeed(double start, double target, double stiffness);

/// The page a paging scroll view settles on when released at `offset` (pages `pageLength`
/// points long, `pageCount` of them) with `velocity` of the offset (points per second).
int targetPage(double offset, double velocity, double pageLength, int pageCount);

} // namespace ScrollPhysics

} // namespace kit
