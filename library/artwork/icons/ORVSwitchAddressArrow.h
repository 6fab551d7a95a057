#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

/// The booking screen's swap button: an arrow up on the left and the same arrow turned down on the right, in
/// the brand's dark text colour.
class ORVSwitchAddressArrow {
public:
    ORVSwitchAddressArrow() = delete;

    /// 14x20 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
