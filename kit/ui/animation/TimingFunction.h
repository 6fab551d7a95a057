#pragma once

#include "kit/ui/animation/AnimationOptions.h"

#include <QEasingCurve>

namespace kit {

/// Maps the time fraction of one pass (0 to 1) to the fraction of the change shown: one of the
/// standard curves or a damped spring. Always 0 at the start and exactly 1 at the end.
class TimingFunction {
public:
    explicit TimingFunction(AnimationCurve curve = AnimationCurve::EaseInOut);
    TimingFunction(const Spring& spring, double durationSeconds);
    static TimingFunction forOptions(const AnimationOptions& options);

    double valueAt(double progress) const;

private:
    double springValueAt(double progress) const;

    QEasingCurve m_easing;
    std::optional<Spring> m_spring;
    double m_durationSeconds = 0;
};

} // namespace kit
