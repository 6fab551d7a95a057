#pragma once

#include "account/ORVAccountForms.h"
#include "account/ORVCountryCodeParsingPhoneFieldDelegate.h"
#include "account/ORVCountryPickerViewDelegate.h"

#include <QString>

class ORVCountryCodeImageView;
class ORVCountryPickerView;

namespace kit {
class ViewController;
}

/// The calling code of an account form with a phone field: the flag beside the field shows it;
/// a number typed in international form or a country picked from the list changes it; until
/// then it is the brand's.
class ORVCountryCodeChoice : public ORVCountryCodeParsingPhoneFieldDelegate,
                             public ORVCountryPickerViewDelegate {
public:
    QString currentCountryCode() const { return m_currentCountryCode; }
    /// Shows the code on the flag; none, an empty text or "0" count as the brand's code.
    void setCountryCode(const QString& countryCode);
    void showCountryPickerView();
    void hideCountryPickerView();
    ORVCountryPickerView* countryPickerView() const { return m_countryPicker.view(); }

    /// The flag beside the phone field (none before the layout is bound).
    virtual ORVCountryCodeImageView* countryCodeImageView() const = 0;

    void didParseCountryCode(int countryCode) override;
    void countryPickerViewDidPickCountryCode(const QString& countryCode) override;
    void countryPickerViewDidCancel() override;

protected:
    /// The form's screen: its editing ends and the picker covers it.
    virtual kit::ViewController& countryCodeScreen() = 0;

private:
    QString m_currentCountryCode;
    ORVAccountForms::CountryPicker m_countryPicker;
};
