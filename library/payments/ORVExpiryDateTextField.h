#pragma once

#include "payments/ORVCreditCardTextField.h"

/// The expiry date as "MM/YY": only digits are typed, the slash is put in (and taken out with the
/// month's last digit), a one-digit month gets its leading 0, and a complete date is checked
/// against today.
class ORVExpiryDateTextField : public ORVCreditCardTextField {
    Q_OBJECT
public:
    static constexpr qreal SlashDistance = 4;

    explicit ORVExpiryDateTextField(QWidget* parent = nullptr);

    /// Two characters each; none until the date is complete.
    QString expirationMonth() const { return m_expirationMonth; }
    QString expirationYear() const { return m_expirationYear; }
    /// Whether the last accepted edit replaced text by nothing.
    bool backspace() const { return m_backspace; }

    /// The text after an edit, as it is shown, with the cursor's new place.
    struct Formatted {
        QString text;
        int cursor = 0;
    };
    static Formatted formatExpiration(const QString& text, int cursorLocation, bool backspace);
    /// Room on each side of the slash (before the third character when there is none yet).
    static QList<kit::CharacterSpacing> kernExpiration(const QString& text);

    /// Puts the leading 0 in front of a one-digit month.
    void formatMonthIfNeeded();
    bool valid() const override;
    void editingDidEnd() override;

protected:
    void fieldContentDidChange() override;
    bool shouldChangeCharacters(kit::TextRange range, const QString& replacement) override;

private:
    QString m_expirationMonth;
    QString m_expirationYear;
    bool m_backspace = false;
};
