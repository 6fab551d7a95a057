#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The onboarding guide's page arrows: a chevron pointing right, or mirrored to point left.
class ORVSwipeGuideArrow {
public:
    ORVSwipeGuideArrow() = delete;

    /// 9x15 points (pointing right).
    static QSizeF imageSize();
    /// The chevron fitted into `maxSize` in `color`, pointing right when `forward`, else left.
    static QImage imageWithMaxSize(const QSizeF& maxSize, bool forward, const QColor& color);

private:
    static void drawCanvas1();
};
