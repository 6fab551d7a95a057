#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The warning disc of a payment method in error: a disc in the row's colour with a rim and a
/// warning sign in the error colour; the sign's exclamation mark shows the disc through.
class ORVPaymentWarningCircle {
public:
    ORVPaymentWarningCircle() = delete;

    /// 35x35 points.
    static QSizeF imageSize();
    static QImage imageWithBackgroundColor(const QColor& backgroundColor);

private:
    static void drawErrorCanvasWithBackgroundColor(const QColor& backgroundColor);
};
