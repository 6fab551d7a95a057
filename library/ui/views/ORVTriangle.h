#pragma once

#include "kit/ui/controls/View.h"

/// A triangle pointing up on a coloured ground, the pointer of a panel under a map: its corners
/// are the bottom-left, the top centre and the bottom-right of the view.
class ORVTriangle : public kit::View {
    Q_OBJECT
    /// Layouts set the triangle's colour by this name; the ground is the background colour.
    Q_PROPERTY(QColor triangleColor READ triangleColor WRITE setTriangleColor)
public:
    using kit::View::View;

    /// Made in code: takes `frame` and both colours.
    void initWithFrame(const QRect& frame, const QColor& triangleColor, const QColor& backgroundColor);

    QColor triangleColor() const { return m_triangleColor; }
    void setTriangleColor(const QColor& color);
    /// Sets both colours and redraws.
    void setTriangleColor(const QColor& triangleColor, const QColor& backgroundColor);

    /// The triangle's corners in `rect`.
    static QPolygonF trianglePoints(const QRectF& rect);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    QColor m_triangleColor;
};
