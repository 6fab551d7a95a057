#pragma once

#include "kit/ui/gestures/PanGestureRecognizer.h"

#include <QPointF>

namespace kit {

/// The pan of a scroll view: a pan that begins only along an axis its view can scroll (so a
/// drag across a vertical list inside a horizontal pager leaves the list to the pager, and the
/// pager lets the list have vertical drags), and that takes a touch at once when it lands on
/// content that is still moving (stopping it; the touch then reaches no button or row). Being
/// a gesture recognizer, it takes part in the touch refereeing with every other recognizer:
/// when it begins, the widget that got the press loses it and other pans fail.
///
/// The scroll view answers and is told through `Client`.
class ScrollPanGestureRecognizer : public PanGestureRecognizer {
    Q_OBJECT
public:
    class Client {
    public:
        virtual ~Client() = default;
        /// A finger went down; true when it stopped a running motion.
        virtual bool dragTouchDown() = 0;
        /// Whether the view scrolls along `orientation`.
        virtual bool canDragAlong(Qt::Orientation orientation) const = 0;
        virtual void dragBegan() = 0;
        /// The finger moved `translation` (points) since it went down.
        virtual void dragMoved(QPointF translation) = 0;
        /// The finger let go moving at `velocity` (points per second).
        virtual void dragEnded(QPointF velocity) = 0;
        /// The finger that stopped a motion let go without dragging.
        virtual void touchUpWithoutDrag() = 0;
    };

    explicit ScrollPanGestureRecognizer(Client& client);

    /// A finger is down on the view.
    bool isTouching() const { return m_touching; }
    /// The finger moves the content.
    bool isDragging() const { return m_dragging; }

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    void stateChanged();
    /// The axis of a movement past the threshold that the view scrolls along, if any.
    bool movesAlongScrollableAxis(QPointF translation) const;

    Client& m_client;
    QPointF m_start;
    bool m_touching = false;
    bool m_caught = false;
    bool m_dragging = false;
};

} // namespace kit
