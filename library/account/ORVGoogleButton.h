#pragma once

#include "ui/buttons/ORVActionButton.h"

/// The Google button: the provider's red, a white bold 13-point title and the white logo.
class ORVGoogleButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;
    static constexpr qreal kTitlePointSize = 13;
    static inline const QColor kFillColor = QColor(221, 74, 56);
    void setup() override;
    void setColors() override;
};
