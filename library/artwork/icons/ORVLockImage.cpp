#include "artwork/icons/ORVLockImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// A quarter circle of radius 2 as one cubic curve.
constexpr qreal kCornerHandle = 1.1;

} // namespace

QSizeF ORVLockImage::imageSize() {
    return {12, 15};
}

QImage ORVLockImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        drawLockWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    });
}

void ORVLockImage::drawLockWithFillColor(const QColor& fillColor) {
    // The body with its shackle, counterclockwise on the screen; the shackle's opening and the
    // keyhole run clockwise and stay empty. The shackle is centred on x 11.83, the keyhole on 12.
    ORVBezierPath lock;
    lock.moveTo(22, 10);
    lock.lineTo(19.83, 10);
    lock.lineTo(19.83, 8);
    lock.curveTo({11.83, 0}, {19.83, 3.59}, {16.25, 0});
    lock.curveTo({3.83, 8}, {7.42, 0}, {3.83, 3.59});
    lock.lineTo(3.83, 10);
    lock.lineTo(2, 10);
    lock.curveTo({0, 12}, {2 - kCornerHandle, 10}, {0, 12 - kCornerHandle});
    lock.lineTo(0, 28);
    lock.curveTo({2, 30}, {0, 28 + kCornerHandle}, {2 - kCornerHandle, 30});
    lock.lineTo(22, 30);
    lock.curveTo({24, 28}, {22 + kCornerHandle, 30}, {24, 28 + kCornerHandle});
    lock.lineTo(24, 12);
    lock.curveTo({22, 10}, {24, 12 - kCornerHandle}, {22 + kCornerHandle, 10});
    lock.closeSubpath();

    lock.moveTo(6.83, 8);
    lock.curveTo({11.83, 3}, {6.83, 5.25}, {9.08, 3});
    lock.curveTo({16.83, 8}, {14.58, 3}, {16.83, 5.25});
    lock.lineTo(16.83, 10);
    lock.lineTo(6.83, 10);
    lock.lineTo(6.83, 8);
    lock.closeSubpath();

    lock.addPath(ORVBezierPath::circle({12, 20}, 3));

    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(lock);
}
