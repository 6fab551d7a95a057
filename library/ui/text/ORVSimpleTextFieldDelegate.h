#pragma once

#include "kit/ui/text/TextFieldDelegate.h"

class ORVSimpleTextField;

/// The text-field delegate of the boxed field, told after every edit as well.
class ORVSimpleTextFieldDelegate : public kit::TextFieldDelegate {
public:
    virtual void textFieldDidChange(ORVSimpleTextField& textField) { (void)textField; }
};
