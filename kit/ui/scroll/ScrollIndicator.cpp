/*
 * Draws one scroll indicator as a translucent rounded bar, inside a child widget sized to the bar
 * itself. place measures the track along the parent's edge and asks barPosition for the bar's
 * offset and length. It stores the exact rectangle and moves the widget onto it. paintEvent then
 * draws that rectangle in local coordinates.
 */
#include "kit/ui/scroll/ScrollIndicator.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

ScrollIndicator::ScrollIndicator(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    // Mouse events pass through to whatever lies beneath, and the bar stays hidden until the
    // scroll view shows it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

std::pair<double, double> ScrollIndicator::barPosition(const Metrics& metrics, double trackLength) {
    if (metrics.contentLength <= 0 || trackLength <= 0) {
        return {0, 0};
    }
    // While in range, the length follows the visible share but never drops below four minimum
    // lengths: view 400, content 1000 and track 300 give share 0.4 and length max(28, 120) = 120.
    const double share = std::min(1.0, metrics.viewLength / metrics.contentLength);
    double length = std::max(kMinimumLength * 4, share * trackLength);
    double overshoot = 0;
    if (metrics.offset < metrics.minimumOffset) {
        overshoot = metrics.minimumOffset - metrics.offset;
    } else if (metrics.offset > metrics.maximumOffset) {
        overshoot = metrics.offset - metrics.maximumOffset;
    }
    // Pulling past an end shrinks the bar by the overshoot, down to kMinimumLength: 50 points past
    // the top turns 120 into 70.
    length = std::clamp(length - overshoot, kMinimumLength, trackLength);
    const double range = metrics.maximumOffset - metrics.minimumOffset;
    // Progress across the offset range places the bar: offset 300 of 0..600 gives 0.5, so position
    // 0.5 × (300 − 120) = 90. An overshoot clamps progress to 0 or 1, which pins the bar to that
    // end.
    const double progress =
        range > 0 ? std::clamp((metrics.offset - metrics.minimumOffset) / range, 0.0, 1.0) : 0.0;
    return {progress * (trackLength - length), length};
}

void ScrollIndicator::place(const Metrics& metrics, QMarginsF insets) {
    QWidget* scrollView = parentWidget();
    if (!scrollView) {
        return;
    }
    const bool vertical = m_orientation == Qt::Vertical;
    const double width = scrollView->width();
    const double height = scrollView->height();
    const double trackStart = (vertical ? insets.top() : insets.left()) + kEdgeMargin;
    const double trackEnd =
        (vertical ? height - insets.bottom() : width - insets.right()) - kEdgeMargin - kThickness * 2;
    const auto [position, length] = barPosition(metrics, trackEnd - trackStart);
    if (vertical) {
        m_bar = QRectF(width - insets.right() - kEdgeMargin - kThickness, trackStart + position, kThickness,
                       length);
    } else {
        m_bar = QRectF(trackStart + position, height - insets.bottom() - kEdgeMargin - kThickness, length,
                       kThickness);
    }
    setGeometry(m_bar.toAlignedRect());
    update();
}

void ScrollIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // The widget covers the rounded-out rectangle, so the bar is drawn at its fractional place
    // inside it.
    const QRectF shape = m_bar.translated(-geometry().topLeft());
    const double radius = kThickness / 2;
    painter.drawRoundedRect(shape, radius, radius);
}

} // namespace kit
