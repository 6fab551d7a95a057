#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

/// The padlock of custom fields the passenger cannot change, in the brand's light text colour.
class ORVLockImage {
public:
    ORVLockImage() = delete;

    /// 12x15 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawLockWithFillColor(const QColor& fillColor);
};
