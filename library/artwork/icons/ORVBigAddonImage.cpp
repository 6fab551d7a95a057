/*
 * Draws the three large add-on badges on a 100-unit square and picks one by exact name. Each
 * public image method passes imageSize(), its private draw function and the selected flag to
 * ORVVectorImageRenderer::imageDrawnBy. The station wagon and the environmental car share
 * drawAccentBadge and differ only in accent and glyph. The fossil-free badge draws its own ring,
 * disc and bolt.
 */
#include "artwork/icons/ORVBigAddonImage.h"

#include "artwork/icons/ORVAddonGlyphs.h"
#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "ui/extensions/Hex.h"

namespace {

// The disc, ring and glyph scheme of the station wagon and the environmental car, around the
// accent `accent`.
void drawAccentBadge(const QColor& accent, bool selected, const QList<QPainterPath>& glyph) {
    // The disc has radius 49 and stops inside the ring's outer radius of 50, so the ring covers
    // its edge.
    ORVCanvas::setFillColor(selected ? accent : QColor(Qt::white));
    ORVCanvas::fillPath(ORVBezierPath::oval({1, 1, 98, 98}));
    // setFillColor ignores an invalid colour, so with no brand object the ring keeps the disc's
    // fill.
    ORVCanvas::setFillColor(selected ? accent : ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor));
    ORVCanvas::fillPath(ORVBezierPath::ring({50, 50}, 50, 48));
    // The glyph is filled last, on top: white on the accent when selected, the accent on white
    // when not.
    ORVCanvas::setFillColor(selected ? QColor(Qt::white) : accent);
    for (const QPainterPath& part : glyph) {
        ORVCanvas::fillPath(part);
    }
}

} // namespace

QSizeF ORVBigAddonImage::imageSize() {
    return {50, 50};
}

QImage ORVBigAddonImage::imageForAddonWithName(const QString& name, bool selected) {
    if (name == QLatin1String("StationWagon")) {
        return stationWagonImageSelected(selected);
    }
    if (name == QLatin1String("EnvironmentallyFriendlyCar")) {
        return environmentalCarImageSelected(selected);
    }
    if (name == QLatin1String("FossilFree")) {
        return fossilFreeImageSelected(selected);
    }
    return {};
}

QImage ORVBigAddonImage::stationWagonImageSelected(bool selected) {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawStationWagonSelected, selected);
}

QImage ORVBigAddonImage::environmentalCarImageSelected(bool selected) {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawEnvironmentalSelected, selected);
}

QImage ORVBigAddonImage::fossilFreeImageSelected(bool selected) {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawFossilFreeImageSelected, selected);
}

void ORVBigAddonImage::drawStationWagonSelected(bool selected) {
    // Two 8.5-unit circles centred at (70, 56.85) and (32.2, 56.85) are filled with the body in
    // one colour.
    drawAccentBadge(Hex::colorWithHexString(QStringLiteral("#056D9F")), selected,
                    {ORVBezierPath::oval({65.75, 52.6, 8.5, 8.5}), ORVAddonGlyphs::estateCarBody(),
                     ORVBezierPath::oval({27.95, 52.6, 8.5, 8.5})});
}

void ORVBigAddonImage::drawEnvironmentalSelected(bool selected) {
    drawAccentBadge(Hex::colorWithHexString(QStringLiteral("#72BD1C")), selected, {ORVAddonGlyphs::leaf()});
}

void ORVBigAddonImage::drawFossilFreeImageSelected(bool selected) {
    const QColor blue = QColor::fromRgbF(0.198, 0.69, 0.916, 1);
    // The clear colour is an ordinary fill: an unselected badge has no disc, only its grey ring.
    ORVCanvas::setStrokeColor(selected ? QColor(Qt::transparent) : QColor::fromRgbF(0.808, 0.809, 0.808, 1));
    // A 2-unit stroke on the circle of radius 48 covers the band from radius 47 to 49.
    ORVCanvas::strokePath(ORVBezierPath::oval({2, 2, 96, 96}), 2);
    ORVCanvas::setFillColor(selected ? blue : QColor(Qt::transparent));
    ORVCanvas::fillPath(ORVBezierPath::oval({0, 0, 100, 100}));

    // One closed figure from (65, 44.51), with a point near the top and one near the bottom, each
    // corner rounded by a curve; the last curve returns to the start.
    ORVBezierPath bolt;
    bolt.moveTo(65, 44.51);
    bolt.lineTo(53.31, 44.51);
    bolt.lineTo(53.31, 24);
    bolt.curveTo({50.04, 23.03}, {53.31, 20.7}, {51.84, 20.27});
    bolt.lineTo(32.26, 50.46);
    bolt.curveTo({35, 55.49}, {30.47, 53.23}, {31.7, 55.49});
    bolt.lineTo(46.69, 55.49);
    bolt.lineTo(46.69, 76);
    bolt.curveTo({49.96, 76.97}, {46.69, 79.3}, {48.16, 79.73});
    bolt.lineTo(67.74, 49.54);
    bolt.curveTo({65, 44.51}, {69.53, 46.77}, {68.3, 44.51});
    bolt.closeSubpath();
    ORVCanvas::setFillColor(selected ? QColor(Qt::white) : blue);
    ORVCanvas::fillPath(bolt);
}
