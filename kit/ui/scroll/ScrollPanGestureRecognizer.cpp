/*
 * Extends the pan recognizer with two rules. A touch that stops a running motion begins the
 * gesture at once. A still-undecided touch that moves kHysteresis points mostly along an axis the
 * client cannot drag fails instead of panning. stateChanged, registered as a target at
 * construction, turns the recognizer's states into client calls: dragBegan once per drag,
 * dragMoved with the translation since the touch, then dragEnded or touchUpWithoutDrag.
 */
#include "kit/ui/scroll/ScrollPanGestureRecognizer.h"

#include "kit/ui/gestures/Touch.h"

#include <QLineF>
#include <cmath>

namespace kit {

ScrollPanGestureRecognizer::ScrollPanGestureRecognizer(Client& client) : m_client(client) {
    addTarget(nullptr, [this](GestureRecognizer&) { stateChanged(); });
}

bool ScrollPanGestureRecognizer::movesAlongScrollableAxis(QPointF translation) const {
    const double across = std::abs(translation.x());
    const double along = std::abs(translation.y());
    // The larger component picks the axis, with a tie counting as vertical: a translation of (12,
    // 5) asks about horizontal.
    return m_client.canDragAlong(across > along ? Qt::Horizontal : Qt::Vertical);
}

void ScrollPanGestureRecognizer::touchesBegan(const Touch& touch) {
    PanGestureRecognizer::touchesBegan(touch);
    m_start = touch.screenLocation();
    m_touching = true;
    m_dragging = false;
    // Beginning on the press itself lets this recognizer take the touch before the content can act
    // on it.
    m_caught = m_client.dragTouchDown();
    if (m_caught) {
        setState(State::Began);
    }
}

void ScrollPanGestureRecognizer::touchesMoved(const Touch& touch) {
    const QPointF translation = touch.screenLocation() - m_start;
    // Once an undecided touch has moved far enough, a movement across the scrollable axes fails
    // the gesture and is not passed to the base pan.
    if (state() == State::Possible && QLineF(QPointF(), translation).length() >= kHysteresis &&
        !movesAlongScrollableAxis(translation)) {
        setState(State::Failed);
        return;
    }
    PanGestureRecognizer::touchesMoved(touch);
}

void ScrollPanGestureRecognizer::touchesEnded(const Touch& touch) {
    m_touching = false;
    PanGestureRecognizer::touchesEnded(touch);
}

void ScrollPanGestureRecognizer::touchesCancelled(const Touch& touch) {
    m_touching = false;
    PanGestureRecognizer::touchesCancelled(touch);
}

void ScrollPanGestureRecognizer::reset() {
    PanGestureRecognizer::reset();
    m_touching = false;
    m_caught = false;
    m_dragging = false;
}

void ScrollPanGestureRecognizer::stateChanged() {
    switch (state()) {
    case State::Began:
    case State::Changed: {
        const QPointF translation = translationInView(nullptr);
        if (!m_dragging) {
            // A caught touch drags only once it has moved far enough along a scrollable axis.
            const bool ready = !m_caught || (QLineF(QPointF(), translation).length() >= kHysteresis &&
                                             movesAlongScrollableAxis(translation));
            if (!ready) {
                return;
            }
            // The flag makes dragBegan fire once per drag; every later state only reports
            // dragMoved.
            m_dragging = true;
            m_client.dragBegan();
        }
        m_client.dragMoved(translation);
        return;
    }
    case State::Ended:
    case State::Cancelled: {
        const bool dragged = m_dragging;
        m_dragging = false;
        m_touching = false;
        if (dragged) {
            // A cancelled drag ends with zero velocity, so the view settles without a flick.
            m_client.dragEnded(state() == State::Ended ? velocityInView(nullptr) : QPointF());
        } else if (m_caught) {
            m_client.touchUpWithoutDrag();
        }
        return;
    }
    case State::Possible:
    case State::Failed:
        return;
    }
}

} // namespace kit
