#pragma once

#include "kit/ui/scroll/ScrollPhysics.h"

namespace kit {

/// The motion of one axis of a scroll view after a finger lets go: a deceleration that turns
/// into a spring when it runs past an end (or stops there when the view does not bounce), a
/// spring straight to a target (back inside the range, onto a page), or an eased move of a set
/// duration (a programmatic scroll). Positions are read at a
/// time in seconds since the motion began, always moving forward.
class ScrollAxisMotion {
public:
    /// The range the offset may rest in.
    struct Range {
        double minimum = 0;
        double maximum = 0;
    };

    /// An axis that does not move.
    static ScrollAxisMotion resting(double position);
    /// A flick from `position` with `velocity` (points per second) inside `range`.
    static ScrollAxisMotion decelerating(double position, double velocity, Range range,
                                         double decelerationRate, bool bounces);
    /// A spring from `position` with `velocity` to `target`.
    static ScrollAxisMotion springing(double position, double velocity, double target, double stiffness);
    /// An eased move from `position` to `target` taking `duration` seconds.
    static ScrollAxisMotion timed(double position, double target, double duration);

    /// The position `t` seconds after the motion began.
    double positionAt(double t);
    bool isFinished() const { return m_kind == Kind::Resting; }
    /// Where the motion comes to rest when it decelerates without hitting an end, or its target.
    double restingPosition() const;

private:
    enum class Kind { Resting, Decelerating, Springing, Timed };

    void springFrom(double position, double velocity, double target, double stiffness, double startTime);

    Kind m_kind = Kind::Resting;
    double m_start = 0;
    double m_velocity = 0;
    double m_phaseStart = 0;
    double m_target = 0;
    double m_stiffness = ScrollPhysics::kBounceStiffness;
    double m_rate = ScrollPhysics::kNormalDecelerationRate;
    double m_duration = 0;
    Range m_range;
    bool m_bounces = true;
    double m_position = 0;
};

} // namespace kit
