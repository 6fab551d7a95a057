/*
 * Paints a white camera in canvas units twice the 23x18-point size, 46x36. Every part is stroked 2
 * units wide except one filled dot.
 */
#include "artwork/payments/ORVScanCardImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

constexpr qreal kLineWidth = 2;
// The body's joins are right angles, and a right angle's miter is about 1.41 line widths, which is
// under this limit, so those corners stay sharp.
constexpr qreal kBodyMiterLimit = 4;
// Quarter circles of radius 4 and 3 as one cubic curve each.
constexpr qreal kHandle4 = 2.21;
constexpr qreal kHandle3 = 1.65;

} // namespace

QSizeF ORVScanCardImage::imageSize() {
    return {23, 18};
}

QImage ORVScanCardImage::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVScanCardImage::drawCanvas1() {
    ORVCanvas::setStrokeColor(Qt::white);
    ORVCanvas::setFillColor(Qt::white);
    // Both circles are centred at (23, 20), 22 and 14 across.
    ORVCanvas::strokePath(ORVBezierPath::oval({12, 9, 22, 22}), kLineWidth);
    ORVCanvas::strokePath(ORVBezierPath::oval({16, 13, 14, 14}), kLineWidth);

    // A 44x30 body with a hump 14 wide and 4 high on its top edge.
    ORVBezierPath body;
    // The body runs clockwise on the screen from the hump's right foot: the right part of the top
    // edge, the four corners of radius 4, the left part, then up over the hump of radius 3 and
    // back down to (30, 5).
    body.moveTo(30, 5);
    body.lineTo(41, 5);
    body.curveTo({45, 9}, {41 + kHandle4, 5}, {45, 9 - kHandle4});
    body.lineTo(45, 31);
    body.curveTo({41, 35}, {45, 31 + kHandle4}, {41 + kHandle4, 35});
    body.lineTo(5, 35);
    body.curveTo({1, 31}, {5 - kHandle4, 35}, {1, 31 + kHandle4});
    body.lineTo(1, 9);
    body.curveTo({5, 5}, {1, 9 - kHandle4}, {5 - kHandle4, 5});
    body.lineTo(16, 5);
    body.lineTo(16, 4);
    body.curveTo({19, 1}, {16, 4 - kHandle3}, {19 - kHandle3, 1});
    body.lineTo(27, 1);
    body.curveTo({30, 4}, {27 + kHandle3, 1}, {30, 4 - kHandle3});
    body.lineTo(30, 5);
    body.closeSubpath();
    ORVCanvas::strokePath(body, kLineWidth, kBodyMiterLimit);

    // A 4x4 rect with radius 2 is a full circle; it is filled, not stroked.
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({7, 2, 4, 4}, 2));
    ORVCanvas::strokePath(ORVBezierPath::roundedRect({35, 9, 6, 4}, 1), kLineWidth);
}
