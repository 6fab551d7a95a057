/*
 * Draws the back arrow in the caller's colour. It comes either on a 40×32-unit canvas for the
 * 20×16-point image, or shifted right on the wider 27×16-point image. Both forms fill the same
 * path; the inset form only translates it by kLeftInset first.
 */
#include "artwork/icons/ORVNavigationItemBack.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// The inset image: 7 points (14 canvas units) of space left of the arrow.
const QSizeF kInsetImageSize(27, 16);
// 14 units are the 7 points between widths 20 and 27. The shifted arrow's right end moves from 38
// to 52, keeping the same 2-unit margin to the canvas edge.
constexpr qreal kLeftInset = 14;

ORVBezierPath arrow() {
    ORVBezierPath path;
    // Starts on the shaft's top edge and goes left to the upper barb, round its end, down to the
    // tip near x 2, and out along the lower barb. It returns along the shaft's bottom edge at y 18
    // and rounds the shaft's right end, so the shaft is 4 units thick around y 16.
    path.moveTo(36, 14);
    path.lineTo(8.8, 14);
    path.lineTo(19.4, 3.4);
    path.curveTo({19.4, 0.6}, {20.2, 2.6}, {20.2, 1.4});
    path.curveTo({16.6, 0.6}, {18.6, -0.2}, {17.4, -0.2});
    path.lineTo(2.6, 14.6);
    path.curveTo({2.6, 17.4}, {1.8, 15.4}, {1.8, 16.6});
    path.lineTo(16.6, 31.4);
    path.curveTo({19.4, 31.4}, {17.4, 32.2}, {18.6, 32.2});
    path.curveTo({19.4, 28.6}, {20.2, 30.6}, {20.2, 29.4});
    path.lineTo(8.8, 18);
    path.lineTo(36, 18);
    path.curveTo({38, 16}, {37.1, 18}, {38, 17.1});
    path.curveTo({36, 14}, {38, 14.9}, {37.1, 14});
    path.closeSubpath();
    return path;
}

} // namespace

QSizeF ORVNavigationItemBack::imageSize() {
    return {20, 16};
}

QImage ORVNavigationItemBack::imageWithColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

QImage ORVNavigationItemBack::imageWithInsetAndColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        kInsetImageSize, kInsetImageSize, [&] { drawCanvasWithLeftInsetAndColor(color); }, color);
}

void ORVNavigationItemBack::drawCanvasWithColor(const QColor& color) {
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(arrow());
}

void ORVNavigationItemBack::drawCanvasWithLeftInsetAndColor(const QColor& color) {
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(arrow().translated(kLeftInset, 0));
}
