/*
 * Keeps a calling-code field in the form "+digits". Editing begins by adding "+", each change
 * strips non-digits and cuts the text to kMaxLength, and editing that ends with only "+" clears
 * the field.
 */
#include "account/ORVCountryCodeTextField.h"

#include "core/NSString_OrvantaLibrary.h"

namespace {
const QString kPlus = QStringLiteral("+");
}

void ORVCountryCodeTextField::setupTextField(qreal fontSize) {
    ORVTextField::setupTextField(fontSize);
    setupPhoneField();
}

void ORVCountryCodeTextField::setupPhoneField() {
    setKeyboardType(kit::TextInputTraits::KeyboardType::PhonePad);
    connect(this, &kit::TextField::editingDidBegin, this, &ORVCountryCodeTextField::editingDidBegin,
            Qt::UniqueConnection);
    connect(this, &kit::TextField::editingChanged, this, &ORVCountryCodeTextField::didChangeText,
            Qt::UniqueConnection);
    connect(this, &kit::TextField::editingDidEnd, this, &ORVCountryCodeTextField::editingDidEndWithPlus,
            Qt::UniqueConnection);
}

void ORVCountryCodeTextField::editingDidBegin() {
    if (isEmpty()) {
        setText(kPlus);
    }
}

void ORVCountryCodeTextField::didChangeText() {
    // For example, "46a7" becomes "+467", and "+4612" becomes "+4612" cut to "+461".
    const QString code = QString(kPlus + NSString_OrvantaLibrary::stripNonDigits(text())).left(kMaxLength);
    // The text is rewritten only when the cleaned form differs from what is there.
    if (code != text()) {
        setText(code);
    }
}

void ORVCountryCodeTextField::editingDidEndWithPlus() {
    if (text() == kPlus) {
        setText(QString());
    }
}
