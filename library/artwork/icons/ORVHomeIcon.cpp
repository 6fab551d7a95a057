/*
 * Renders the home icon in the brand's primary icon colour as two fills in one colour. The ground,
 * walls and door frame are merged into one outline with QPainterPath's boolean operations, and the
 * roof is filled separately. The paths lie in a 36x36 box, twice the 18x18 nominal size.
 */
#include "artwork/icons/ORVHomeIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVHomeIcon::imageSize() {
    return {18, 18};
}

QImage ORVHomeIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        drawIconWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColor));
    });
}

void ORVHomeIcon::drawIconWithFillColor(const QColor& fillColor) {
    // Ground, walls and the door frame, open at the bottom, as one figure.
    QPainterPath house = ORVBezierPath::polygon({{0, 29}, {36, 29}, {36, 31}, {0, 31}});
    house = house.united(ORVBezierPath::polygon({{6, 15.85}, {8, 14.66}, {8, 29}, {6, 29}}));
    house = house.united(ORVBezierPath::polygon({{28, 14.66}, {30, 15.85}, {30, 29}, {28, 29}}));
    // The door frame is a 10x12 rectangle minus a 6x10 one that shares its bottom edge, which
    // leaves a 2-wide arch open at the ground.
    house = house.united(ORVBezierPath::polygon({{13, 17}, {23, 17}, {23, 29}, {13, 29}})
                             .subtracted(ORVBezierPath::polygon({{15, 19}, {21, 19}, {21, 29}, {15, 29}})));
    const ORVBezierPath roof = ORVBezierPath::polygon(
        {{2.63, 14.15}, {18, 5}, {33.37, 14.15}, {32.34, 15.87}, {18, 7.34}, {3.66, 15.87}});

    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(ORVBezierPath(house));
    ORVCanvas::fillPath(roof);
}
