#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The navigation arrow of the picker map's my-position button, in the caller's colour; around it the image
/// is clear.
class ORVMapMyPositionButton {
public:
    ORVMapMyPositionButton() = delete;

    /// 54x54 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);

private:
    static void drawCanvasWithColor(const QColor& color);
};
