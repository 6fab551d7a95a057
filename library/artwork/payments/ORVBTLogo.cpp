/*
 * Paints a badge on a 400x52 canvas, twice its 200x26 nominal size. Three nested rectangles form a
 * charcoal ground with a white frame line. Then each letter from ORVPaymentFigures' letter,
 * unturned, is fitted into its own box in white. The first word uses the bold monospaced face and
 * the rest the regular one.
 */
#include "artwork/payments/ORVBTLogo.h"

#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVPaymentFigures.h"

using namespace ORVPaymentFigures;

namespace {

using Face = ORVLettering::Face;

struct Letter {
    Face face;
    char letter;
    QRectF bounds;
};

// An axis-aligned rectangle as a path, for the ground and frame fills.
ORVBezierPath rect(qreal x, qreal y, qreal width, qreal height) {
    ORVBezierPath path;
    path.addRect(x, y, width, height);
    return path;
}

} // namespace

QSizeF ORVBTLogo::imageSize() {
    return {200, 26};
}

QImage ORVBTLogo::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVBTLogo::drawCanvas1() {
    const QColor charcoal = rgba(0.185, 0.178, 0.199);
    const QColor white = rgba(1, 1, 1);

    // The ground, and a white frame line 4 units inside its edge.
    ORVCanvas::setFillColor(charcoal);
    ORVCanvas::fillPath(rect(0, 0, 400, 52));
    ORVCanvas::setFillColor(white);
    ORVCanvas::fillPath(rect(4, 4, 392, 44));
    ORVCanvas::setFillColor(charcoal);
    ORVCanvas::fillPath(rect(6, 6, 388, 40));

    const Face bold = Face::MonoBold;
    const Face light = Face::Mono;
    const Letter letters[] = {
        {bold, 'B', box(27.9, 18.7, 41.1, 34.6)},    {bold, 'r', box(43.9, 22.5, 56.7, 34.5)},
        {bold, 'a', box(59.5, 22.5, 71.7, 34.9)},    {bold, 'i', box(75.2, 17.0, 86.6, 34.6)},
        {bold, 'n', box(89.2, 22.6, 103.3, 34.6)},   {bold, 't', box(105.3, 18.7, 118.0, 35.0)},
        {bold, 'r', box(120.8, 22.5, 133.6, 34.5)},  {bold, 'e', box(136.4, 22.6, 148.6, 35.0)},
        {bold, 'e', box(151.8, 22.6, 164.0, 35.0)},  {light, 'S', box(186.3, 21.5, 195.4, 35.0)},
        {light, 'e', box(198.8, 25.1, 208.3, 35.0)}, {light, 'c', box(211.5, 25.2, 220.9, 35.0)},
        {light, 'u', box(223.6, 25.4, 234.2, 35.0)}, {light, 'r', box(237.0, 25.2, 246.9, 34.8)},
        {light, 'e', box(250.0, 25.1, 259.5, 35.0)}, {light, 'P', box(275.1, 21.9, 285.5, 34.7)},
        {light, 'a', box(288.6, 25.0, 298.2, 35.0)}, {light, 'y', box(300.1, 25.4, 311.5, 38.9)},
        {light, 'm', box(312.9, 25.0, 324.7, 34.6)}, {light, 'e', box(326.8, 25.1, 336.3, 35.0)},
        {light, 'n', box(339.0, 25.1, 349.7, 34.7)}, {light, 't', box(351.9, 21.9, 362.1, 35.0)},
        {light, 's', box(365.8, 25.1, 374.3, 35.0)},
    };
    // One fill colour is set before the loop and serves every letter.
    ORVCanvas::setFillColor(white);
    for (const Letter& each : letters) {
        ORVCanvas::fillPath(letter(each.face, each.letter, 0, each.bounds));
    }
}
