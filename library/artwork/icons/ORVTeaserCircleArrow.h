#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// A right-pointing chevron in a thin circle, in the caller's colour.
class ORVTeaserCircleArrow {
public:
    ORVTeaserCircleArrow() = delete;

    /// 20x20 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
};
