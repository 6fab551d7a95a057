#pragma once

#include "payments/ORVPaymentCreditCardValidator.h"

/// The Braintree processor's card rules in the library's terms.
class ORVBraintreeCreditCardValidator : public ORVPaymentCreditCardValidator {
public:
    /// The processor's card kind as a library brand (Laser, Solo, Switch, PayPal and Coinbase
    /// have none; UK Maestro is Maestro).
    static ORVPaymentBrand brainTreeTypeToOrvantaType(unsigned kind);

    ORVPaymentBrand brandForCardNumber(const QString& text) const override;
    bool isCardNumberValid(const QString& text) const override;
    bool isCardNumberComplete(const QString& text) const override;
    bool isCardNumberValidLength(const QString& text) const override;
    bool isCardNumberPotentiallyValid(const QString& text) const override;
    unsigned cardNumberMaxLength(const QString& text) const override;
    unsigned cvcMinLengthForCardNumber(const QString& text) const override;
    unsigned cvcMaxLengthForCardNumber(const QString& text) const override;
    bool isExpirationValidYear(const QString& year, const QString& month) const override;
    std::optional<ORVFormattedCardNumber> formattedCardNumber(const QString& text,
                                                              qreal distance) const override;
};
