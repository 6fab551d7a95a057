#pragma once

#include <QString>

/// Told what the passenger chose in the country picker. The picker stays on screen: the
/// delegate takes it away.
class ORVCountryPickerViewDelegate {
public:
    virtual ~ORVCountryPickerViewDelegate() = default;

    /// The calling code, digits without "+".
    virtual void countryPickerViewDidPickCountryCode(const QString& countryCode) = 0;
    virtual void countryPickerViewDidCancel() = 0;
};
