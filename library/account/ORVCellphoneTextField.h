#pragma once

#include "ui/text/ORVTextField.h"

/// The mobile-number field: phone-pad keyboard; valid for a whole mobile number, typed in
/// international form or as a national number of the brand's country
/// (`ORVAccountForms::e164NumberOfTypedMobileNumber`). While it is focused and empty it
/// shows the brand's phone prefix, so the passenger types only the rest; a prefix left alone is
/// taken away again as editing ends, before the delegate hears of it.
class ORVCellphoneTextField : public ORVTextField {
    Q_OBJECT
public:
    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupPhoneField();
    bool validate() const override;
    /// The number given: the text, or the empty text while it is only the brand's prefix (as
    /// the field will be once editing ends).
    QString enteredNumber() const;

    void editingDidBegin();
    void editingDidEndWithPrefix();
};
