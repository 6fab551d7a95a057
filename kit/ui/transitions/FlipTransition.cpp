#include "kit/ui/transitions/FlipTransition.h"

#include "kit/ui/transitions/ViewSnapshot.h"

#include <QPainter>
#include <QTransform>

namespace kit {

namespace {

// Qt turns about the Y axis with the eye 1024 units away; scaling around the turn moves it.
constexpr double kQtEyeDistance = 1024;

QTransform turn(const QRectF& bounds, double degrees) {
    const double depth = kQtEyeDistance / FlipTransition::kEyeDistance;
    QTransform transform;
    transform.translate(bounds.center().x(), bounds.center().y());
    transform.scale(1 / depth, 1 / depth);
    transform.rotate(degrees, Qt::YAxis);
    transform.scale(depth, depth);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform;
}

} // namespace

QPointer<FlipTransition> FlipTransition::transitionWithView(QWidget* container, Direction direction,
                                                            double durationSeconds, AnimationCurve curve,
                                                            const std::function<void()>& changes,
                                                            Completion completion) {
    if (!container) {
        return nullptr;
    }
    QPointer<FlipTransition> transition = new FlipTransition(container, direction, durationSeconds, curve);
    transition->start(changes, std::move(completion));
    return transition;
}

FlipTransition::FlipTransition(QWidget* container, Direction direction, double durationSeconds,
                               AnimationCurve curve)
    : SnapshotTransition(container, durationSeconds, curve), m_direction(direction) {}

double FlipTransition::angle() const {
    return (m_direction == Direction::FromLeft ? 180.0 : -180.0) * progress();
}

void FlipTransition::prepare() {
    m_behind = ViewSnapshot::behind(view());
}

// The edge turning towards the eye grows beyond the view: by less than a quarter of its size.
QMargins FlipTransition::overlayMargins(const QSize& viewSize) const {
    const int across = viewSize.width() / 4;
    const int down = viewSize.height() / 4;
    return {across, down, across, down};
}

void FlipTransition::paintFrame(QPainter& painter, const QRectF& bounds, double progress) {
    painter.drawPixmap(bounds, m_behind, QRectF(m_behind.rect()));
    const double degrees = (m_direction == Direction::FromLeft ? 180.0 : -180.0) * progress;
    const bool showsBack = std::abs(degrees) > 90;
    // Past the half-way mark the back shows: the new picture, turned the rest of the way.
    const double faceDegrees = showsBack ? degrees - std::copysign(180.0, degrees) : degrees;
    const QPixmap& face = showsBack ? after() : before();
    painter.save();
    painter.setTransform(turn(bounds, faceDegrees), true);
    painter.drawPixmap(bounds, face, QRectF(face.rect()));
    painter.restore();
}

} // namespace kit
