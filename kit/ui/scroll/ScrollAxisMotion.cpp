/*
 * Advances one scroll axis through its motion as positionAt is read at growing times. The
 * factories pick the starting kind and fall back to resting when there is nothing to move.
 * positionAt turns a flick that runs past the range into a stop at the edge or a spring back to
 * it, and turns any finished motion into Resting at its final position.
 */
#include "kit/ui/scroll/ScrollAxisMotion.h"

#include <algorithm>

namespace kit {

ScrollAxisMotion ScrollAxisMotion::resting(double position) {
    ScrollAxisMotion motion;
    motion.m_position = position;
    motion.m_target = position;
    return motion;
}

ScrollAxisMotion ScrollAxisMotion::decelerating(double position, double velocity, Range range,
                                                double decelerationRate, bool bounces) {
    // A duration of zero or less leaves the axis resting where it is; otherwise the phase starts
    // at time zero.
    ScrollAxisMotion motion = resting(position);
    motion.m_range = range;
    motion.m_bounces = bounces;
    motion.m_rate = decelerationRate;
    motion.m_duration = ScrollPhysics::decelerationDuration(velocity, decelerationRate);
    if (motion.m_duration > 0) {
        motion.m_kind = Kind::Decelerating;
        motion.m_start = position;
        motion.m_velocity = velocity;
    }
    return motion;
}

ScrollAxisMotion ScrollAxisMotion::springing(double position, double velocity, double target,
                                             double stiffness) {
    ScrollAxisMotion motion = resting(position);
    motion.springFrom(position, velocity, target, stiffness, 0);
    // A spring that has already settled at its start jumps straight to the target instead of
    // running.
    if (ScrollPhysics::springHasSettled({position, velocity}, target)) {
        motion = resting(target);
    }
    return motion;
}

ScrollAxisMotion ScrollAxisMotion::timed(double position, double target, double duration) {
    ScrollAxisMotion motion = resting(position);
    // With zero duration or no distance to cover, the axis sits at the target at once.
    if (duration > 0 && position != target) {
        motion.m_kind = Kind::Timed;
        motion.m_start = position;
        motion.m_target = target;
        motion.m_duration = duration;
    } else {
        motion.m_position = target;
    }
    return motion;
}

void ScrollAxisMotion::springFrom(double position, double velocity, double target, double stiffness,
                                  double startTime) {
    m_kind = Kind::Springing;
    m_start = position;
    m_velocity = velocity;
    m_target = target;
    m_stiffness = stiffness;
    m_phaseStart = startTime;
}

// A deceleration's end is taken at its full duration without the range, so a flick that would hit
// an end reports where it would stop beyond it.
double ScrollAxisMotion::restingPosition() const {
    if (m_kind == Kind::Decelerating) {
        return ScrollPhysics::decelerate(m_start, m_velocity, m_rate, m_duration).position;
    }
    return m_kind == Kind::Springing || m_kind == Kind::Timed ? m_target : m_position;
}

double ScrollAxisMotion::positionAt(double t) {
    if (m_kind == Kind::Decelerating) {
        const double elapsed = t - m_phaseStart;
        const ScrollPhysics::AxisState state =
            ScrollPhysics::decelerate(m_start, m_velocity, m_rate, elapsed);
        const bool pastMinimum = state.position < m_range.minimum;
        const bool pastMaximum = state.position > m_range.maximum;
        if (pastMinimum || pastMaximum) {
            const double edge = pastMinimum ? m_range.minimum : m_range.maximum;
            // The crossing time is clamped at zero so the spring never starts before the motion
            // began.
            const double crossing =
                std::max(0.0, ScrollPhysics::timeToReach(m_start, m_velocity, m_rate, edge));
            if (!m_bounces) {
                m_kind = Kind::Resting;
                m_position = edge;
                return m_position;
            }
            // The spring starts at the edge with the flick's velocity at the crossing; the kind is
            // now Springing, so the branch below evaluates it at t in this same call.
            const double velocityAtEdge =
                ScrollPhysics::decelerate(m_start, m_velocity, m_rate, crossing).velocity;
            springFrom(edge, velocityAtEdge, edge, ScrollPhysics::kBounceStiffness, m_phaseStart + crossing);
        } else if (elapsed >= m_duration) {
            m_kind = Kind::Resting;
            m_position = ScrollPhysics::decelerate(m_start, m_velocity, m_rate, m_duration).position;
            return m_position;
        } else {
            m_position = state.position;
            return m_position;
        }
    }
    if (m_kind == Kind::Timed) {
        // Timed motions start at time zero, so t is the elapsed time; eased is 0.125 at progress
        // 0.25, 0.5 at 0.5 and 0.875 at 0.75.
        const double progress = std::clamp(t / m_duration, 0.0, 1.0);
        // Ease in and out: accelerate through the first half, slow down through the second.
        const double eased =
            progress < 0.5 ? 2 * progress * progress : 1 - (2 - 2 * progress) * (2 - 2 * progress) / 2;
        m_position = m_start + (m_target - m_start) * eased;
        if (progress >= 1) {
            m_kind = Kind::Resting;
            m_position = m_target;
        }
        return m_position;
    }
    if (m_kind == Kind::Springing) {
        const ScrollPhysics::AxisState state =
            ScrollPhysics::spring(m_start, m_velocity, m_target, m_stiffness, t - m_phaseStart);
        // Once the spring settles it snaps exactly onto its target.
        if (ScrollPhysics::springHasSettled(state, m_target)) {
            m_kind = Kind::Resting;
            m_position = m_target;
        } else {
            m_position = state.position;
        }
    }
    return m_position;
}

} // namespace kit
