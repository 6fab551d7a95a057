#pragma once

#include "payments/ORVPaymentBrand.h"

#include "kit/ui/controls/AttributedString.h"

#include <QString>
#include <optional>

/// The card rules of the active processor. Every text is the field text as typed; separators
/// are allowed and dropped where a rule needs digits.
class ORVPaymentCreditCardValidator {
public:
    virtual ~ORVPaymentCreditCardValidator() = default;

    virtual ORVPaymentBrand brandForCardNumber(const QString& text) const = 0;
    /// Complete and passing the processor's number check.
    virtual bool isCardNumberValid(const QString& text) const = 0;
    /// The digit count is a complete length for the recognised brand.
    virtual bool isCardNumberValidLength(const QString& text) const = 0;
    /// The digits so far can still become a card of a known brand.
    virtual bool isCardNumberPotentiallyValid(const QString& text) const = 0;
    virtual unsigned cardNumberMaxLength(const QString& text) const = 0;
    virtual unsigned cvcMinLengthForCardNumber(const QString& text) const = 0;
    virtual unsigned cvcMaxLengthForCardNumber(const QString& text) const = 0;
    /// Whether a card with this expiry is valid today (year first).
    virtual bool isExpirationValidYear(const QString& year, const QString& month) const = 0;
    /// The number for display with `distance` points of spacing (kern) between digit groups;
    /// none (a null text) gives none.
    virtual std::optional<kit::AttributedString> formattedCardNumber(const QString& text,
                                                                     qreal distance) const = 0;
};
