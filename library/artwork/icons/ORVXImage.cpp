#include "artwork/icons/ORVXImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QTransform>

QSizeF ORVXImage::imageSize() {
    return {11, 11};
}

QImage ORVXImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVXImage::drawCanvas() {
    // The arm to the top right, from the notch right of the centre to the notch above it; the
    // other three are the same arm turned by quarter turns about the centre.
    QPainterPath arm;
    arm.moveTo(13.97, 11);
    arm.lineTo(21.39, 3.58);
    arm.cubicTo(22.2, 2.77, 22.2, 1.43, 21.39, 0.62);
    arm.cubicTo(20.57, -0.2, 19.24, -0.2, 18.42, 0.62);
    arm.lineTo(11, 8.04);

    ORVBezierPath cross;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QTransform turn = QTransform().translate(11, 11).rotate(-90.0 * quarter).translate(-11, -11);
        const QPainterPath turned = turn.map(arm);
        if (quarter == 0) {
            cross.addPath(turned);
        } else {
            cross.connectPath(turned);
        }
    }
    cross.closeSubpath();
    ORVCanvas::setFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    ORVCanvas::fillPath(cross);
}
