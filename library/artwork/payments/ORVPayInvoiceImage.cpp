#include "artwork/payments/ORVPayInvoiceImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// A quarter circle of radius 2 as one cubic curve: its control points lie this far along the
// two edges.
constexpr qreal kCornerHandle = 1.1;

} // namespace

QSizeF ORVPayInvoiceImage::imageSize() {
    return {16, 20};
}

QImage ORVPayInvoiceImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas1(); });
}

void ORVPayInvoiceImage::drawCanvas1() {
    const QColor grey(54, 54, 54);

    ORVBezierPath fold;
    fold.moveTo(24, 10);
    fold.lineTo(30, 10);
    fold.lineTo(22, 2);
    fold.lineTo(22, 8);
    fold.curveTo({24, 10}, {22, 9.1}, {22.9, 10});
    fold.closeSubpath();

    // The sheet runs counterclockwise on the screen; its text lines, clockwise, stay empty.
    ORVBezierPath sheet;
    sheet.moveTo(24, 12);
    sheet.curveTo({20, 8}, {21.8, 12}, {20, 10.2});
    sheet.lineTo(20, 0);
    sheet.lineTo(2, 0);
    sheet.curveTo({0, 2}, {2 - kCornerHandle, 0}, {0, 2 - kCornerHandle});
    sheet.lineTo(0, 38);
    sheet.curveTo({2, 40}, {0, 38 + kCornerHandle}, {2 - kCornerHandle, 40});
    sheet.lineTo(30, 40);
    sheet.curveTo({32, 38}, {30 + kCornerHandle, 40}, {32, 38 + kCornerHandle});
    sheet.lineTo(32, 12);
    sheet.closeSubpath();
    for (const QRectF& line : {QRectF(6, 6, 6, 2), QRectF(6, 16, 20, 2), QRectF(6, 20, 20, 2)}) {
        sheet.addPath(
            ORVBezierPath::polygon({line.topLeft(), line.topRight(), line.bottomRight(), line.bottomLeft()}));
    }

    ORVCanvas::setFillColor(grey);
    ORVCanvas::fillPath(fold);
    ORVCanvas::fillPath(sheet);
}
