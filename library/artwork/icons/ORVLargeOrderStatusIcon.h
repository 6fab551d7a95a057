#pragma once

#include <QImage>
#include <QSizeF>

/// The order screen's status picture on a white disc: a bold arrow while the car is on its way
/// or the trip runs, a clock while the order waits.
class ORVLargeOrderStatusIcon {
public:
    ORVLargeOrderStatusIcon() = delete;

    /// 64x64 points.
    static QSizeF imageSize();
    static QImage activeIcon();
    static QImage pendingIcon();

private:
    static void drawActive();
    static void drawPending();
};
