#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The back arrow of navigation bars, in the caller's colour.
class ORVNavigationItemBack {
public:
    ORVNavigationItemBack() = delete;

    /// 20x16 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);
    /// The same arrow 7 points further right on a 27x16-point image, for the bars' back button.
    static QImage imageWithInsetAndColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
    static void drawCanvasWithLeftInsetAndColor(const QColor& color);
};
