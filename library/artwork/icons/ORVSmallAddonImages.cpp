/*
 * Draws the booking confirmation's small white add-on badges on a 56-unit grid for 28 points, plus
 * a 12-point plus mark on a 24-unit grid. The car and leaf badges fill a half-transparent white
 * ring and then reuse glyphs of the large badges through scaledGlyph. The fossil-free badge
 * strokes its ring instead. The images are made by ORVVectorImageRenderer without a colour
 * argument, and every fill here sets its own colour.
 */
#include "artwork/icons/ORVSmallAddonImages.h"

#include "artwork/icons/ORVAddonGlyphs.h"
#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QTransform>

namespace {

// The plus mark has its own size, unlike imageSize(), and drawPlus lays it out on 0–24.
const QSizeF kPlusSize(12, 12);

// ORVCanvas::colorWithAlpha applied to white with 0.5. Every badge ring uses it.
QColor ringColor() {
    return ORVCanvas::colorWithAlpha(Qt::white, 0.5);
}

// A glyph of the large badge, scaled and moved onto the small one.
QPainterPath scaledGlyph(const QPainterPath& glyph, qreal scale, const QPointF& offset) {
    // The glyph is scaled first and then moved. For example, a point at (50, 50) with scale 0.6
    // and offset (-2.1, -1.8) lands at (27.9, 28.2).
    return QTransform().translate(offset.x(), offset.y()).scale(scale, scale).map(glyph);
}

} // namespace

QSizeF ORVSmallAddonImages::imageSize() {
    return {28, 28};
}

QImage ORVSmallAddonImages::stationWagonImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawStationWagon);
}

QImage ORVSmallAddonImages::environmentalCarImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawEnvironmentalCar);
}

QImage ORVSmallAddonImages::fossilFreeImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawfossilFree);
}

QImage ORVSmallAddonImages::plusImage() {
    return ORVVectorImageRenderer::image(kPlusSize, kPlusSize, [] { drawPlus(); });
}

void ORVSmallAddonImages::drawStationWagon() {
    ORVCanvas::setFillColor(ringColor());
    // The ring is centre 28 with radii 28 and 26, 2 wide on the edge of the 56-unit grid.
    ORVCanvas::fillPath(ORVBezierPath::ring({28, 28}, 28, 26));
    ORVCanvas::setFillColor(Qt::white);
    // The wheels are 5.1 across with their tops at y 29.75, centred at x 39.9 here and 17.25
    // below.
    ORVCanvas::fillPath(ORVBezierPath::oval({37.35, 29.75, 5.1, 5.1}));
    ORVCanvas::fillPath(scaledGlyph(ORVAddonGlyphs::estateCarBody(), 0.6, {-2.1, -1.8}));
    ORVCanvas::fillPath(ORVBezierPath::oval({14.7, 29.75, 5.1, 5.1}));
}

void ORVSmallAddonImages::drawEnvironmentalCar() {
    ORVCanvas::setFillColor(ringColor());
    ORVCanvas::fillPath(ORVBezierPath::ring({28, 28}, 28, 26));
    ORVCanvas::setFillColor(Qt::white);
    // 5/9 ≈ 0.556 shrinks the leaf glyph onto this badge.
    ORVCanvas::fillPath(scaledGlyph(ORVAddonGlyphs::leaf(), 5.0 / 9.0, {0.44, 1.99}));
}

void ORVSmallAddonImages::drawfossilFree() {
    // The whole 56-unit frame gives a ring the same size as the filled rings of the other badges.
    drawBorderWithFrame({0, 0, 56, 56});
    ORVBezierPath bolt;
    bolt.moveTo(36.08, 24.95);
    bolt.lineTo(29.78, 24.95);
    bolt.lineTo(29.78, 13.55);
    bolt.curveTo({28.02, 13.01}, {29.78, 11.72}, {28.99, 11.47});
    bolt.lineTo(18.45, 28.25);
    bolt.curveTo({19.92, 31.05}, {17.48, 29.79}, {18.14, 31.05});
    bolt.lineTo(26.22, 31.05);
    bolt.lineTo(26.22, 42.45);
    bolt.curveTo({27.98, 42.99}, {26.22, 44.28}, {27.01, 44.53});
    bolt.lineTo(37.56, 27.75);
    bolt.curveTo({36.08, 24.95}, {38.52, 26.21}, {37.86, 24.95});
    bolt.closeSubpath();
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(bolt);
}

// The whole mark spans 0–24, the grid for the 12-point kPlusSize.
void ORVSmallAddonImages::drawPlus() {
    // Two bars 4 wide crossing at the centre, each end a half circle of radius 2.
    constexpr qreal k = 2 * 0.55;
    ORVBezierPath plus;
    plus.moveTo(22, 10);
    plus.lineTo(14, 10);
    plus.lineTo(14, 2);
    plus.curveTo({12, 0}, {14, 2 - k}, {12 + k, 0});
    plus.curveTo({10, 2}, {12 - k, 0}, {10, 2 - k});
    plus.lineTo(10, 10);
    plus.lineTo(2, 10);
    plus.curveTo({0, 12}, {2 - k, 10}, {0, 12 - k});
    plus.curveTo({2, 14}, {0, 12 + k}, {2 - k, 14});
    plus.lineTo(10, 14);
    plus.lineTo(10, 22);
    plus.curveTo({12, 24}, {10, 22 + k}, {12 - k, 24});
    plus.curveTo({14, 22}, {12 + k, 24}, {14, 22 + k});
    plus.lineTo(14, 14);
    plus.lineTo(22, 14);
    plus.curveTo({24, 12}, {22 + k, 14}, {24, 12 + k});
    plus.curveTo({22, 10}, {24, 12 - k}, {22 + k, 10});
    plus.closeSubpath();
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(plus);
}

void ORVSmallAddonImages::drawBorderWithFrame(const QRectF& frame) {
    ORVCanvas::setStrokeColor(ringColor());
    // The oval is inset by half of the 2-wide stroke so that the stroke's outer edge lands on the
    // frame. For the 56 frame the oval is {1, 1, 54, 54}, and the stroke covers radii 26 to 28.
    ORVCanvas::strokePath(ORVBezierPath::oval(frame.adjusted(1, 1, -1, -1)), 2);
}
