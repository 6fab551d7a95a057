/*
 * Keeps a form's chosen calling code and drives the country picker for the form's screen. A parsed
 * code and a picked country both end in setCountryCode, which updates the flag and the stored
 * code.
 */
#include "account/ORVCountryCodeChoice.h"

#include "account/ORVAccountScreen.h"
#include "account/ORVCountryCodeImageView.h"

#include "kit/ui/text/FirstResponder.h"

void ORVCountryCodeChoice::setCountryCode(const QString& countryCode) {
    // The flag normalises the raw text itself, while the stored code goes through
    // ORVAccountForms::countryCodeOrDefault.
    if (ORVCountryCodeImageView* flag = countryCodeImageView()) {
        flag->setCountryCode(countryCode);
    }
    m_currentCountryCode = ORVAccountForms::countryCodeOrDefault(countryCode);
}

void ORVCountryCodeChoice::showCountryPickerView() {
    kit::ViewController& screen = countryCodeScreen();
    kit::FirstResponder::endEditing(screen.view(), false);
    // Uses the aliasing constructor: the pointer is this chooser, but it shares ownership with the
    // screen, so the screen must already be owned by a shared_ptr.
    m_countryPicker.show(ORVAccountScreenHostView(screen),
                         std::shared_ptr<ORVCountryPickerViewDelegate>(screen.shared_from_this(), this));
}

void ORVCountryCodeChoice::hideCountryPickerView() {
    m_countryPicker.hide();
}

void ORVCountryCodeChoice::didParseCountryCode(int countryCode) {
    setCountryCode(QString::number(countryCode));
}

void ORVCountryCodeChoice::countryPickerViewDidPickCountryCode(const QString& countryCode) {
    setCountryCode(countryCode);
    hideCountryPickerView();
}

void ORVCountryCodeChoice::countryPickerViewDidCancel() {
    hideCountryPickerView();
}
