#pragma once

/// Told by the parsing phone field when the passenger typed or pasted a number in international
/// form and its calling code was taken out.
class ORVCountryCodeParsingPhoneFieldDelegate {
public:
    virtual ~ORVCountryCodeParsingPhoneFieldDelegate() = default;

    /// The calling code found, never 0.
    virtual void didParseCountryCode(int countryCode) = 0;
};
