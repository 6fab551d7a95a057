#include "artwork/icons/ORVBookingAnimation.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVTaxiFront.h"
#include "core/ORVAppUtil.h"
#include "core/OrvantaLibrary.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCentre = 120;
constexpr qreal kRingRadius = 102;
constexpr qreal kRingWidth = 6;
constexpr qreal kStartDegrees = -90; // 12 o'clock
const QRectF kTaxiBox(QPointF(-38.0, -30.0), QPointF(38.2, 29.8));
constexpr qreal kTaxiWall = 2;
// The animation's bumper, grille and lamps sit a little higher and further left on the body.
const QPointF kTaxiDetailOffset(-0.3, -0.6);

qreal clamp01(qreal value) {
    return std::clamp(value, 0.0, 1.0);
}

// Everything a frame shows, as a function of its progress.
struct Frame {
    qreal trackAlpha = 0;
    qreal ringScale = 1;
    qreal arcEndDegrees = -90;
    qreal taxiAlpha = 0;
    qreal taxiDrop = 0;
    qreal checkAlpha = 0;
    qreal checkScale = 1;
};

Frame frameAt(qreal p) {
    const qreal a = std::min(p, 0.2);
    const qreal d = clamp01((p - 0.6) / 0.1);
    const qreal m = std::max(p - 0.2, 0.0);
    const qreal r = clamp01((p - 0.7) / 0.1);
    const qreal f = 1 - clamp01((p - 0.8) / 0.1);
    Frame frame;
    frame.trackAlpha = 2 * a;
    if (p < 0.7) {
        frame.ringScale = 0.7 + 0.3 * clamp01(p / 0.2);
    } else if (p < 0.8) {
        frame.ringScale = 1 + 0.13 * r;
    } else {
        frame.ringScale = 0.5 + 0.63 * f;
    }
    frame.arcEndDegrees = m < 0.4 ? -90 + 900 * m : 270;
    frame.taxiAlpha = p < 0.5 ? 5 * a : 1 - d;
    frame.taxiDrop = 30 * d;
    frame.checkAlpha = p < 0.8 ? r : 1;
    if (p < 0.7) {
        frame.checkScale = 1;
    } else if (p < 0.8) {
        frame.checkScale = 1 + r;
    } else {
        frame.checkScale = 1 + f;
    }
    return frame;
}

// The circle of the ring from 12 o'clock clockwise to `endDegrees`; nothing while the two
// angles are equal (a stroke of no length would still leave a speck). Qt's arc splits the sweep
// evenly and stays smooth however small it is.
QPainterPath ringArc(qreal endDegrees) {
    QPainterPath arc;
    if (endDegrees > kStartDegrees) {
        const QRectF circle(-kRingRadius, -kRingRadius, 2 * kRingRadius, 2 * kRingRadius);
        // Qt counts angles counterclockwise on the screen from 3 o'clock.
        arc.arcMoveTo(circle, -kStartDegrees);
        arc.arcTo(circle, -kStartDegrees, -(endDegrees - kStartDegrees));
    }
    return arc;
}

void strokeRing(qreal scale, qreal endDegrees, const QColor& color) {
    ORVCanvas::saveGState();
    ORVCanvas::translate(kCentre, kCentre);
    ORVCanvas::scale(scale, scale);
    ORVCanvas::setStrokeColor(color);
    ORVCanvas::strokePath(ringArc(endDegrees), kRingWidth);
    ORVCanvas::restoreGState();
}

ORVBezierPath tick() {
    ORVBezierPath path;
    path.moveTo(24.82, -16.81);
    path.curveTo({19.12, -16.81}, {23.25, -18.4}, {20.68, -18.4});
    path.lineTo(-5.65, 8.17);
    path.lineTo(-19.12, -5.41);
    path.curveTo({-24.82, -5.41}, {-20.68, -6.99}, {-23.25, -6.99});
    path.curveTo({-24.82, 0.35}, {-26.39, -3.83}, {-26.39, -1.23});
    path.lineTo(-8.51, 16.81);
    path.curveTo({-2.8, 16.81}, {-6.94, 18.4}, {-4.37, 18.4});
    path.lineTo(24.82, -11.05);
    path.curveTo({24.82, -16.81}, {26.39, -12.64}, {26.39, -15.23});
    path.closeSubpath();
    return path;
}

} // namespace

QColor ORVBookingAnimation::baseColor() {
    if (ORVAppUtil::isDunstaveApp() || ORVAppUtil::isGondrelApp() || ORVAppUtil::isPellucyApp()) {
        return QColor(105, 105, 105);
    }
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    if (brand != nullptr && brand->isLightApp()) {
        return QColor(168, 168, 168);
    }
    return QColor(Qt::white);
}

void ORVBookingAnimation::drawCanvas1WithProgress(qreal progress, QPainter* context) {
    const ORVCanvas::CallerContext canvas(context);
    const qreal p = std::isnan(progress) ? 0.0 : clamp01(progress);
    const Frame frame = frameAt(p);
    const QColor color = baseColor();

    strokeRing(frame.ringScale, 270, ORVCanvas::colorWithAlpha(color, frame.trackAlpha));
    strokeRing(frame.ringScale, frame.arcEndDegrees, color);

    ORVCanvas::saveGState();
    ORVCanvas::translate(kCentre, kCentre + frame.taxiDrop);
    ORVCanvas::setFillColor(ORVCanvas::colorWithAlpha(color, frame.taxiAlpha));
    // The figures are built once; a frame only places and fills them.
    static const QList<QPainterPath> taxi = ORVTaxiFront::outline(kTaxiBox, kTaxiWall, kTaxiDetailOffset);
    for (const QPainterPath& part : taxi) {
        ORVCanvas::fillPath(part);
    }
    ORVCanvas::restoreGState();

    ORVCanvas::saveGState();
    ORVCanvas::translate(kCentre + 2, kCentre);
    ORVCanvas::scale(frame.checkScale, frame.checkScale);
    ORVCanvas::setFillColor(ORVCanvas::colorWithAlpha(color, frame.checkAlpha));
    static const ORVBezierPath check = tick();
    ORVCanvas::fillPath(check);
    ORVCanvas::restoreGState();
}
