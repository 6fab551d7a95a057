/*
 * Implements the security-code field. setup marks it as sensitive and places the platform's CVC
 * hint view inside it. setCardNumber hands the number to the platform's validator, which then
 * decides the allowed code lengths and the brand shown in the hint.
 */
#include "payments/ORVCVVTextField.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "payments/ORVPaymentCardCVCView.h"
#include "payments/ORVPaymentCreditCardValidator.h"
#include "payments/ORVPaymentManager.h"

namespace {

constexpr int kHintWidth = 44;
constexpr int kHintHeight = 28;

} // namespace

ORVCVVTextField::ORVCVVTextField(QWidget* parent) : ORVCreditCardTextField(parent) {}

void ORVCVVTextField::setup() {
    ORVCreditCardTextField::setup();
    setSensitiveContent(true);
    const auto platform = ORVPaymentManager::sharedInstance().paymentPlatform();
    if (!platform) {
        return;
    }
    // The hint is 44 x 28 and is centred vertically in whatever height the field has when setup
    // runs.
    const QRect frame(int(ORVAppUtil::screenWidth() / 2) - 76, (height() - kHintHeight) / 2, kHintWidth,
                      kHintHeight);
    // The view is released from the unique_ptr and handed over to Qt parent ownership on the next
    // lines.
    ORVPaymentCardCVCView* view = platform->getCardCVCViewWithFrame(frame).release();
    if (!view) {
        return;
    }
    view->setParent(this);
    view->setGeometry(frame);
    view->show();
    setCvcView(view);
}

QString ORVCVVTextField::cvv() const {
    return NSString_OrvantaLibrary::stripNonDigits(text());
}

unsigned ORVCVVTextField::minLength() const {
    const auto* rules = validator();
    // Without a platform validator both length limits are 0.
    return rules ? rules->cvcMinLengthForCardNumber(m_cardNumber) : 0;
}

unsigned ORVCVVTextField::maxLength() const {
    const auto* rules = validator();
    return rules ? rules->cvcMaxLengthForCardNumber(m_cardNumber) : 0;
}

void ORVCVVTextField::setCardNumber(const QString& cardNumber) {
    m_cardNumber = cardNumber;
    setDisplayAsValid(isFirstResponder() || text().isEmpty() || valid());
    if (cvcView()) {
        const auto* rules = validator();
        cvcView()->showBrand(rules ? unsigned(rules->brandForCardNumber(m_cardNumber))
                                   : unsigned(ORVPaymentBrandUnknown),
                             true);
    }
    updateAppearance();
}

bool ORVCVVTextField::shouldChangeCharacters(kit::TextRange range, const QString& replacement) {
    // The replacement must be digits and must end at or before the maximum length; for example,
    // with a maximum of 3, inserting "4" at location 3 is refused.
    return isDigitsOnly(replacement) && qint64(range.location) + replacement.size() <= qint64(maxLength());
}

bool ORVCVVTextField::valid() const {
    const auto length = unsigned(cvv().size());
    if (m_cardNumber.isEmpty()) {
        // With no card number, any length from the minimum to the maximum passes. Once a number is
        // known, only the exact maximum passes, for example 4 digits when that number's maximum is
        // 4.
        return minLength() <= length && length <= maxLength();
    }
    return length == maxLength();
}

bool ORVCVVTextField::entryComplete() const {
    if (!m_cardNumber.isEmpty()) {
        return valid();
    }
    // Without a card number, entry is complete only when the cursor sits at the end and the code
    // has the maximum length.
    return selectedRange().location == int(text().size()) && unsigned(cvv().size()) == maxLength();
}

void ORVCVVTextField::fieldContentDidChange() {
    setDisplayAsValid(text().isEmpty() || valid());
    if (displayAsValid()) {
        updateAppearance();
    }
    ORVCreditCardTextField::fieldContentDidChange();
}

void ORVCVVTextField::editingDidEnd() {
    ORVCreditCardTextField::editingDidEnd();
    setDisplayAsValid(text().isEmpty() || valid());
    updateAppearance();
}
