#pragma once

#include "ui/text/ORVTextField.h"

/// The password field of the account screens: secure entry, no autocorrection, no capitals.
/// Valid from five characters on.
class ORVPasswordTextField : public ORVTextField {
    Q_OBJECT
public:
    static constexpr int kMinimumLength = 5;

    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupPasswordField();
    bool validate() const override;
};
