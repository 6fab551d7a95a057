#pragma once

#include <QImage>
#include <QSizeF>

/// A telephone handset in a thin circle, in fixed greys, for a call button over a map.
class ORVMapCallIcon {
public:
    ORVMapCallIcon() = delete;

    /// 36x36 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawPhone();
};
