#pragma once

#include "kit/ui/text/TextView.h"

/// A text view that shows its text only: it never becomes first responder, so its text can be
/// neither edited nor selected.
class ORVTextViewWithoutSelection : public kit::TextView {
    Q_OBJECT
public:
    explicit ORVTextViewWithoutSelection(QWidget* parent = nullptr);

    bool canBecomeFirstResponder() const override { return false; }
};
