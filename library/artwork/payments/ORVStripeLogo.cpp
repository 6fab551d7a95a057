/*
 * Paints the badge in canvas units twice the 106x26-point size, 212x52: a black body with oval
 * corners, a white band over its edge, and the white lettering and i on top.
 */
#include "artwork/payments/ORVStripeLogo.h"

#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVPaymentFigures.h"

#include <QtMath>

using namespace ORVPaymentFigures;

namespace {

using Face = ORVLettering::Face;

struct Letter {
    Face face;
    char letter;
    QRectF bounds;
};

// The dot of the i: its centre and its turn.
const QPointF kDotCentre(164.65, 16.65);
constexpr qreal kDotDegrees = -6.55;

} // namespace

QSizeF ORVStripeLogo::imageSize() {
    return {106, 26};
}

QImage ORVStripeLogo::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawImage(); });
}

void ORVStripeLogo::drawImage() {
    const QColor white = rgba(1, 1, 1);
    const QColor black = rgba(0, 0, 0);

    // The body, then the frame ring over its edge.
    ORVBezierPath body = ovalCornerRect(box(1.72, 1.73, 210.28, 50.27), 12.07, 12.14);
    // The body's edge lies 1.72 in, between the ring's outer edge (0) and inner edge (3.45), so
    // the white band covers it and no black shows outside.
    body.setFillRule(Qt::OddEvenFill);
    ORVCanvas::setFillColor(black);
    ORVCanvas::fillPath(body);
    ORVBezierPath ring = ovalCornerRect(box(0, 0, 212, 52), 13.79, 13.87);
    // The inner outline is reversed so that it cuts a hole, leaving a band about 3.45 units wide.
    ring.addPath(ovalCornerRect(box(3.45, 3.47, 208.55, 48.53), 10.34, 10.40).toReversed());
    ORVCanvas::setFillColor(white);
    ORVCanvas::fillPath(ring);

    const Face regular = Face::Sans;
    const Face bold = Face::SansBold;
    const Letter letters[] = {
        {regular, 'P', box(20.81, 18.07, 30.57, 32.95)},   {regular, 'o', box(31.63, 22.32, 41.38, 33.17)},
        {regular, 'w', box(42.53, 22.39, 57.19, 32.97)},   {regular, 'e', box(58.32, 22.32, 67.54, 33.17)},
        {regular, 'r', box(69.84, 22.32, 76.08, 32.95)},   {regular, 'e', box(77.11, 22.32, 86.33, 33.17)},
        {regular, 'd', box(88.12, 17.38, 97.62, 33.17)},   {regular, 'b', box(105.26, 17.38, 114.67, 33.08)},
        {regular, 'y', box(115.86, 22.39, 125.81, 36.88)}, {bold, 's', box(132.45, 20.54, 142.63, 34.91)},
        {bold, 't', box(142.98, 16.84, 152.06, 34.91)},    {bold, 'r', box(153.44, 20.62, 160.77, 34.64)},
        {bold, 'p', box(168.88, 20.54, 180.95, 39.82)},    {bold, 'e', box(182.77, 20.54, 194.44, 34.91)},
    };
    // No colour is set here: the letters, stem and dot keep the white set for the ring.
    for (const Letter& each : letters) {
        ORVCanvas::fillPath(letter(each.face, each.letter, 0, each.bounds));
    }

    // The i: a stem, and a dot turned a little counter-clockwise.
    ORVBezierPath stem;
    // The stem is 4.4 wide, so its middle, 162.45 + 2.2 = 164.65, lines up with the dot's centre.
    stem.addRect(162.45, 20.82, 4.4, 13.85);
    ORVCanvas::fillPath(stem);
    ORVCanvas::saveGState();
    // Moving to the dot's centre first lets the ellipse be drawn about the origin, so the rotation
    // turns it in place. The save and restore keep the turn off anything drawn later.
    ORVCanvas::translate(kDotCentre.x(), kDotCentre.y());
    ORVCanvas::rotate(qDegreesToRadians(kDotDegrees));
    ORVBezierPath dot;
    dot.addEllipse(QRectF(-2.3, -2.35, 4.6, 4.7));
    ORVCanvas::fillPath(dot);
    ORVCanvas::restoreGState();
}
