#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

/// Touches delivered through the window, as a finger's would be: the window finds the widget
/// under the point, so overlays, transparent and disabled widgets are honoured.
namespace touchscreen {

inline void press(QWidget& window, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
}

inline void move(QWidget& window, QPoint point) {
    QTest::mouseMove(window.windowHandle(), point);
}

inline void release(QWidget& window, QPoint point) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
}

inline void tap(QWidget& window, QPoint point) {
    press(window, point);
    release(window, point);
}

/// The middle of `widget` in the coordinates of its window.
inline QPoint centreOf(const QWidget& widget) {
    return widget.mapTo(widget.window(), widget.rect().center());
}

} // namespace touchscreen
