/*
 * Counts quick taps toward the required number. Each press records where it starts, and a move
 * beyond the allowed distance fails the recognizer. Each release either recognizes or starts a
 * deadline by which the next press must arrive. Reset clears the count and any pending deadline.
 */
#include "kit/ui/gestures/TapGestureRecognizer.h"

#include "kit/ui/gestures/Touch.h"

#include <QLineF>

namespace kit {

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
    stopWaiting();
    m_tapStart = touch.screenLocation();
    if (m_taps == 0) {
        m_firstTapLocation = m_tapStart;
    } else if (QLineF(m_tapStart, m_firstTapLocation).length() > kAllowableMovement * 2) {
        setState(State::Failed);
    }
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    if (QLineF(touch.screenLocation(), m_tapStart).length() > kAllowableMovement) {
        setState(State::Failed);
    }
}

void TapGestureRecognizer::touchesEnded(const Touch&) {
    ++m_taps;
    if (m_taps >= m_tapsRequired) {
        setState(Recognized);
        return;
    }
    // The next press cancels this deadline through stopWaiting; if the deadline fires first, the
    // recognizer fails.
    m_nextTapDeadline = Scheduler::shared().after(kMaximumTapInterval, this, [this] {
        m_nextTapDeadline = 0;
        setState(State::Failed);
    });
}

void TapGestureRecognizer::touchesCancelled(const Touch&) {
    setState(State::Failed);
}

void TapGestureRecognizer::reset() {
    stopWaiting();
    m_taps = 0;
}

void TapGestureRecognizer::stopWaiting() {
    if (m_nextTapDeadline != 0) {
        Scheduler::shared().cancel(m_nextTapDeadline);
        m_nextTapDeadline = 0;
    }
}

} // namespace kit
