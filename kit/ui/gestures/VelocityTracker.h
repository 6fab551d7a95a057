#pragma once

#include <QPointF>
#include <deque>

namespace kit {

/// The speed of a moving point in points per second, from timed samples: the distance covered
/// over the most recent `kWindowSeconds`. Samples at the same instant keep the last speed, so
/// a frozen clock gives a steady answer.
class VelocityTracker {
public:
    static constexpr double kWindowSeconds = 0.1;

    void clear();
    void addSample(double seconds, const QPointF& location);
    QPointF velocity() const { return m_velocity; }

private:
    struct Sample {
        double seconds;
        QPointF location;
    };

    std::deque<Sample> m_samples;
    QPointF m_velocity;
};

} // namespace kit
