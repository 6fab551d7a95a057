#pragma once

#include "kit/ui/text/CharacterSpacing.h"
#include "kit/ui/text/TextRange.h"
#include "ui/text/ORVTextField.h"

#include <QColor>
#include <QPointer>
#include <memory>

#include "payments/ORVPaymentCardBrandView.h"
#include "payments/ORVPaymentCardCVCView.h"

class ORVCreditCardTextFieldDelegate;
class ORVPaymentCreditCardValidator;

/// The base of the card form's fields: a number pad, no clear button, a valid or an invalid look,
/// the active processor's hint view beside the text, and one delegate told of every change, the
/// start and the end of editing. The rules come from the active processor's validator on every
/// call, never from the field.
///
/// The card data in these fields is never logged and never reaches a clipboard (no copy, no cut,
/// no selection clipboard); a subclass gates every edit, however the text arrives
/// (`shouldChangeCharacters`), and reformats the text after it, showing digit groups and the
/// date's slash apart with display-only spacing while the text stays plain.
class ORVCreditCardTextField : public ORVTextField {
    Q_OBJECT
public:
    static inline const QColor InvalidTextColor = QColor(228, 2, 27);
    static inline const QColor InvalidBackgroundColor = QColor(255, 200, 196);

    explicit ORVCreditCardTextField(QWidget* parent = nullptr);
    ~ORVCreditCardTextField() override;

    void setupTextField(qreal fontSize) override;
    void setupPlaceholderLabels() override;

    /// Sets the text and then formats, checks and reports it as typing would.
    void setText(const QString& text) override;
    QRectF editingRectForBounds(const QRectF& bounds) const override;
    QRectF textRectForBounds(const QRectF& bounds) const override;

    QColor standardTextColor() const { return m_standardTextColor; }
    bool displayAsValid() const { return m_displayAsValid; }
    void setDisplayAsValid(bool valid) { m_displayAsValid = valid; }
    ORVPaymentCardBrandView* brandView() const { return m_brandView; }
    ORVPaymentCardCVCView* cvcView() const { return m_cvcView; }
    std::shared_ptr<ORVCreditCardTextFieldDelegate> creditCardTextFieldDelegate() const {
        return m_creditCardTextFieldDelegate.lock();
    }
    void setCreditCardTextFieldDelegate(const std::weak_ptr<ORVCreditCardTextFieldDelegate>& delegate) {
        m_creditCardTextFieldDelegate = delegate;
    }

    /// The spacing shown after characters of the text.
    const QList<kit::CharacterSpacing>& characterSpacing() const { return m_spacing; }
    /// The background of the current look.
    QColor backgroundColor() const { return m_backgroundColor; }

    /// Applies the valid or the invalid look, keeping the cursor where it is.
    void updateAppearance();
    void setAccessoryHighlighted(bool highlighted);
    /// The cursor stands at the end of the text and the content is valid.
    virtual bool entryComplete() const;
    virtual bool valid() const;
    /// The disabled look; the field can no longer be focused.
    void disable();

protected:
    /// Runs once, after the base field's set-up.
    virtual void setup();
    virtual void fieldContentDidChange();
    virtual void editingDidBegin();
    virtual void editingDidEnd();
    /// Whether the edit replacing `range` by `replacement` is accepted; yes in the base field.
    virtual bool shouldChangeCharacters(kit::TextRange range, const QString& replacement);

    /// The text is made of the digits 0-9 only (the empty text is).
    static bool isDigitsOnly(const QString& text);
    /// Shows `text` with `spacing` and the cursor at `cursor` without reporting anything.
    void showFormatted(const QString& text, const QList<kit::CharacterSpacing>& spacing, int cursor);
    static ORVPaymentCreditCardValidator* validator();
    void setBrandView(ORVPaymentCardBrandView* view) { m_brandView = view; }
    void setCvcView(ORVPaymentCardCVCView* view) { m_cvcView = view; }

    /// Keeps the labels and the hint view placed for the field's height once a layout sizes it.
    void resizeEvent(QResizeEvent* event) override;
    void placeLabelsAndHints();

private:
    class Gate;
    friend class Gate;

    std::shared_ptr<Gate> m_gate;
    QColor m_standardTextColor;
    QColor m_backgroundColor = Qt::transparent;
    bool m_displayAsValid = false;
    bool m_cardFieldSetUp = false;
    QPointer<ORVPaymentCardBrandView> m_brandView;
    QPointer<ORVPaymentCardCVCView> m_cvcView;
    std::weak_ptr<ORVCreditCardTextFieldDelegate> m_creditCardTextFieldDelegate;
    QList<kit::CharacterSpacing> m_spacing;
};
