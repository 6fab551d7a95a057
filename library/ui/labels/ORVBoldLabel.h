#pragma once

#include "ui/labels/ORVRegularLabel.h"

/// A styled label in the brand's bold font, its text in `textColorDark`.
class ORVBoldLabel : public ORVRegularLabel {
    Q_OBJECT
public:
    using ORVRegularLabel::ORVRegularLabel;

    void setupFontAndTextColor() override;
};
