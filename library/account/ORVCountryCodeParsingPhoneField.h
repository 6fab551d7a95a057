#pragma once

#include "ui/text/ORVTextField.h"

#include "kit/services/phone/PhoneNumberUtil.h"

#include <memory>

class ORVCountryCodeParsingPhoneFieldDelegate;

/// The mobile-number field of the account forms. When the passenger types or pastes a number in
/// international form ("+" or "00", the calling code, the number), the field tells its delegate
/// the calling code and keeps only the national number (with the leading zero Swedish numbers
/// are written with).
class ORVCountryCodeParsingPhoneField : public ORVTextField {
    Q_OBJECT
public:
    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupPhoneField();

    std::shared_ptr<ORVCountryCodeParsingPhoneFieldDelegate> countryCodeParsingPhoneFieldDelegate() const {
        return m_countryCodeParsingPhoneFieldDelegate.lock();
    }
    /// Held weakly.
    void setCountryCodeParsingPhoneFieldDelegate(
        const std::weak_ptr<ORVCountryCodeParsingPhoneFieldDelegate>& delegate) {
        m_countryCodeParsingPhoneFieldDelegate = delegate;
    }

    /// Each change of the text while editing.
    void didChangeText();
    /// `text` begins with "+": takes a calling code out of it, if it holds one.
    void checkTextForCountryCode(const QString& text);

private:
    std::weak_ptr<ORVCountryCodeParsingPhoneFieldDelegate> m_countryCodeParsingPhoneFieldDelegate;
    kit::PhoneNumberUtil m_phoneUtil;
};
