#pragma once

#include "ui/labels/ORVLightLabel.h"

/// A styled label in the brand's light font, its text in `readableAgainstBackgroundColor`.
class ORVLightOnBackgroundLabel : public ORVLightLabel {
    Q_OBJECT
public:
    using ORVLightLabel::ORVLightLabel;

    void setupFontAndTextColor() override;
};
