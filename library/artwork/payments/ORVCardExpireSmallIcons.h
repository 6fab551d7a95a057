#pragma once

#include <QImage>
#include <QSizeF>

/// The badges of the booking confirmation's payment row, on a disc in the brand's badge colour:
/// a clock (the card expires soon) and a warning sign (the card cannot be used).
class ORVCardExpireSmallIcons {
public:
    ORVCardExpireSmallIcons() = delete;

    /// 16x16 points.
    static QSizeF imageSize();
    static QImage expireIcon();
    static QImage errorIcon();

private:
    static void drawCardExpire();
    static void drawCardError();
};
