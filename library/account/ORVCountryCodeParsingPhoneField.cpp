/*
 * Watches the phone field's edits for a number in international form. When one is found, it moves
 * the calling code out to the delegate and leaves only the national number in the field.
 * extractCountryCode returning 0 means no code was found, and the field is then left untouched.
 */
#include "account/ORVCountryCodeParsingPhoneField.h"

#include "account/ORVAccountForms.h"
#include "account/ORVCountryCodeParsingPhoneFieldDelegate.h"
#include "core/ORVAppUtil.h"

void ORVCountryCodeParsingPhoneField::setupTextField(qreal fontSize) {
    ORVTextField::setupTextField(fontSize);
    setupPhoneField();
}

void ORVCountryCodeParsingPhoneField::setupPhoneField() {
    setKeyboardType(kit::TextInputTraits::KeyboardType::PhonePad);
    // UniqueConnection keeps a second setupPhoneField call from connecting the handler twice.
    connect(this, &kit::TextField::editingChanged, this, &ORVCountryCodeParsingPhoneField::didChangeText,
            Qt::UniqueConnection);
}

void ORVCountryCodeParsingPhoneField::didChangeText() {
    const QString international = ORVAccountForms::internationalFormOf(text());
    // Shorter text cannot hold a calling-code digit yet, so it is not parsed.
    if (international.size() >= 2) {
        checkTextForCountryCode(international);
    }
}

void ORVCountryCodeParsingPhoneField::checkTextForCountryCode(const QString& text) {
    QString nationalNumber;
    const int countryCode = m_phoneUtil.extractCountryCode(text, &nationalNumber);
    if (countryCode == 0) {
        return;
    }
    if (const auto delegate = countryCodeParsingPhoneFieldDelegate()) {
        delegate->didParseCountryCode(countryCode);
    }
    // ORVAppUtil decides per code whether the national number gets a leading "0" before it goes
    // back into the field.
    if (ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(countryCode)) {
        nationalNumber.prepend(QLatin1Char('0'));
    }
    setText(nationalNumber);
    placeholderTopEnabled(true);
}
