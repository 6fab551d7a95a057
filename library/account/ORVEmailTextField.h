#pragma once

#include "ui/text/ORVTextField.h"

/// The e-mail field of the account screens: e-mail keyboard, no autocorrection, no capitals.
/// Valid when the whole text is an e-mail address.
class ORVEmailTextField : public ORVTextField {
    Q_OBJECT
public:
    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupEmailField();
    bool validate() const override;
};
