#pragma once

#include "kit/ui/text/TextRange.h"

#include <QString>

namespace kit {

class TextView;

/// Asked before a text view begins and ends editing and before each change of its text, and
/// told when editing began and ended, after each change and when the selection moved. Every
/// method is optional: the questions answer yes by default.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView& textView) { (void)textView; }
    virtual bool textViewShouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(TextView& textView) { (void)textView; }
    /// The text in `range` is about to become `replacement` (the return key replaces with a line
    /// break); false keeps the text as it is.
    virtual bool textViewShouldChangeTextInRange(TextView& textView, TextRange range,
                                                 const QString& replacement) {
        (void)textView;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView& textView) { (void)textView; }
    virtual void textViewDidChangeSelection(TextView& textView) { (void)textView; }
};

} // namespace kit
