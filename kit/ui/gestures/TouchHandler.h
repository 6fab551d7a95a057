#pragma once

namespace kit {

class GestureRecognizer;
class Touch;

/// A view that takes touches itself, beside or in place of Qt's mouse events: add it as a
/// second base to any widget class. A touch that starts in the view, or in a child that does
/// not take the press itself, comes to the first such view on the way up as began, moved,
/// ended and cancelled; its mouse events then stop there. A touch is cancelled when a gesture
/// recognizer takes it over or the view it started in goes away.
class TouchHandler {
public:
    TouchHandler();
    virtual ~TouchHandler() = default;

    virtual void touchesBegan(const Touch& touch) { (void)touch; }
    virtual void touchesMoved(const Touch& touch) { (void)touch; }
    virtual void touchesEnded(const Touch& touch) { (void)touch; }
    virtual void touchesCancelled(const Touch& touch) { (void)touch; }

    /// Whether touches stop at this view (the default) or go on to the views around it as plain
    /// mouse events do; a view that only wants `gestureRecognizerShouldBegin` answers false.
    virtual bool handlesTouches() const { return true; }

    /// Asked before a recognizer of this view or of a view around it begins with a touch that
    /// started in this view (or a child); false keeps the recognizer from beginning.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
};

} // namespace kit
