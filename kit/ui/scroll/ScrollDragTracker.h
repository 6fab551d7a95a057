#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <deque>

class QMouseEvent;
class QWidget;

namespace kit {

/// Turns the mouse events inside one view's subtree into a drag: a press anywhere in the
/// subtree, then, once the pointer has moved `kDragThreshold` points along an axis the view
/// can scroll (and no scroll view nested inside it can scroll that way), the drag begins. From
/// then on the tracker takes the events: the widget that received the press gets a release
/// far outside itself (so a button does not fire and a cell does not select), and the view
/// receives the translation and, on release, the velocity of the pointer.
///
/// It watches the application's events, so a drag may start on any child. The view answers
/// through `Client`.
class ScrollDragTracker : public QObject {
    Q_OBJECT
public:
    static constexpr double kDragThreshold = 10;
    /// Only the pointer's movement within this many seconds before the release counts towards
    /// its velocity.
    static constexpr double kVelocityWindow = 0.1;

    class Client {
    public:
        virtual ~Client() = default;
        /// A press inside the view; true when the press stopped a running motion, in which case
        /// the press is kept from the content.
        virtual bool dragTouchDown() = 0;
        /// Whether the view scrolls along `orientation`.
        virtual bool canDragAlong(Qt::Orientation orientation) const = 0;
        virtual void dragBegan() = 0;
        /// The pointer moved `translation` (window points) since the press.
        virtual void dragMoved(QPointF translation) = 0;
        /// The pointer let go moving at `velocity` (points per second).
        virtual void dragEnded(QPointF velocity) = 0;
        /// The press that stopped a motion ended without a drag.
        virtual void touchUpWithoutDrag() = 0;
    };

    ScrollDragTracker(QWidget& view, Client& client);
    ~ScrollDragTracker() override;

    bool isTracking() const { return m_phase != Phase::Idle; }
    bool isDragging() const { return m_phase == Phase::Dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, Pressed, Caught, Dragging };

    struct Sample {
        double seconds;
        QPointF position;
    };

    bool press(QWidget* receiver, QMouseEvent* event);
    bool move(QMouseEvent* event);
    bool release(QMouseEvent* event);
    bool nestedViewTakes(Qt::Orientation orientation) const;
    void cancelContentTouch();
    void sample(QPointF position);
    QPointF velocity() const;

    QWidget& m_view;
    Client& m_client;
    Phase m_phase = Phase::Idle;
    QPointer<QWidget> m_pressReceiver;
    QPointF m_pressPosition;
    quint64 m_pressTimestamp = 0;
    std::deque<Sample> m_samples;
    bool m_sendingCancel = false;
};

} // namespace kit
