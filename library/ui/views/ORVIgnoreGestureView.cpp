/*
 * Both answers are fixed at false, whatever the recognizer or touch.
 */
#include "ui/views/ORVIgnoreGestureView.h"

bool ORVIgnoreGestureView::gestureRecognizerShouldBegin(kit::GestureRecognizer&) {
    return false;
}

bool ORVIgnoreGestureView::handlesTouches() const {
    return false;
}
