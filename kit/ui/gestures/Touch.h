#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace kit {

/// One finger on the screen, made from the mouse: it starts with a press of the left button,
/// moves with the pressed mouse and ends with the release. Positions are kept in screen
/// coordinates and read in any view's own points.
class Touch {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase() const { return m_phase; }
    /// The view the touch started in (the deepest widget under the press), or null once it died.
    QWidget* view() const { return m_view; }
    /// Where the finger is now, in `view`'s own points (screen coordinates for null).
    QPointF locationInView(const QWidget* view) const;
    /// Where the finger was at the event before, in `view`'s own points.
    QPointF previousLocationInView(const QWidget* view) const;
    /// 1 for a single tap, 2 when this touch started soon after and near the end of a tap, ...
    int tapCount() const { return m_tapCount; }
    /// Seconds on the kit clock when the touch last changed.
    double timestamp() const { return m_timestamp; }
    QPointF screenLocation() const { return m_location; }

private:
    friend class TouchDispatcher;

    Phase m_phase = Phase::Began;
    QPointer<QWidget> m_view;
    QPointF m_location;
    QPointF m_previousLocation;
    int m_tapCount = 1;
    double m_timestamp = 0;
};

} // namespace kit
