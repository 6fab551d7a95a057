#include "artwork/payments/ORVPaymentWarningCircle.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/OrvantaLibrary.h"

QSizeF ORVPaymentWarningCircle::imageSize() {
    return {35, 35};
}

QImage ORVPaymentWarningCircle::imageWithBackgroundColor(const QColor& backgroundColor) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawErrorCanvasWithBackgroundColor(backgroundColor); },
        backgroundColor);
}

void ORVPaymentWarningCircle::drawErrorCanvasWithBackgroundColor(const QColor& backgroundColor) {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::library().libraryDelegate();
    const QColor errorColor = brand != nullptr ? brand->alertHeaderBackgroundColorError() : QColor();

    // The clear colour is an ordinary fill: on a clear disc the rim and the sign still show.
    ORVCanvas::setFillColor(backgroundColor);
    ORVCanvas::fillPath(ORVBezierPath::oval({0.5, 0.5, 69, 69}));

    ORVCanvas::setFillColor(errorColor);
    ORVCanvas::fillPath(ORVBezierPath::ring({35, 35}, 35, 33));

    ORVBezierPath sign;
    sign.moveTo(52.08, 43.44);
    sign.lineTo(38.58, 20.24);
    sign.curveTo({31.27, 20.24}, {36.58, 16.84}, {33.28, 16.84});
    sign.lineTo(17.88, 43.44);
    sign.curveTo({21.48, 49.64}, {15.88, 46.84}, {17.48, 49.64});
    sign.lineTo(48.48, 49.64);
    sign.curveTo({52.08, 43.44}, {52.47, 49.64}, {54.08, 46.84});
    sign.closeSubpath();
    // The sign runs counterclockwise on the screen; its exclamation mark, a dot and a bar with
    // round ends, runs clockwise and is cut out.
    sign.addPath(ORVBezierPath::circle({34.98, 43.64}, 2));
    sign.addPath(ORVBezierPath::roundedRect({32.98, 25.64, 4, 14}, 2));
    ORVCanvas::fillPath(sign);
}
