#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The plus sign of navigation bars, in the caller's colour.
class ORVNavigationItemPlus {
public:
    ORVNavigationItemPlus() = delete;

    /// 16x16 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
};
