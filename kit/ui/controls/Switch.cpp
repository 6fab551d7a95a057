/*
 * Draws a fixed-ratio on/off switch as a rounded track with a circular thumb. The single
 * thumbPosition value, from 0 to 1, sets both the thumb's x and the blend of the track colour from
 * the off colour to the on tint, so animating that one property animates both. A tap toggles the
 * switch with animation and then emits valueChanged.
 */
#include "kit/ui/controls/Switch.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/animation/Interpolator.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

// Must match the Q_PROPERTY name thumbPosition, because the Animator changes the property by this
// name.
constexpr char kThumbPositionProperty[] = "thumbPosition";
const QSize kSwitchSize(51, 31);
constexpr qreal kThumbInset = 2;
const QColor kOffTrackColor(0xe5, 0xe5, 0xea);
const QColor kThumbShadow(0, 0, 0, 40);

} // namespace

Switch::Switch(QWidget* parent) : Control(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &Control::touchUpInside, this, &Switch::toggle);
}

void Switch::setOn(bool on) {
    setOn(on, false);
}

void Switch::setOn(bool on, bool animated) {
    // m_on changes at once, so isOn already reports the new state while the thumb is still
    // sliding.
    m_on = on;
    const qreal target = on ? 1 : 0;
    if (animated) {
        AnimationOptions options;
        options.duration = kToggleSeconds;
        Animator::shared().animate(options, {AnimatedChange::property(this, kThumbPositionProperty, target)});
    } else {
        // A slide in progress would otherwise keep moving the thumb after it has been set.
        Animator::shared().cancelAll(this);
        setThumbPosition(target);
    }
}

void Switch::setOnTintColor(const QColor& color) {
    m_onTintColor = color;
    update();
}

void Switch::setThumbPosition(qreal position) {
    m_thumbPosition = position;
    update();
}

QSize Switch::sizeHint() const {
    return kSwitchSize;
}

void Switch::toggle() {
    // The signal is emitted after the flip, so it carries the new state.
    setOn(!m_on, true);
    Q_EMIT valueChanged(m_on);
}

void Switch::drawContent(QPainter& painter, const QRectF& bounds) {
    // The 51 by 31 shape is scaled to fit the bounds and centred in them, so a larger widget draws
    // a larger switch with the same proportions.
    const QSizeF size = QSizeF(kSwitchSize).scaled(bounds.size(), Qt::KeepAspectRatio);
    QRectF track(QPointF(), size);
    track.moveCenter(bounds.center());
    const qreal radius = track.height() / 2;
    const QColor fill =
        Interpolator::interpolate(kOffTrackColor, m_onTintColor, m_thumbPosition).value<QColor>();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal diameter = track.height() - 2 * kThumbInset;
    // At the default size the thumb's diameter is 31 minus 4, which is 27, and it travels 51 minus
    // 4 minus 27, which is 20. A position of 0.5 puts the thumb's left edge 12 from the track's
    // left.
    const qreal travel = track.width() - 2 * kThumbInset - diameter;
    const QRectF thumb(track.left() + kThumbInset + travel * m_thumbPosition, track.top() + kThumbInset,
                       diameter, diameter);
    // A shadow ellipse is drawn first, one pixel lower, under the thumb. A disabled thumb is light
    // grey.
    painter.setBrush(kThumbShadow);
    painter.drawEllipse(thumb.translated(0, 1));
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xf4, 0xf4, 0xf4));
    painter.drawEllipse(thumb);
}

} // namespace kit
