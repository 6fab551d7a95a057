#include "account/ORVCountryCodeParsingPhoneField.h"

#include "account/ORVCountryCodeParsingPhoneFieldDelegate.h"
#include "core/ORVAppUtil.h"

void ORVCountryCodeParsingPhoneField::setupTextField(qreal fontSize) {
    ORVTextField::setupTextField(fontSize);
    setupPhoneField();
}

void ORVCountryCodeParsingPhoneField::setupPhoneField() {
    setKeyboardType(kit::TextInputTraits::KeyboardType::PhonePad);
    connect(this, &kit::TextField::editingChanged, this, &ORVCountryCodeParsingPhoneField::didChangeText,
            Qt::UniqueConnection);
}

void ORVCountryCodeParsingPhoneField::didChangeText() {
    const QString typed = text();
    if (typed.size() >= 2 && typed.startsWith(QLatin1Char('+'))) {
        checkTextForCountryCode(typed);
    } else if (typed.size() >= 3 && typed.startsWith(QLatin1String("00"))) {
        checkTextForCountryCode(QLatin1Char('+') + typed.mid(2));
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
    if (ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(countryCode)) {
        nationalNumber.prepend(QLatin1Char('0'));
    }
    setText(nationalNumber);
    placeholderTopEnabled(true);
}
