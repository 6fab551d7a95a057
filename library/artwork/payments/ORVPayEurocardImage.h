#pragma once

#include <QImage>
#include <QSizeF>

/// The Eurocard wordmark: the word EUROCARD in heavy capitals, dark grey. It stands for a card of
/// that brand held by the card processor.
class ORVPayEurocardImage {
public:
    ORVPayEurocardImage() = delete;

    /// 40x4 points.
    static QSizeF imageSize();
    /// The wordmark at its nominal size.
    static QImage image();

private:
    static void drawCanvas();
};
