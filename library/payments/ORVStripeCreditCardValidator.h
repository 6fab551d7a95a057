#pragma once

#include "payments/ORVPaymentCreditCardValidator.h"

/// The Stripe processor's card rules in the library's terms. It knows no Maestro or UnionPay.
class ORVStripeCreditCardValidator : public ORVPaymentCreditCardValidator {
public:
    /// The processor's brand as a library brand (6, not recognised, and above are 0).
    static ORVPaymentBrand stripeTypeToOrvantaType(unsigned brand);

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
