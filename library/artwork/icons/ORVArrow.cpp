/*
 * Draws a single downward chevron and turns the rendered bitmap for every other direction. Each
 * public image goes through imageWithMaxSize, which renders drawArrow fitted into a maximum size
 * and tinted with a colour, then passes the result to oriented, which mirrors or rotates it.
 */
#include "artwork/icons/ORVArrow.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImage.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

const QString kDown = QStringLiteral("down");
const QString kUp = QStringLiteral("up");
const QString kRight = QStringLiteral("right");

QImage oriented(const QImage& pointingDown, const QString& direction) {
    // Strings are compared exactly. Up is a vertical mirror of down; kRight maps to
    // Orientation::Left, and every other string falls through to Orientation::Right.
    if (direction == kDown) {
        return pointingDown;
    }
    if (direction == kUp) {
        return ORVImage::imageWithOrientation(pointingDown, ORVImage::Orientation::DownMirrored);
    }
    if (direction == kRight) {
        return ORVImage::imageWithOrientation(pointingDown, ORVImage::Orientation::Left);
    }
    return ORVImage::imageWithOrientation(pointingDown, ORVImage::Orientation::Right);
}

} // namespace

QSizeF ORVArrow::imageSize() {
    return {12, 7};
}

QImage ORVArrow::expandArrow() {
    return expandArrowColor(ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}

QImage ORVArrow::expandArrowColor(const QColor& color) {
    return imageWithMaxSize(imageSize(), kDown, color);
}

QImage ORVArrow::collapseArrow() {
    return imageWithMaxSize(imageSize(), kUp, ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}

QImage ORVArrow::thinRightArrow() {
    return imageWithMaxSize(imageSize(), kRight,
                            ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
}

QImage ORVArrow::imageWithMaxSize(const QSizeF& maxSize, const QString& direction, const QColor& color) {
    const QImage pointingDown = ORVVectorImageRenderer::image(
        maxSize, imageSize(),
        [&] {
            // drawArrow only fills the path, so the canvas fill colour must be set before it runs.
            ORVCanvas::setFillColor(color);
            drawArrow();
        },
        color);
    return oriented(pointingDown, direction);
}

void ORVArrow::drawArrow() {
    // The outline of a V with rounded ends: down the outer left edge to the rounded apex near (12,
    // 14.2), up to the right arm's end, round it, back down the inner edge to (12, 9.14), and
    // round the left arm's end.
    ORVBezierPath chevron;
    chevron.moveTo(0.59, 3.44);
    chevron.lineTo(10.57, 13.41);
    chevron.curveTo({13.43, 13.41}, {11.36, 14.2}, {12.64, 14.2});
    chevron.lineTo(23.41, 3.44);
    chevron.curveTo({23.41, 0.59}, {24.2, 2.65}, {24.2, 1.37});
    chevron.curveTo({20.56, 0.59}, {22.63, -0.2}, {21.34, -0.2});
    chevron.lineTo(12, 9.14);
    chevron.lineTo(3.44, 0.59);
    chevron.curveTo({0.59, 0.59}, {2.66, -0.2}, {1.37, -0.2});
    chevron.curveTo({0.59, 3.44}, {-0.2, 1.37}, {-0.2, 2.65});
    chevron.closeSubpath();
    ORVCanvas::fillPath(chevron);
}
