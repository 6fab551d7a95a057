/*
 * Draws the double-P monogram and the word PayPal as fitted outlines, in canvas units twice the
 * 172x44-point size, so its boxes run up to 344 across and 88.2 down. The order of the fills sets
 * the layering: the back P first, then the six wordmark letters, then the front P's two parts.
 * fitted stretches every letter and figure to exactly its box, so the boxes alone fix each shape's
 * size and place.
 */
#include "artwork/payments/ORVPayPalLogoWithText.h"

#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVPaymentFigures.h"

using namespace ORVPaymentFigures;

namespace {

using Face = ORVLettering::Face;
using Figure = ORVLettering::Figure;

// One wordmark letter: its character, its shade of blue and the box its glyph is stretched into.
struct Letter {
    char letter;
    bool light; // light blue, else dark blue
    QRectF bounds;
};

} // namespace

QSizeF ORVPayPalLogoWithText::imageSize() {
    return {172, 44};
}

QImage ORVPayPalLogoWithText::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVPayPalLogoWithText::drawCanvas1() {
    const QColor darkBlue = rgba(0.11, 0.163, 0.426);
    const QColor lightBlue = rgba(0.1, 0.533, 0.806);
    const QColor deepestBlue = rgba(0.101, 0.123, 0.322);

    // The monogram's back P.
    ORVCanvas::setFillColor(darkBlue);
    ORVCanvas::fillPath(figure(Figure::MonogramBackP, 0, box(0, 0, 67.0, 78.2)));

    // The wordmark, second P first.
    const Letter letters[] = {
        {'P', true, box(236.8, 23.3, 281.9, 75.7)},  {'P', false, box(103.3, 23.3, 148.4, 75.7)},
        {'a', false, box(145.8, 39.9, 189.7, 76.6)}, {'a', true, box(279.3, 39.9, 323.2, 76.6)},
        {'y', false, box(194.0, 40.8, 237.4, 88.2)}, {'l', true, box(324.6, 23.4, 344.0, 75.8)},
    };
    for (const Letter& each : letters) {
        ORVCanvas::setFillColor(each.light ? lightBlue : darkBlue);
        ORVCanvas::fillPath(letter(Face::SansBoldSlanted, each.letter, 0, each.bounds));
    }

    // The front P: light blue outside the back P, deepest blue over it.
    ORVCanvas::setFillColor(lightBlue);
    ORVCanvas::fillPath(figure(Figure::MonogramFrontOutside, 0, box(17.8, 22.4, 74.0, 88.1)));
    ORVCanvas::setFillColor(deepestBlue);
    ORVCanvas::fillPath(figure(Figure::MonogramOverlap, 0, box(23.1, 19.7, 66.6, 52.3)));
}
