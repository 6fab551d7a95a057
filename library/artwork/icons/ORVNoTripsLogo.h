#pragma once

#include <QImage>
#include <QSizeF>

/// The picture of an empty trip history: a spiral-bound notepad with five lines of text, in the
/// brand's light text colour.
class ORVNoTripsLogo {
public:
    ORVNoTripsLogo() = delete;

    /// 52x67 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
