#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

/// The cross that removes the via address on the booking screen, in the brand's dark text colour.
class ORVXImage {
public:
    ORVXImage() = delete;

    /// 11x11 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
