/*
 * Makes a phone-pad field that inserts the brand's prefix when editing begins on an empty field.
 * It removes the prefix again when editing ends with nothing else typed. The field is valid only
 * if the base checks pass and the text converts to an E.164 mobile number.
 */
#include "account/ORVCellphoneTextField.h"

#include "account/ORVAccountForms.h"
#include "core/ORVAppUtil.h"

void ORVCellphoneTextField::setupTextField(qreal fontSize) {
    ORVTextField::setupTextField(fontSize);
    setupPhoneField();
}

void ORVCellphoneTextField::setupPhoneField() {
    setKeyboardType(kit::TextInputTraits::KeyboardType::PhonePad);
    // Qt::UniqueConnection keeps a repeated setup call from connecting either handler twice.
    connect(this, &kit::TextField::editingDidBegin, this, &ORVCellphoneTextField::editingDidBegin,
            Qt::UniqueConnection);
    connect(this, &kit::TextField::editingWillEnd, this, &ORVCellphoneTextField::editingDidEndWithPrefix,
            Qt::UniqueConnection);
}

bool ORVCellphoneTextField::validate() const {
    return ORVTextField::validate() && !ORVAccountForms::e164NumberOfTypedMobileNumber(text()).isEmpty();
}

QString ORVCellphoneTextField::enteredNumber() const {
    // Example: with the field holding only the prefix, the result is empty, matching what
    // editingDidEndWithPrefix leaves behind.
    return text() == ORVAppUtil::phoneNumberPrefix() ? QString() : text();
}

void ORVCellphoneTextField::editingDidBegin() {
    if (isEmpty()) {
        setText(ORVAppUtil::phoneNumberPrefix());
    }
}

void ORVCellphoneTextField::editingDidEndWithPrefix() {
    if (text() == ORVAppUtil::phoneNumberPrefix()) {
        setText(QString());
    }
}
