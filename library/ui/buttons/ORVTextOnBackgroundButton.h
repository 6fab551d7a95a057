#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "ui/buttons/ORVButton.h"

/// A text button over the brand background: its title in the brand's semibold font at the size
/// it was given, in `readableAgainstBackgroundColor`.
class ORVTextOnBackgroundButton : public ORVButton, public kit::NibAwakable {
    Q_OBJECT
public:
    using ORVButton::ORVButton;

    /// Made in code: takes `frame` and styles itself at the button's default title size.
    void initWithFrame(const QRect& frame);
    /// Styles a button from a layout resource, at the layout's title size.
    void awakeFromNib() override;

    void setupFontAndTextColor();
};
