#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

/// A chevron that points down, up, right or left: the expand and collapse marks of cells and
/// the thin disclosure arrow.
class ORVArrow {
public:
    ORVArrow() = delete;

    /// 12x7 points (pointing down).
    static QSizeF imageSize();
    /// Pointing down, in the brand's readable-against-background colour.
    static QImage expandArrow();
    /// Pointing down, in `color`.
    static QImage expandArrowColor(const QColor& color);
    /// Pointing up, in the brand's dark text colour.
    static QImage collapseArrow();
    /// Pointing right (7x12 points), in the brand's light text colour.
    static QImage thinRightArrow();
    /// The chevron fitted into `maxSize` and turned by `direction`: "down", "up" or "right"
    /// (exactly, case-sensitively); any other direction, or none, points left. Right and left
    /// swap the fitted width and height.
    static QImage imageWithMaxSize(const QSizeF& maxSize, const QString& direction, const QColor& color);

private:
    static void drawArrow();
};
