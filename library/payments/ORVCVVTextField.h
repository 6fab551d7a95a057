#pragma once

#include "payments/ORVCreditCardTextField.h"

/// The security code: its lengths follow the card number it belongs to once that is known (its
/// brand is shown in the hint view), else the processor's general limits.
class ORVCVVTextField : public ORVCreditCardTextField {
    Q_OBJECT
public:
    explicit ORVCVVTextField(QWidget* parent = nullptr);

    QString cardNumber() const { return m_cardNumber; }
    /// Stores the number, shows its brand and re-checks the code (an invalid code shows only
    /// while the field is not being edited).
    void setCardNumber(const QString& cardNumber);
    /// The digits of the text.
    QString cvv() const;
    unsigned minLength() const;
    unsigned maxLength() const;

    bool valid() const override;
    bool entryComplete() const override;
    void editingDidEnd() override;

protected:
    void setup() override;
    void fieldContentDidChange() override;
    bool shouldChangeCharacters(kit::TextRange range, const QString& replacement) override;

private:
    QString m_cardNumber;
};
