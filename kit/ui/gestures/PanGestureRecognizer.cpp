/*
 * Tracks a pan by its first and latest touch points, both in screen coordinates, and feeds each
 * point to a velocity tracker. Translation and velocity are converted to a view's coordinates only
 * when asked.
 */
#include "kit/ui/gestures/PanGestureRecognizer.h"

#include "kit/ui/gestures/Touch.h"

#include <QLineF>
#include <QWidget>

namespace kit {

namespace {

/// A screen-space vector in `view`'s coordinates.
QPointF vectorInView(const QPointF& vector, const QWidget* view) {
    if (!view) {
        return vector;
    }
    // Mapping both ends and subtracting removes the view's position, leaving only the vector.
    return view->mapFromGlobal(vector) - view->mapFromGlobal(QPointF(0, 0));
}

} // namespace

QPointF PanGestureRecognizer::translationInView(const QWidget* view) const {
    return vectorInView(m_current - m_start, view);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const QWidget* view) {
    const QPointF inScreen =
        view ? view->mapToGlobal(translation) - view->mapToGlobal(QPointF(0, 0)) : translation;
    // Moves the start so that the translation now equals the one given. Passing (0,0) makes later
    // moves count from the current point.
    m_start = m_current - inScreen;
}

QPointF PanGestureRecognizer::velocityInView(const QWidget* view) const {
    return vectorInView(m_velocity.velocity(), view);
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
    m_start = touch.screenLocation();
    m_current = m_start;
    m_velocity.clear();
    addSample(touch);
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    addSample(touch);
    if (state() == State::Possible) {
        // The start stays put, so the translation at Began already includes the distance moved to
        // pass the hysteresis.
        if (QLineF(m_start, m_current).length() >= kHysteresis) {
            setState(State::Began);
        }
        return;
    }
    setState(State::Changed);
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
    addSample(touch);
    // A touch that ends before the pan began makes it fail.
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

void PanGestureRecognizer::touchesCancelled(const Touch&) {
    setState(state() == State::Possible ? State::Failed : State::Cancelled);
}

void PanGestureRecognizer::reset() {
    m_velocity.clear();
}

void PanGestureRecognizer::addSample(const Touch& touch) {
    m_current = touch.screenLocation();
    m_velocity.addSample(touch.timestamp(), m_current);
}

} // namespace kit
