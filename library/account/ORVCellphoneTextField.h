#pragma once

#include "ui/text/ORVTextField.h"

/// The mobile-number field: phone-pad keyboard; valid for "+" and at least nine digits. While it
/// is focused and empty it shows the brand's phone prefix, so the passenger types only the rest;
/// a prefix left alone is taken away again when editing ends.
class ORVCellphoneTextField : public ORVTextField {
    Q_OBJECT
public:
    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupPhoneField();
    bool validate() const override;

    void editingDidBegin();
    void editingDidEndWithPrefix();
};
