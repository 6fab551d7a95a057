/*
 * Draws a taxi's front in line art for a 44 by 34 point picture, on an 88 by 68 frame. carColor
 * picks the colour by brand. Every path ORVTaxiFront::outline returns is filled in that one
 * colour.
 */
#include "artwork/icons/ORVSearchCarImage.h"

#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVTaxiFront.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/ORVAppUtil.h"

namespace {

// The wall value passed with the frame to ORVTaxiFront::outline.
constexpr qreal kWall = 2.47;

} // namespace

QSizeF ORVSearchCarImage::imageSize() {
    return {44, 34};
}

QImage ORVSearchCarImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawSearchCar(); });
}

QColor ORVSearchCarImage::carColor() {
    // The Dunstave check comes first, so if both checks held, the button colour would win.
    if (ORVAppUtil::isDunstaveApp()) {
        return ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor);
    }
    if (ORVAppUtil::isGondrelApp()) {
        return ORVBrandColor::color(&OrvantaLibraryDelegate::titleBarColor);
    }
    return Qt::white;
}

void ORVSearchCarImage::drawSearchCar() {
    ORVCanvas::setFillColor(carColor());
    for (const QPainterPath& part : ORVTaxiFront::outline({0, 0, 88, 68}, kWall)) {
        ORVCanvas::fillPath(part);
    }
}
