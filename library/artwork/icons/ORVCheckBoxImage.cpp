/*
 * Draws the check box in four states through one routine. Each public method picks checked and
 * highlighted, and checkboxWithSize turns these into three colours read from the brand delegate
 * while the renderer runs the drawing. drawcheckboxWithColor then paints, back to front, the inner
 * background, a border ring and the tick. A part given the clear colour is filled but leaves
 * nothing visible. The paths lie in a 44x44 box, twice the 22x22 nominal size.
 */
#include "artwork/icons/ORVCheckBoxImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/OrvantaLibrary.h"

QSizeF ORVCheckBoxImage::imageSize() {
    return {22, 22};
}

QImage ORVCheckBoxImage::highlightedCheckedCheckboxWithSize(const QSizeF& size) {
    return checkboxWithSize(size, true, true);
}

QImage ORVCheckBoxImage::highlightedUncheckedCheckboxWithSize(const QSizeF& size) {
    return checkboxWithSize(size, false, true);
}

QImage ORVCheckBoxImage::checkedCheckboxWithSize(const QSizeF& size) {
    return checkboxWithSize(size, true, false);
}

QImage ORVCheckBoxImage::uncheckedCheckboxWithSize(const QSizeF& size) {
    return checkboxWithSize(size, false, false);
}

QImage ORVCheckBoxImage::checkboxWithSize(const QSizeF& size, bool checked, bool highlighted) {
    return ORVVectorImageRenderer::image(
        size, imageSize(),
        [&] {
            const OrvantaLibraryDelegate* brand = OrvantaLibrary::library().libraryDelegate();
            // Without a delegate the colour is invalid. ORVCanvas then sets nothing, so such a
            // part takes whichever fill colour was set before it.
            const QColor color = brand != nullptr ? brand->readableAgainstBackgroundColor() : QColor();
            // A part in the clear colour is an ordinary fill and leaves the image clear there.
            drawcheckboxWithColor(
                checked ? color : QColor(Qt::transparent),
                highlighted ? ORVCanvas::colorWithAlpha(color, 0.3) : QColor(Qt::transparent), color);
        },
        size, checked, highlighted);
}

void ORVCheckBoxImage::drawcheckboxWithColor(const QColor& color, const QColor& backgroundColor,
                                             const QColor& borderColor) {
    // The background's edge runs from 3.4 to 40.5, slightly past the border's inner edge at 4 and
    // 40. The border is painted after it, so the border covers that edge.
    ORVBezierPath background;
    background.moveTo(40.4, 38.4);
    background.curveTo({38.3, 40.5}, {40.4, 39.5}, {39.5, 40.5});
    background.lineTo(5.5, 40.5);
    background.curveTo({3.4, 38.4}, {4.4, 40.5}, {3.4, 39.6});
    background.lineTo(3.4, 5.6);
    background.curveTo({5.5, 3.5}, {3.4, 4.5}, {4.3, 3.5});
    background.lineTo(38.4, 3.5);
    background.curveTo({40.5, 5.6}, {39.5, 3.5}, {40.5, 4.4});
    background.lineTo(40.5, 38.4);
    background.lineTo(40.4, 38.4);
    background.closeSubpath();
    ORVCanvas::setFillColor(backgroundColor);
    ORVCanvas::fillPath(background);

    ORVBezierPath border = ORVBezierPath::roundedRect({0, 0, 44, 44}, 6);
    // The inner rectangle runs the other way round, so under the non-zero rule its area cancels
    // and only a ring 4 wide remains.
    border.addPath(ORVBezierPath::roundedRect({4, 4, 36, 36}, 2).toReversed());
    ORVCanvas::setFillColor(borderColor);
    ORVCanvas::fillPath(border);

    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(ORVBezierPath::polygon({{30.9, 13.2},
                                                {18.9, 25.2},
                                                {12.9, 19.2},
                                                {9.9, 22.2},
                                                {15.9, 28.2},
                                                {18.9, 31.2},
                                                {21.9, 28.2},
                                                {33.9, 16.2}}));
}
