#pragma once

#include "support/TestSupport.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

/// A finger on the window: events go through the window, which finds the widget under the
/// point and keeps a pressed widget's events with it, as a touch screen would. Moves advance
/// virtual time, so drags have a speed.
namespace finger {

inline void press(QWidget& window, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
}

inline void moveTo(QWidget& window, QPoint point) {
    QTest::mouseMove(window.windowHandle(), point);
}

inline void release(QWidget& window, QPoint point) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
}

inline void tap(QWidget& window, QPoint point) {
    press(window, point);
    release(window, point);
}

/// Presses at `from`, moves to `to` in `steps` even steps over `seconds` of virtual time and,
/// unless `lift` is false, lets go there.
inline void drag(QWidget& window, QPoint from, QPoint to, double seconds, int steps = 10, bool lift = true) {
    press(window, from);
    for (int step = 1; step <= steps; ++step) {
        testsupport::advance(seconds / steps);
        moveTo(window, from + (to - from) * step / steps);
    }
    if (lift) {
        release(window, to);
    }
}

/// The middle of `widget` in the coordinates of its window.
inline QPoint centreOf(const QWidget& widget) {
    return widget.mapTo(widget.window(), widget.rect().center());
}

} // namespace finger
