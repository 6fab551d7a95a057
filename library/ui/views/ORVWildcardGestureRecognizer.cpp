/*
 * Hands each touch phase to its callback when one is set, and never recognizes or blocks any
 * gesture.
 */
#include "ui/views/ORVWildcardGestureRecognizer.h"

ORVWildcardGestureRecognizer::ORVWildcardGestureRecognizer() {
    // Touches keep reaching the view even though this recognizer also sees them.
    setCancelsTouchesInView(false);
}

bool ORVWildcardGestureRecognizer::canPreventGestureRecognizer(const kit::GestureRecognizer&) const {
    return false;
}

bool ORVWildcardGestureRecognizer::canBePreventedByGestureRecognizer(const kit::GestureRecognizer&) const {
    return false;
}

void ORVWildcardGestureRecognizer::touchesBegan(const kit::Touch& touch) {
    call(m_touchesBegan, touch);
}

void ORVWildcardGestureRecognizer::touchesMoved(const kit::Touch& touch) {
    call(m_touchesMoved, touch);
}

void ORVWildcardGestureRecognizer::touchesEnded(const kit::Touch& touch) {
    call(m_touchesEnded, touch);
}

void ORVWildcardGestureRecognizer::touchesCancelled(const kit::Touch& touch) {
    call(m_touchesCancelled, touch);
}

// There is no state to clear, so a reset has nothing to do.
void ORVWildcardGestureRecognizer::reset() {}

// An unset callback turns that phase into a no-op rather than a call on an empty function.
void ORVWildcardGestureRecognizer::call(const TouchesCallback& callback, const kit::Touch& touch) {
    if (callback) {
        callback(touch);
    }
}
