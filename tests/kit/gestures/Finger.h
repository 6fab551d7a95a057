#pragma once

#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testsupport {

/// One finger on a window, as the window system delivers a mouse: the press goes to the
/// deepest widget under the point, every move and the release to that same widget.
class Finger {
public:
    /// Puts the finger down at `point` of `view`.
    void press(QWidget* view, QPoint point) {
        QWidget* top = view->window();
        const QPoint inTop = view->mapTo(top, point);
        QWidget* deepest = top->childAt(inTop);
        m_target = deepest ? deepest : top;
        m_location = view->mapToGlobal(point);
        QTest::mousePress(m_target, Qt::LeftButton, {}, m_target->mapFromGlobal(m_location));
    }
    /// Moves the finger by (dx, dy) points.
    void moveBy(int dx, int dy) {
        m_location += QPoint(dx, dy);
        if (m_target) {
            QTest::mouseMove(m_target, m_target->mapFromGlobal(m_location));
        }
    }
    void release() {
        if (m_target) {
            QTest::mouseRelease(m_target, Qt::LeftButton, {}, m_target->mapFromGlobal(m_location));
        }
    }
    void tap(QWidget* view, QPoint point) {
        press(view, point);
        release();
    }
    /// Presses at `point`, drags by (dx, dy) in `steps` equal moves and lifts the finger.
    void drag(QWidget* view, QPoint point, int dx, int dy, int steps = 4) {
        press(view, point);
        for (int step = 1; step <= steps; ++step) {
            moveBy(dx / steps, dy / steps);
        }
        release();
    }

    QWidget* target() const { return m_target; }

private:
    QPointer<QWidget> m_target;
    QPoint m_location;
};

} // namespace testsupport
