#include "kit/ui/animation/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// A spring is tuned so that what is left of the distance at the end is below this fraction
// (e^-6.9 ~ 0.001); the last frame then snaps to the target unnoticed.
constexpr double kSettleRate = 6.9;
constexpr double kMinimumDamping = 0.01;

QEasingCurve bezier(double x1, double y1, double x2, double y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve easingFor(AnimationCurve curve) {
    switch (curve) {
    case AnimationCurve::Linear:
        return QEasingCurve(QEasingCurve::Linear);
    case AnimationCurve::EaseIn:
        return bezier(0.42, 0, 1, 1);
    case AnimationCurve::EaseOut:
        return bezier(0, 0, 0.58, 1);
    case AnimationCurve::EaseInOut:
        break;
    }
    return bezier(0.42, 0, 0.58, 1);
}

} // namespace

TimingFunction::TimingFunction(AnimationCurve curve) : m_easing(easingFor(curve)) {}

TimingFunction::TimingFunction(const Spring& spring, double durationSeconds)
    : m_spring(spring), m_durationSeconds(durationSeconds) {}

TimingFunction TimingFunction::forOptions(const AnimationOptions& options) {
    if (options.spring) {
        return TimingFunction(*options.spring, options.duration);
    }
    return TimingFunction(options.curve);
}

double TimingFunction::valueAt(double progress) const {
    if (progress <= 0) {
        return 0;
    }
    if (progress >= 1) {
        return 1;
    }
    return m_spring ? springValueAt(progress) : m_easing.valueForProgress(progress);
}

// A damped oscillator released one whole distance from its rest point, with time measured in
// durations. u is the distance still to go (negative: short of the target).
double TimingFunction::springValueAt(double t) const {
    const double zeta = std::max(kMinimumDamping, m_spring->dampingRatio);
    const double velocity = m_spring->initialVelocity * std::max(0.0, m_durationSeconds);
    double u = 0;
    if (zeta < 1) {
        const double omega = kSettleRate / zeta;
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        const double b = (velocity - zeta * omega) / damped;
        u = std::exp(-zeta * omega * t) * (-std::cos(damped * t) + b * std::sin(damped * t));
    } else if (zeta == 1) {
        const double omega = kSettleRate;
        u = (-1 + (velocity - omega) * t) * std::exp(-omega * t);
    } else {
        const double root = std::sqrt(zeta * zeta - 1);
        const double omega = kSettleRate / (zeta - root);
        const double slow = -omega * (zeta - root);
        const double fast = -omega * (zeta + root);
        const double c2 = (velocity + slow) / (fast - slow);
        const double c1 = -1 - c2;
        u = c1 * std::exp(slow * t) + c2 * std::exp(fast * t);
    }
    return 1 + u;
}

} // namespace kit
