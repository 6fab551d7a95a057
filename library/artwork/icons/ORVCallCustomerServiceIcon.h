#pragma once

#include <QImage>
#include <QSizeF>

/// The order screen's call button: a telephone handset in a faint ring, in the colour readable
/// on the brand background.
class ORVCallCustomerServiceIcon {
public:
    ORVCallCustomerServiceIcon() = delete;

    /// 24x24 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawPhone();
};
