/*
 * Builds the card number field. Setup places the payment platform's brand view near the field's
 * right edge. Each edit is checked against the current validator before it lands. Each change
 * re-renders the text in its digit groups, refreshes the brand hint and decides whether the field
 * shows as valid. Every check answers false while there is no validator.
 */
#include "payments/ORVCardNumberTextField.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "payments/ORVPaymentCardBrandView.h"
#include "payments/ORVPaymentCreditCardValidator.h"
#include "payments/ORVPaymentManager.h"

namespace {

constexpr int kHintWidth = 44;
constexpr int kHintHeight = 28;

/// Digits with blanks or dashes between them, as a card number is printed or written.
bool isGroupedNumber(const QString& text) {
    // Set only once an ASCII digit is seen, so text of just blanks or dashes, or empty text, is
    // not a grouped number; "4111 1111-1111" passes, "4111a" fails.
    bool digits = false;
    for (const QChar character : text) {
        if (character.isDigit() && character.unicode() < 128) {
            digits = true;
        } else if (!character.isSpace() && character.category() != QChar::Punctuation_Dash) {
            return false;
        }
    }
    return digits;
}

} // namespace

ORVCardNumberTextField::ORVCardNumberTextField(QWidget* parent) : ORVCreditCardTextField(parent) {}

void ORVCardNumberTextField::setup() {
    ORVCreditCardTextField::setup();
    setSensitiveContent(true);
    const auto platform = ORVPaymentManager::sharedInstance().paymentPlatform();
    if (!platform) {
        return;
    }
    // The hint sits 92 points left of the screen's right edge and is centred vertically: in a
    // field 48 high it starts at (48 - 28) / 2 = 10.
    const QRect frame(int(ORVAppUtil::screenWidth()) - 92, (height() - kHintHeight) / 2, kHintWidth,
                      kHintHeight);
    // The view leaves its owning pointer here and becomes a child of the field below; with no view
    // from the platform the field has no hint.
    ORVPaymentCardBrandView* view = platform->getCardBrandViewWithFrame(frame).release();
    if (!view) {
        return;
    }
    view->setParent(this);
    view->setGeometry(frame);
    view->show();
    setBrandView(view);
}

QString ORVCardNumberTextField::number() const {
    return NSString_OrvantaLibrary::stripNonDigits(text());
}

bool ORVCardNumberTextField::valid() const {
    const auto* rules = validator();
    return rules && rules->isCardNumberValid(text());
}

bool ORVCardNumberTextField::entryComplete() const {
    const auto* rules = validator();
    // Complete only with the cursor at the end of the text, so a passenger editing in the middle
    // is not moved on to the next field.
    return rules && selectedRange().location == int(text().size()) && rules->isCardNumberComplete(text());
}

bool ORVCardNumberTextField::isPotentiallyValid() const {
    const auto* rules = validator();
    return rules && rules->isCardNumberPotentiallyValid(text());
}

bool ORVCardNumberTextField::isValidLength() const {
    const auto* rules = validator();
    return rules && rules->isCardNumberValidLength(text());
}

bool ORVCardNumberTextField::shouldChangeCharacters(kit::TextRange range, const QString& replacement) {
    const auto* rules = validator();
    if (!rules) {
        return false;
    }
    if (!isDigitsOnly(replacement)) {
        // A number pasted as printed, in groups apart by blanks or dashes, comes in as its
        // digits (asked about again); anything else with a non-digit is refused.
        if (isGroupedNumber(replacement)) {
            replaceRange(range, NSString_OrvantaLibrary::stripNonDigits(replacement));
        }
        return false;
    }
    // Replacing 2 characters of a 15-character text with 3 gives 15 - 2 + 3 = 16, allowed only if
    // the maximum for the current text's brand is at least 16.
    const qint64 lengthAfter = text().size() - range.length + replacement.size();
    return lengthAfter <= qint64(rules->cardNumberMaxLength(text()));
}

void ORVCardNumberTextField::updateCardHint() {
    if (!brandView()) {
        return;
    }
    brandView()->showBrand(m_paymentType ? unsigned(m_paymentType->paymentBrandForPaymentType())
                                         : unsigned(ORVPaymentBrandUnknown),
                           true);
}

void ORVCardNumberTextField::fieldContentDidChange() {
    // The cursor is read before reformatting so showFormatted can put it back.
    const int cursor = selectedRange().location;
    QString shown = text();
    QList<kit::CharacterSpacing> spacing;
    if (const auto* rules = validator()) {
        // With no validator or no formatting result, the raw text is shown without extra spacing.
        if (const auto formatted = rules->formattedCardNumber(text(), GroupDistance)) {
            shown = formatted->string();
            for (const int index : formatted->kernedIndices()) {
                spacing.append({index, *formatted->kernAt(index)});
            }
        }
    }
    if (m_paymentType && shown.size() <= 5) {
        // A stored card given as its last digits reads as them behind the mask.
        shown = StoredCardMask.arg(shown) + shown.mid(4);
        spacing.clear();
    }
    showFormatted(shown, spacing, cursor);
    updateCardHint();
    // A number not yet at a valid length but still able to become valid also shows as valid, so
    // typing is not flagged early; otherwise only empty text shows as valid.
    if (valid()) {
        setDisplayAsValid(true);
    } else if (!isValidLength() && isPotentiallyValid()) {
        setDisplayAsValid(true);
    } else {
        setDisplayAsValid(text().isEmpty());
    }
    updateAppearance();
    update();
    ORVCreditCardTextField::fieldContentDidChange();
}

void ORVCardNumberTextField::editingDidEnd() {
    ORVCreditCardTextField::editingDidEnd();
    setAccessoryHighlighted(false);
    // After editing ends the allowance for a partial number no longer applies: only empty or valid
    // text shows as valid.
    setDisplayAsValid(text().isEmpty() || valid());
    updateAppearance();
}
