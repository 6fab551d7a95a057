/*
 * Draws the disc-and-chevron toggle through ORVVectorImageRenderer: a filled disc first, then two
 * rounded bars. Each bar is placed by its own save, translate, rotate and restore sequence, so the
 * transforms never add up.
 */
#include "artwork/icons/ORVArrowInCircleImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/ORVAppUtil.h"
#include "ui/extensions/Hex.h"

#include <QtMath>

QSizeF ORVArrowInCircleImage::imageSize() {
    return {18, 18};
}

QImage ORVArrowInCircleImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVArrowInCircleImage::drawCanvas() {
    // Two apps get a fixed green disc; every other app uses the brand's dark primary icon colour.
    const QColor circleColor = ORVAppUtil::isBrisvaneApp() || ORVAppUtil::isVelmoraApp()
                                   ? Hex::colorWithHexString(QStringLiteral("#077A22"))
                                   : ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark);
    const QColor chevronColor = QColor::fromRgbF(1, 0.998, 0.995, 1);

    ORVCanvas::setFillColor(circleColor);
    // A radius of 18 around (18, 18) spans 0 to 36, the canvas the bars below are placed in.
    ORVCanvas::fillPath(ORVBezierPath::circle({18, 18}, 18));

    // Two bars turned an eighth of a turn counterclockwise, crossing into a V.
    ORVCanvas::saveGState();
    // The bar centres sit 7.1 apart on y = 20, either side of x = 18. Turned counterclockwise, the
    // tall bar's lower end and the wide bar's left end both reach about (18, 24.2), where they
    // cross into the V's point.
    ORVCanvas::translate(14.45, 20);
    ORVCanvas::rotate(-M_PI / 4);
    ORVCanvas::setFillColor(chevronColor);
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({-1, -6, 2, 12}, 1));
    ORVCanvas::restoreGState();

    ORVCanvas::saveGState();
    ORVCanvas::translate(21.55, 20);
    ORVCanvas::rotate(-M_PI / 4);
    ORVCanvas::setFillColor(chevronColor);
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({-6, -1, 12, 2}, 1));
    ORVCanvas::restoreGState();
}
