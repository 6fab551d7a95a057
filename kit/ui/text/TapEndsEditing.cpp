/*
 * A tap recognizer attached to a container that ends editing within that view when a tap is
 * recognized. touchesBegan fails the gesture at once unless a widget inside the view is editing
 * and the touch is outside every text input.
 */
#include "kit/ui/text/TapEndsEditing.h"

#include "kit/ui/gestures/Touch.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/TextInput.h"

#include <QWidget>

namespace kit {

namespace {

/// Whether `widget` is a text input or lies inside one, up to `top`.
bool isWithinTextInput(const QWidget* widget, const QWidget* top) {
    for (; widget; widget = widget->parentWidget()) {
        if (dynamic_cast<const TextInput*>(widget)) {
            return true;
        }
        if (widget == top) {
            // Stopping at the recognizer's view keeps a text input that contains the whole view
            // from counting.
            break;
        }
    }
    return false;
}

} // namespace

TapEndsEditing::TapEndsEditing() {
    // Touches also go on to the views under them.
    setCancelsTouchesInView(false);
    addTarget(this, [](GestureRecognizer& recognizer) {
        if (recognizer.state() == Recognized && recognizer.view()) {
            FirstResponder::endEditing(recognizer.view(), true);
        }
    });
}

TapEndsEditing* TapEndsEditing::install(QWidget* view) {
    auto* recognizer = new TapEndsEditing;
    GestureRecognizer::addGestureRecognizer(view, recognizer);
    return recognizer;
}

bool TapEndsEditing::canPreventGestureRecognizer(const GestureRecognizer&) const {
    return false;
}

bool TapEndsEditing::canBePreventedByGestureRecognizer(const GestureRecognizer&) const {
    return false;
}

void TapEndsEditing::touchesBegan(const Touch& touch) {
    const QWidget* editing = FirstResponder::shared().currentWidget();
    // Failing at the first touch leaves the touch alone when there is nothing to end or when the
    // tap lands on an input.
    if (!view() || !editing || !view()->isAncestorOf(editing) || isWithinTextInput(touch.view(), view())) {
        setState(State::Failed);
        return;
    }
    TapGestureRecognizer::touchesBegan(touch);
}

} // namespace kit
