/*
 * Draws an outlined add button. setup sets a white title shifted by insets and bakes the outline
 * and the plus into one normal-state background picture. The picture is built for the button's
 * size at set-up, which is why initWithFrame sets the frame before calling setup.
 */
#include "ui/buttons/ORVTransparentAddButton.h"

#include "core/ORVAppUtil.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVDesignMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QMarginsF kTitleInsets(14, 2, 0, 0); // left, top, right, bottom
constexpr qreal kOutlineCornerRadius = 2;
// The plus, in points from the right edge and the middle of the height.
constexpr qreal kPlusLeft = 19;
constexpr qreal kPlusRight = 10;
constexpr qreal kPlusCentre = 14.5;
constexpr qreal kPlusHalfHeight = 4.5;

} // namespace

void ORVTransparentAddButton::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setup();
}

void ORVTransparentAddButton::awakeFromNib() {
    setup();
}

void ORVTransparentAddButton::setup() {
    setTitleColor(Qt::white, Normal);
    setTitleEdgeInsets(kTitleInsets);
    setBackgroundImage(createBackground(), Normal);
}

kit::Image ORVTransparentAddButton::createBackground() const {
    const auto s = static_cast<qreal>(ORVAppUtil::scale());
    const QSizeF size = ORVDesignMetrics::designSize(*this);
    const qreal w = size.width();
    const qreal h = size.height();
    return UIImage_OrvantaLibrary::imageDrawnInPixels(size, s, [&](QPainter& painter) {
        painter.setPen(QPen(Qt::white, s));
        painter.setBrush(Qt::NoBrush);
        QPainterPath outline;
        // Coordinates here are pixels: the size is multiplied by s, and the pen is one point (s
        // pixels) wide.
        outline.addRoundedRect(QRectF(1, 1, s * (w - 1), s * (h - 1)), kOutlineCornerRadius * s,
                               kOutlineCornerRadius * s);
        painter.drawPath(outline);
        // Horizontal bar of the plus: on a 300-point-wide button it runs from x 281 to x 290
        // points, at mid-height.
        painter.drawLine(QPointF(s * (w - kPlusLeft), s * h / 2), QPointF(s * (w - kPlusRight), s * h / 2));
        // Vertical bar, 14.5 points from the right edge, reaching 4.5 points above and below
        // mid-height; on that 300-point button it sits at x 285.5, the middle of the horizontal
        // bar.
        painter.drawLine(QPointF(s * (w - kPlusCentre), s * (h / 2 - kPlusHalfHeight)),
                         QPointF(s * (w - kPlusCentre), s * (h / 2 + kPlusHalfHeight)));
    });
}
