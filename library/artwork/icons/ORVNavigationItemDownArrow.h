#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The down chevron that closes a screen sliding down, in the caller's colour.
class ORVNavigationItemDownArrow {
public:
    ORVNavigationItemDownArrow() = delete;

    /// 20x11 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
};
