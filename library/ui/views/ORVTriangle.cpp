/*
 * Draws an up-pointing triangle over the view's background colour; the triangle colour comes from
 * initWithFrame, either setter, or a layout through the property.
 */
#include "ui/views/ORVTriangle.h"

#include <QPainter>
#include <QPainterPath>

void ORVTriangle::initWithFrame(const QRect& frame, const QColor& triangleColor,
                                const QColor& backgroundColor) {
    setGeometry(frame);
    m_triangleColor = triangleColor;
    setBackgroundColor(backgroundColor);
}

void ORVTriangle::setTriangleColor(const QColor& color) {
    m_triangleColor = color;
    update();
}

void ORVTriangle::setTriangleColor(const QColor& triangleColor, const QColor& backgroundColor) {
    m_triangleColor = triangleColor;
    setBackgroundColor(backgroundColor);
    update();
}

QPolygonF ORVTriangle::trianglePoints(const QRectF& rect) {
    // Example: the rect (0, 0, 20 × 10) gives the corners (0, 10), (10, 0) and (20, 10).
    return QPolygonF({rect.bottomLeft(), QPointF(rect.center().x(), rect.top()), rect.bottomRight()});
}

void ORVTriangle::drawContent(QPainter& painter, const QRectF& bounds) {
    // A default, invalid colour draws nothing, so a view whose colour was never set shows only its
    // background.
    if (!m_triangleColor.isValid()) {
        return;
    }
    QPainterPath triangle;
    triangle.addPolygon(trianglePoints(bounds));
    triangle.closeSubpath();
    painter.fillPath(triangle, m_triangleColor);
}
