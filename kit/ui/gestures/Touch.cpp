/*
 * Reads a touch's stored screen positions in a view's own coordinates; a null view leaves them in
 * screen coordinates.
 */
#include "kit/ui/gestures/Touch.h"

namespace kit {

namespace {

QPointF inView(const QPointF& screenLocation, const QWidget* view) {
    return view ? view->mapFromGlobal(screenLocation) : screenLocation;
}

} // namespace

QPointF Touch::locationInView(const QWidget* view) const {
    return inView(m_location, view);
}

QPointF Touch::previousLocationInView(const QWidget* view) const {
    return inView(m_previousLocation, view);
}

} // namespace kit
