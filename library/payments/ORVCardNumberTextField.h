#pragma once

#include "core/ORVPaymentType.h"
#include "payments/ORVCreditCardTextField.h"

#include <memory>

/// The card number: at most the processor's maximum length for the typed brand, shown in the
/// processor's digit groups. Bound to a stored card it shows the card's mask and brand; a new
/// card's brand is shown by the security-code field, not here. The entry is complete, and the
/// form moves on, only once the number is complete for its brand (`isCardNumberComplete`): a
/// valid number that may still be the start of a longer usual one stays, and the passenger
/// moves on by themselves.
class ORVCardNumberTextField : public ORVCreditCardTextField {
    Q_OBJECT
public:
    /// The mask of a stored card, filled in with its last digits.
    static inline const QString StoredCardMask = QStringLiteral("**** **** **** %1");
    static constexpr qreal GroupDistance = 8;

    explicit ORVCardNumberTextField(QWidget* parent = nullptr);

    /// The digits of the text.
    QString number() const;
    /// The stored method shown; none for a new card.
    std::shared_ptr<ORVPaymentType> paymentType() const { return m_paymentType; }
    void setPaymentType(std::shared_ptr<ORVPaymentType> paymentType) {
        m_paymentType = std::move(paymentType);
    }

    bool valid() const override;
    bool entryComplete() const override;
    bool isPotentiallyValid() const;
    bool isValidLength() const;
    void updateCardHint();
    void editingDidEnd() override;

protected:
    void setup() override;
    void fieldContentDidChange() override;
    bool shouldChangeCharacters(kit::TextRange range, const QString& replacement) override;

private:
    std::shared_ptr<ORVPaymentType> m_paymentType;
};
