#pragma once

#include <QImage>
#include <QSizeF>

/// The action icons of the booking details, in the brand's light text colour, each at its own
/// fixed size: an envelope, arrows left and right in a ring, and a speech bubble holding "1-5".
class ORVReceiptMenuItems {
public:
    ORVReceiptMenuItems() = delete;

    /// 18x13 points.
    static QImage mailImage();
    /// 18x18 points.
    static QImage leftArrowImage();
    /// 18x18 points.
    static QImage rightArrowImage();
    /// 18x16 points.
    static QImage ratingImage();

private:
    static void drawEmail();
    static void drawLeftArrow();
    static void drawRightArrow();
    static void drawRating();
};
