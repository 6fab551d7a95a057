#pragma once

#include "kit/ui/text/TextInputTraits.h"

class QWidget;

namespace kit {

/// A widget that edits text and, while it does, is the first responder and carries the
/// keyboard. `FirstResponder` moves that role between inputs and calls the editing steps in
/// order (the input that ends is asked, then told, then the new one is told); the inputs
/// themselves ask their delegates whether they may begin.
class TextInput {
public:
    virtual ~TextInput() = default;

    virtual QWidget* inputWidget() = 0;
    virtual TextInputTraits inputTraits() const = 0;

    /// Whether the delegate lets editing end.
    virtual bool textInputShouldEndEditing() = 0;
    /// The input is first responder now: it takes the keyboard focus and tells its delegate.
    virtual void textInputDidBeginEditing() = 0;
    /// The input is no longer first responder: it gives up the focus and tells its delegate.
    virtual void textInputDidEndEditing() = 0;
};

} // namespace kit
