#pragma once

#include <QImage>
#include <QSizeF>

/// The invoice page: a sheet with a folded corner and three text lines, in dark grey. It stands
/// for every payment method that is neither held by the card processor nor paid in the car.
class ORVPayInvoiceImage {
public:
    ORVPayInvoiceImage() = delete;

    /// 16x20 points.
    static QSizeF imageSize();
    /// The page at its nominal size.
    static QImage image();

private:
    static void drawCanvas1();
};
