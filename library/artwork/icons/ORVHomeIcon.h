#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// A house in line art, the home suggestion of the favourite editor, in the brand's icon colour.
class ORVHomeIcon {
public:
    ORVHomeIcon() = delete;

    /// 18x18 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawIconWithFillColor(const QColor& fillColor);
};
