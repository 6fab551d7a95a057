#pragma once

#include "kit/ui/transitions/SnapshotTransition.h"

namespace kit {

/// Turns a container view over about its vertical axis, in perspective: the picture before
/// the change turns away and the picture after it comes round from the back. What lies behind
/// the container shows around the turning picture.
class FlipTransition : public SnapshotTransition {
    Q_OBJECT
public:
    enum class Direction { FromLeft, FromRight };

    /// Distance from the eye to the view, in points: smaller turns look deeper.
    static constexpr double kEyeDistance = 700;

    /// Flips `container` over `durationSeconds` while `changes` (run at once) give it its new
    /// content; `completion` runs at the end. Returns the running transition.
    static QPointer<FlipTransition> transitionWithView(QWidget* container, Direction direction,
                                                       double durationSeconds, AnimationCurve curve,
                                                       const std::function<void()>& changes,
                                                       Completion completion = {});

    Direction direction() const { return m_direction; }
    /// The angle the picture has turned by, in degrees: 0 to 180 from the left, 0 to -180 from
    /// the right.
    double angle() const;

protected:
    void prepare() override;
    QMargins overlayMargins(const QSize& viewSize) const override;
    void paintFrame(QPainter& painter, const QRectF& bounds, double progress) override;

private:
    FlipTransition(QWidget* container, Direction direction, double durationSeconds, AnimationCurve curve);

    Direction m_direction;
    QPixmap m_behind;
};

} // namespace kit
