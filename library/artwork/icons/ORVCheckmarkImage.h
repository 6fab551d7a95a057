#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The check mark of selected list rows.
class ORVCheckmarkImage {
public:
    ORVCheckmarkImage() = delete;

    /// 11x8 points.
    static QSizeF imageSize();
    /// The check mark in the clear colour: an image of the nominal size without a visible pixel.
    static QImage emptyImage();
    /// The check mark in the brand's dark text colour.
    static QImage image();
    static QImage imageWithMaxSize(const QSizeF& maxSize, const QColor& color);

private:
    static void drawCheckbox();
};
