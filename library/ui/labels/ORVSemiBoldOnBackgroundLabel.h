#pragma once

#include "ui/labels/ORVSemiBoldLabel.h"

/// A styled label in the brand's semibold font, its text in `readableAgainstBackgroundColor`.
class ORVSemiBoldOnBackgroundLabel : public ORVSemiBoldLabel {
    Q_OBJECT
public:
    using ORVSemiBoldLabel::ORVSemiBoldLabel;

    void setupFontAndTextColor() override;
};
