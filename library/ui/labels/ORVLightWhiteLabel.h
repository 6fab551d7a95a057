#pragma once

#include "ui/labels/ORVRegularLabel.h"

/// A styled label in the brand's light font, its text in white.
class ORVLightWhiteLabel : public ORVRegularLabel {
    Q_OBJECT
public:
    using ORVRegularLabel::ORVRegularLabel;

    void setupFontAndTextColor() override;
};
