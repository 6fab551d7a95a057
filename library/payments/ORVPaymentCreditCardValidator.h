#pragma once

#include "payments/ORVPaymentBrand.h"

#include <QList>
#include <QString>
#include <optional>

/// A card number for display: its characters, and the extra spacing in points after some of them
/// (an attributed text's kerning). Characters not listed have none.
class ORVFormattedCardNumber {
public:
    explicit ORVFormattedCardNumber(QString text = {}) : m_text(std::move(text)) {}

    const QString& string() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    /// The extra spacing after the character at `index`; none when it has none.
    std::optional<qreal> kernAt(int index) const {
        for (const auto& [at, kern] : m_kerning) {
            if (at == index) {
                return kern;
            }
        }
        return std::nullopt;
    }
    /// Adds `kern` points after the character at `index`.
    void addKern(int index, qreal kern) { m_kerning.append({index, kern}); }
    /// The indices that have spacing, in order.
    QList<int> kernedIndices() const {
        QList<int> indices;
        for (const auto& [at, kern] : m_kerning) {
            indices << at;
        }
        return indices;
    }

private:
    QString m_text;
    QList<QPair<int, qreal>> m_kerning;
};

/// The card rules of the active processor. Every text is the field text as typed; separators
/// are allowed and dropped where a rule needs digits.
class ORVPaymentCreditCardValidator {
public:
    virtual ~ORVPaymentCreditCardValidator() = default;

    virtual ORVPaymentBrand brandForCardNumber(const QString& text) const = 0;
    /// Complete and passing the processor's number check.
    virtual bool isCardNumberValid(const QString& text) const = 0;
    /// Valid and typed to the end: the card form moves on from the number only then. A valid
    /// number that is the start of a longer usual one of its brand (a 13-digit Visa) is not.
    virtual bool isCardNumberComplete(const QString& text) const = 0;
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
    virtual std::optional<ORVFormattedCardNumber> formattedCardNumber(const QString& text,
                                                                      qreal distance) const = 0;
};
