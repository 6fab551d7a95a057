#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The close cross of navigation bars and close buttons, in the caller's colour.
class ORVNavigationItemClose {
public:
    ORVNavigationItemClose() = delete;

    /// 16x16 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
};
