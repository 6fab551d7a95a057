#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TouchHandler.h"

/// A view on which no gesture begins: a tap or pan recognizer of a view around it (a scroll
/// view's pan, say) does not start with a touch that starts here. Its touches otherwise go on as
/// usual.
class ORVIgnoreGestureView : public kit::View, public kit::TouchHandler {
    Q_OBJECT
public:
    using kit::View::View;

    /// Always false.
    bool gestureRecognizerShouldBegin(kit::GestureRecognizer& recognizer) override;
    /// False: the view only refuses gestures, its touches go on to the views around it.
    bool handlesTouches() const override;
};
