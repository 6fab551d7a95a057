/*
 * Sets up the base text field and then the password traits. It also tightens validation, so a
 * password must pass the base check and have a minimum length.
 */
#include "account/ORVPasswordTextField.h"

void ORVPasswordTextField::setupTextField(qreal fontSize) {
    ORVTextField::setupTextField(fontSize);
    setupPasswordField();
}

void ORVPasswordTextField::setupPasswordField() {
    using Traits = kit::TextInputTraits;
    setKeyboardType(Traits::KeyboardType::Default);
    setAutocorrectionType(Traits::AutocorrectionType::No);
    setAutocapitalizationType(Traits::AutocapitalizationType::None);
    setSecureTextEntry(true);
}

// Both checks must pass: a 4-character text fails even when the base validation accepts it.
bool ORVPasswordTextField::validate() const {
    return ORVTextField::validate() && text().size() >= kMinimumLength;
}
