/*
 * Renders the logo. The name is measured in a heavy font, and the image is made wide enough for
 * the mark, the gap, the text and 2 spare points. The rounded square is filled in primary(), the
 * taxi path is filled over it in markInk(), and the name is drawn in white on a baseline that
 * centres its capitals. All sizes are in points; the painter is scaled by `scale`.
 */
#include "Wordmark.h"

#include "BrandColours.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace BrandColours;

namespace {

// The mark's square side, the space before the name, the text size and the picture's height, all
// in points. The 36-point height leaves 1 point above and below the 34-point mark.
constexpr qreal kMarkSize = 34;
constexpr qreal kGap = 9;
constexpr qreal kTextSize = 25;
constexpr qreal kHeight = 36;

/// The car and its roof sign, drawn in `ink` inside a `size` square at the origin.
QPainterPath taxiFront(qreal size) {
    // The coordinates are laid out on a 34-unit grid, so at the 34-point mark one unit is one
    // point. Other sizes scale the whole drawing evenly.
    const qreal unit = size / 34.0;
    QPainterPath car;
    // Roof sign.
    car.addRoundedRect(QRectF(13 * unit, 5 * unit, 8 * unit, 4 * unit), 1.2 * unit, 1.2 * unit);
    // Body: the cabin's roof line, the wide lower body with its wheel arches below.
    QPainterPath body;
    body.moveTo(9.5 * unit, 11 * unit);
    body.lineTo(24.5 * unit, 11 * unit);
    body.quadTo(26 * unit, 11 * unit, 26.6 * unit, 12.4 * unit);
    body.lineTo(28.2 * unit, 16.5 * unit);
    body.quadTo(29.5 * unit, 17 * unit, 29.5 * unit, 18.6 * unit);
    body.lineTo(29.5 * unit, 24.5 * unit);
    body.lineTo(4.5 * unit, 24.5 * unit);
    body.lineTo(4.5 * unit, 18.6 * unit);
    body.quadTo(4.5 * unit, 17 * unit, 5.8 * unit, 16.5 * unit);
    body.lineTo(7.4 * unit, 12.4 * unit);
    body.quadTo(8 * unit, 11 * unit, 9.5 * unit, 11 * unit);
    body.closeSubpath();
    car.addPath(body);
    // Wheels under the body.
    car.addRoundedRect(QRectF(6 * unit, 23.5 * unit, 5 * unit, 5 * unit), 1.4 * unit, 1.4 * unit);
    car.addRoundedRect(QRectF(23 * unit, 23.5 * unit, 5 * unit, 5 * unit), 1.4 * unit, 1.4 * unit);
    // The wheels, from 23.5 to 28.5, overlap the body, which ends at 24.5. Winding fill counts
    // those overlaps as filled, where the default odd-even rule would leave them empty.
    car.setFillRule(Qt::WindingFill);

    // Windscreen and headlights are cut out, so the blue shows through.
    QPainterPath cuts;
    QPainterPath windscreen;
    windscreen.moveTo(10.4 * unit, 13 * unit);
    windscreen.lineTo(23.6 * unit, 13 * unit);
    windscreen.lineTo(25.4 * unit, 16.6 * unit);
    windscreen.lineTo(8.6 * unit, 16.6 * unit);
    windscreen.closeSubpath();
    cuts.addPath(windscreen);
    cuts.addEllipse(QPointF(9 * unit, 20.4 * unit), 2 * unit, 2 * unit);
    cuts.addEllipse(QPointF(25 * unit, 20.4 * unit), 2 * unit, 2 * unit);
    cuts.addRoundedRect(QRectF(13 * unit, 19.6 * unit, 8 * unit, 1.6 * unit), 0.8 * unit, 0.8 * unit);
    // The windscreen, the two headlights and the grille bar are removed from the car, leaving
    // holes.
    return car.subtracted(cuts);
}

} // namespace

QImage Wordmark::render(const QString& name, const QString& fontFamily, qreal scale) {
    QFont font(fontFamily);
    font.setWeight(QFont::Black);
    // Set as a pixel size, but the painter is scaled, so it draws 25 points high.
    font.setPixelSize(static_cast<int>(kTextSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    // Measured without a device, before the image exists. The measured width alone sets the image
    // width.
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(name);
    // Rounded up to whole points, so the integer cast below loses nothing. For example, a
    // 120.3-point name gives ceil(165.3) = 166 points, which is 498 pixels at scale 3.
    const qreal width = std::ceil(kMarkSize + kGap + textWidth + 2);

    QImage image(QSize(static_cast<int>(width * scale), static_cast<int>(kHeight * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);

    // Centred vertically: (36 - 34) / 2 = 1.
    const QRectF mark(0, (kHeight - kMarkSize) / 2, kMarkSize, kMarkSize);
    QPainterPath square;
    square.addRoundedRect(mark, 8, 8);
    painter.fillPath(square, primary());
    // taxiFront draws at the origin, so the path is moved to the square's top-left corner.
    painter.fillPath(taxiFront(kMarkSize).translated(mark.topLeft()), markInk());

    painter.setFont(font);
    painter.setPen(Qt::white);
    // With this baseline the capitals span from (36 - capHeight) / 2 to (36 + capHeight) / 2,
    // centred in the height. For example, a cap height of 18 gives a baseline at 27 and capitals
    // from 9 to 27.
    const qreal baseline = (kHeight + metrics.capHeight()) / 2;
    painter.drawText(QPointF(kMarkSize + kGap, baseline), name);
    return image;
}
