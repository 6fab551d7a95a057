#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

/// The white information mark beside the price on the booking confirmation.
class ORVSmallInfoIcon {
public:
    ORVSmallInfoIcon() = delete;

    /// 10x10 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawInfoicon();
};
