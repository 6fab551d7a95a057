#pragma once

#include "ui/buttons/ORVTransparentButtonWithActionText.h"

/// "Already have an account? Sign in", for layouts that invite a passenger to sign in.
class ORVAlreadyHaveAnAccountButton : public ORVTransparentButtonWithActionText {
    Q_OBJECT
public:
    using ORVTransparentButtonWithActionText::ORVTransparentButtonWithActionText;
    /// The two texts, then the two-part title.
    void awakeFromNib() override;
    void setupTexts();
};
