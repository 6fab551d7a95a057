#pragma once

#include "kit/ui/gestures/GestureRecognizer.h"
#include "kit/ui/gestures/VelocityTracker.h"

namespace kit {

/// Recognizes a drag: it begins once the finger has moved `kHysteresis` points from where it
/// went down (taking the touch from the views under it), changes with every move and ends
/// when the finger lifts. The translation is measured from where the finger went down.
class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kHysteresis = 10;

    PanGestureRecognizer() = default;
    PanGestureRecognizer(QObject* target, Action action) : GestureRecognizer(target, std::move(action)) {}

    /// How far the finger has moved, in `view`'s points (screen points for null).
    QPointF translationInView(const QWidget* view) const;
    /// Makes the translation read `translation` from now on (usually zero, to measure steps).
    void setTranslation(const QPointF& translation, const QWidget* view);
    /// Points per second in `view`'s coordinates, over the last tenth of a second.
    QPointF velocityInView(const QWidget* view) const;

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    void addSample(const Touch& touch);

    QPointF m_start;
    QPointF m_current;
    VelocityTracker m_velocity;
};

} // namespace kit
