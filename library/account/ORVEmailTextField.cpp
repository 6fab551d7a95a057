/*
 * Builds the account e-mail field on top of the base text field, adding e-mail input traits, and
 * makes validation also require a well-formed e-mail address.
 */
#include "account/ORVEmailTextField.h"

#include "core/NSString_OrvantaLibrary.h"

void ORVEmailTextField::setupTextField(qreal fontSize) {
    // The base setup runs first, so the e-mail traits set afterwards win over any the base
    // applies.
    ORVTextField::setupTextField(fontSize);
    setupEmailField();
}

void ORVEmailTextField::setupEmailField() {
    using Traits = kit::TextInputTraits;
    setKeyboardType(Traits::KeyboardType::EmailAddress);
    setAutocorrectionType(Traits::AutocorrectionType::No);
    setAutocapitalizationType(Traits::AutocapitalizationType::None);
}

bool ORVEmailTextField::validate() const {
    return ORVTextField::validate() && NSString_OrvantaLibrary::isValidEmail(text());
}
