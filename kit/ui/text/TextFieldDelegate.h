#pragma once

#include "kit/ui/text/TextRange.h"

#include <QString>

namespace kit {

class TextField;

/// Asked before a text field begins and ends editing, before each change of its text, before
/// its return key and its clear button act, and told when editing began and ended. Every method
/// is optional: the questions answer yes by default.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidBeginEditing(TextField& textField) { (void)textField; }
    virtual bool textFieldShouldEndEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidEndEditing(TextField& textField) { (void)textField; }
    /// The text in `range` is about to become `replacement` (typing, deleting, pasting, cutting
    /// or clearing); false keeps the text as it is.
    virtual bool textFieldShouldChangeCharactersInRange(TextField& textField, TextRange range,
                                                        const QString& replacement) {
        (void)textField;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual bool textFieldShouldClear(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual bool textFieldShouldReturn(TextField& textField) {
        (void)textField;
        return true;
    }
};

} // namespace kit
