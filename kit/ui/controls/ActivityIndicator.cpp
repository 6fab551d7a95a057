/*
 * Draws and drives the spinning spoke indicator. startAnimating registers a repeating Scheduler
 * call every twelfth of a second that advances the phase and repaints; stopAnimating cancels it.
 * Visibility is touched only when the indicator has a parent widget. A parented indicator starts
 * hidden, shows while animating, and hides when stopped if hidesWhenStopped is set. Painting fades
 * each spoke by its distance behind the phase, so the bright spoke appears to turn clockwise.
 */
#include "kit/ui/controls/ActivityIndicator.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// These are the sides of the square size hint: 37 for the large style, 20 for the others.
constexpr int kSmallSide = 20;
constexpr int kLargeSide = 37;
const QColor kGray(0x8e, 0x8e, 0x93);
// The faintest spoke, as a fraction of the colour's opacity.
constexpr qreal kTrailOpacity = 0.2;

} // namespace

ActivityIndicator::ActivityIndicator(QWidget* parent) : ActivityIndicator(Style::White, parent) {}

ActivityIndicator::ActivityIndicator(Style style, QWidget* parent) : View(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyle(style);
    // Only a parented indicator starts hidden; a top-level one's visibility is not touched here.
    if (parent) {
        setVisible(false);
    }
}

void ActivityIndicator::setStyle(Style style) {
    m_style = style;
    // Changing the style resets the colour to the style's own, replacing any colour given to
    // setColor.
    m_color = style == Style::Gray ? kGray : QColor(Qt::white);
    updateGeometry();
    update();
}

void ActivityIndicator::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // While animating, the indicator stays shown; the flag applies at once only while stopped.
    if (parentWidget() && !isAnimating()) {
        setVisible(!hides);
    }
}

void ActivityIndicator::startAnimating() {
    if (isAnimating()) {
        return;
    }
    // The handle is kept both to cancel the call and to test whether it is still pending.
    m_ticker = Scheduler::shared().every(kStepSeconds, this, [this] { step(); });
    if (parentWidget()) {
        setVisible(true);
    }
}

void ActivityIndicator::stopAnimating() {
    if (m_ticker != 0) {
        Scheduler::shared().cancel(m_ticker);
        m_ticker = 0;
    }
    if (m_hidesWhenStopped && parentWidget()) {
        setVisible(false);
    }
}

bool ActivityIndicator::isAnimating() const {
    // A stored handle is not enough: the call must still be pending at the Scheduler to count as
    // animating.
    return m_ticker != 0 && Scheduler::shared().isPending(m_ticker);
}

void ActivityIndicator::step() {
    // The phase wraps after the last spoke: 11 steps to 0.
    m_phase = (m_phase + 1) % kSpokeCount;
    update();
}

QSize ActivityIndicator::sizeHint() const {
    const int side = m_style == Style::WhiteLarge ? kLargeSide : kSmallSide;
    return {side, side};
}

void ActivityIndicator::drawContent(QPainter& painter, const QRectF& bounds) {
    const qreal radius = std::min(bounds.width(), bounds.height()) / 2;
    // Spokes are at least 2 wide: a side of 20 gives radius 10 and width 2, and a side of 37 gives
    // radius 18.5 and width 3.7.
    const qreal spokeWidth = std::max<qreal>(2, radius * 0.2);
    const qreal inner = radius * 0.45;
    // Stopping half a width short of the radius keeps the round caps inside the bounds.
    const qreal outer = radius - spokeWidth / 2;
    painter.translate(bounds.center());
    for (int spoke = 0; spoke < kSpokeCount; ++spoke) {
        // The spoke at the phase is brightest; those behind it fade.
        const int behind = (m_phase - spoke + kSpokeCount) % kSpokeCount;
        QColor color = m_color;
        // Opacity falls linearly from full at 0 behind to kTrailOpacity at 11 behind: 1 - 0.8 * 11
        // / 11 = 0.2.
        color.setAlphaF(m_color.alphaF() * (1 - (1 - kTrailOpacity) * behind / (kSpokeCount - 1)));
        painter.setPen(QPen(color, spokeWidth, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * std::numbers::pi * spoke / kSpokeCount;
        // Angle 0 points up, which is negative y in widget coordinates, and angles grow clockwise.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(direction * inner, direction * outer);
    }
}

} // namespace kit
