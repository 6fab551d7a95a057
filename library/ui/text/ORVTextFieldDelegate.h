#pragma once

#include "kit/ui/text/TextFieldDelegate.h"

class ORVTextField;

/// The text-field delegate of the library's fields, told after every edit as well.
class ORVTextFieldDelegate : public kit::TextFieldDelegate {
public:
    /// The passenger changed the field's text (typing, deleting, pasting, clearing).
    virtual void textFieldDidChange(ORVTextField& textField) { (void)textField; }
};
