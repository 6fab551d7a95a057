#include "kit/ui/gestures/VelocityTracker.h"

namespace kit {

void VelocityTracker::clear() {
    m_samples.clear();
    m_velocity = QPointF();
}

void VelocityTracker::addSample(double seconds, const QPointF& location) {
    m_samples.push_back(Sample{seconds, location});
    // Keep the newest sample that is at least a window old, as the start of the measure.
    while (m_samples.size() > 2 && seconds - m_samples[1].seconds >= kWindowSeconds) {
        m_samples.pop_front();
    }
    const Sample& first = m_samples.front();
    const double elapsed = seconds - first.seconds;
    if (elapsed > 0) {
        m_velocity = (location - first.location) / elapsed;
    }
}

} // namespace kit
