#pragma once

#include "kit/ui/gestures/TapGestureRecognizer.h"

namespace kit {

/// Ends the editing of the input inside a view at a tap anywhere else in that view: a form's
/// keyboard closes at a tap beside its fields. It only watches: the tap still reaches what lies
/// under it (a button still clicks), and it neither prevents other gestures nor is prevented by
/// them. A tap on a text input, or while no input inside the view edits, is not its tap.
class TapEndsEditing : public TapGestureRecognizer {
    Q_OBJECT
public:
    /// Attaches a new one to `view`, which owns it.
    static TapEndsEditing* install(QWidget* view);

    bool canPreventGestureRecognizer(const GestureRecognizer& other) const override;
    bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const override;

protected:
    void touchesBegan(const Touch& touch) override;

private:
    TapEndsEditing();
};

} // namespace kit
