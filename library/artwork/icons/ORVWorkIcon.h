#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// A briefcase in line art, the work suggestion of the favourite editor, in the brand's icon colour.
class ORVWorkIcon {
public:
    ORVWorkIcon() = delete;

    /// 18x18 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawIconWithFillColor(const QColor& fillColor);
};
