/*
 * A recognizer that hands each touch phase to an optional callback and never changes its own state
 * in these methods. It leaves touches to the views and opts out of preventing and being prevented,
 * so requestStart's rivalry checks pass it by.
 */
#include "kit/ui/gestures/TouchObservingGestureRecognizer.h"

namespace kit {

TouchObservingGestureRecognizer::TouchObservingGestureRecognizer() {
    setCancelsTouchesInView(false);
}

bool TouchObservingGestureRecognizer::canPreventGestureRecognizer(const GestureRecognizer&) const {
    return false;
}

bool TouchObservingGestureRecognizer::canBePreventedByGestureRecognizer(const GestureRecognizer&) const {
    return false;
}

void TouchObservingGestureRecognizer::touchesBegan(const Touch& touch) {
    call(m_began, touch);
}

void TouchObservingGestureRecognizer::touchesMoved(const Touch& touch) {
    call(m_moved, touch);
}

void TouchObservingGestureRecognizer::touchesEnded(const Touch& touch) {
    call(m_ended, touch);
}

void TouchObservingGestureRecognizer::touchesCancelled(const Touch& touch) {
    call(m_cancelled, touch);
}

// A missing callback is skipped, so any phase can go unobserved.
void TouchObservingGestureRecognizer::call(const Callback& callback, const Touch& touch) {
    if (callback) {
        callback(touch);
    }
}

} // namespace kit
