#pragma once

#include <QImage>
#include <QSizeF>

/// The small status icons of trip-history rows, each a ring and a glyph in one colour: an
/// arrow (on its way), a check mark (completed), clock hands (waiting) and an exclamation mark
/// (not carried out).
class ORVSmallOrderStatusIcon {
public:
    ORVSmallOrderStatusIcon() = delete;

    /// 16x16 points.
    static QSizeF imageSize();
    static QImage activeIcon();
    static QImage completedIcon();
    static QImage pendingIcon();
    static QImage errorIcon();

private:
    static void drawActive();
    static void drawCompleted();
    static void drawPending();
    static void drawError();
};
