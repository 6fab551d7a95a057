#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// A check box for the brand background in four states, checked or not and highlighted or not,
/// in the colour readable on the brand background.
class ORVCheckBoxImage {
public:
    ORVCheckBoxImage() = delete;

    /// 22x22 points.
    static QSizeF imageSize();
    static QImage highlightedCheckedCheckboxWithSize(const QSizeF& size);
    static QImage highlightedUncheckedCheckboxWithSize(const QSizeF& size);
    static QImage checkedCheckboxWithSize(const QSizeF& size);
    static QImage uncheckedCheckboxWithSize(const QSizeF& size);

private:
    static QImage checkboxWithSize(const QSizeF& size, bool checked, bool highlighted);
    static void drawcheckboxWithColor(const QColor& color, const QColor& backgroundColor,
                                      const QColor& borderColor);
};
