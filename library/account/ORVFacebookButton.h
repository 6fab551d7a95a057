#pragma once

#include "ui/buttons/ORVActionButton.h"

/// The Facebook button: the provider's blue, a white bold 13-point title and the white logo.
class ORVFacebookButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;
    static constexpr qreal kTitlePointSize = 13;
    static inline const QColor kFillColor = QColor(76, 103, 158);
    void setup() override;
    void setColors() override;
};
