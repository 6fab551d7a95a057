#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An outlined pill: a clear fill, a 2-point border and title in `readableAgainstBackgroundColor`
/// (the border at 50 % opacity, 20 % for the "dunstave" brand). It has no pressed fill.
class ORVGhostButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    static constexpr qreal kBorderWidth = 2;

    void setup() override;
    void setColors() override;

    /// A clear fill with this border colour and title colour; the border width stays.
    void setBorderColor(const QColor& borderColor, const QColor& textColor);
    using ORVActionButton::setBorderColor;
};
