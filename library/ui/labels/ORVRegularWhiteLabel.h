#pragma once

#include "ui/labels/ORVRegularLabel.h"

/// A styled label in the brand's regular font, its text in white.
class ORVRegularWhiteLabel : public ORVRegularLabel {
    Q_OBJECT
public:
    using ORVRegularLabel::ORVRegularLabel;

    void setupFontAndTextColor() override;
};
