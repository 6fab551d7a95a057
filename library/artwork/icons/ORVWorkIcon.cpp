/*
 * Draws a briefcase as the outline that remains after the handle's opening and three compartments
 * are cut from the case and handle, in the brand's primary icon colour, through the caching
 * renderer.
 */
#include "artwork/icons/ORVWorkIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVWorkIcon::imageSize() {
    return {18, 18};
}

QImage ORVWorkIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        // The colour is read inside the drawing, so a change of brand or delegate reaches it
        // through the cache key.
        drawIconWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColor));
    });
}

void ORVWorkIcon::drawIconWithFillColor(const QColor& fillColor) {
    // The case with its handle, less the handle's inside and the three compartments: an outline
    // 2 units wide and two straps remain.
    const QPainterPath handle =
        ORVBezierPath::roundedPolygon({{12, 8}, {12, 4}, {24, 4}, {24, 8}}, {0, 2, 2, 0});
    // On the 36x36 canvas the case spans y 8 to 32 with radius 4; the handle sits on top from y 4
    // with radius 2 on its top corners.
    const QPainterPath outside =
        ORVBezierPath::roundedRect(QRectF(QPointF(0, 8), QPointF(36, 32)), 4).united(handle);
    // The opening stops at y 8, the case's top edge, so the 2-unit wall from 8 to 10 runs unbroken
    // under the handle.
    QPainterPath inside = ORVBezierPath::polygon({{14, 6}, {22, 6}, {22, 8}, {14, 8}});
    // The outer compartments round only their outer corners, with radius 2, which is the case's 4
    // less the 2-unit wall.
    inside.addPath(ORVBezierPath::roundedPolygon({{2, 10}, {6, 10}, {6, 30}, {2, 30}}, {2, 0, 0, 2}));
    inside.addPath(ORVBezierPath::polygon({{8, 10}, {28, 10}, {28, 30}, {8, 30}}));
    inside.addPath(ORVBezierPath::roundedPolygon({{30, 10}, {34, 10}, {34, 30}, {30, 30}}, {0, 2, 2, 0}));

    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(ORVBezierPath(outside.subtracted(inside)));
}
