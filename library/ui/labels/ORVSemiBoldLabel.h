#pragma once

#include "ui/labels/ORVRegularLabel.h"

/// A styled label in the brand's semibold font, its text in `textColorDark`.
class ORVSemiBoldLabel : public ORVRegularLabel {
    Q_OBJECT
public:
    using ORVRegularLabel::ORVRegularLabel;

    void setupFontAndTextColor() override;
};
