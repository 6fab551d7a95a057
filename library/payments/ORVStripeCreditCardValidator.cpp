/*
 * Adapts the processor's card rules to the library's validator interface. Each check reduces the
 * text to its digits with the rule table's digitsOf, then asks the rules for a brand, a length or
 * a validity answer. Brands from the rules are turned into library brands by
 * stripeTypeToOrvantaType. The class keeps no state, so every answer depends only on the
 * arguments.
 */
#include "payments/ORVStripeCreditCardValidator.h"

#include "kit/services/payments/StripeCardRules.h"

namespace {

using kit::CardRuleTable;
using kit::StripeCardRules;

constexpr unsigned kMinimumCodeLength = 3;

// The processor brand of a text's digits, shared by the length and code-length lookups.
StripeCardRules::Brand brandOf(const QString& text) {
    return StripeCardRules::brandForDigits(CardRuleTable::digitsOf(text));
}

} // namespace

ORVPaymentBrand ORVStripeCreditCardValidator::stripeTypeToOrvantaType(unsigned brand) {
    switch (brand) {
    case StripeCardRules::Visa:
        return ORVPaymentBrandVisa;
    case StripeCardRules::Amex:
        return ORVPaymentBrandAmex;
    case StripeCardRules::MasterCard:
        return ORVPaymentBrandMasterCard;
    case StripeCardRules::Discover:
        return ORVPaymentBrandDiscover;
    case StripeCardRules::JCB:
        return ORVPaymentBrandJCB;
    case StripeCardRules::DinersClub:
        return ORVPaymentBrandDinersClub;
    default:
        return ORVPaymentBrandUnknown;
    }
}

ORVPaymentBrand ORVStripeCreditCardValidator::brandForCardNumber(const QString& text) const {
    // Empty text is Unknown without consulting the rules.
    return text.isEmpty() ? ORVPaymentBrandUnknown : stripeTypeToOrvantaType(brandOf(text));
}

bool ORVStripeCreditCardValidator::isCardNumberValid(const QString& text) const {
    return !text.isEmpty() && StripeCardRules::isNumberValid(CardRuleTable::digitsOf(text));
}

bool ORVStripeCreditCardValidator::isCardNumberComplete(const QString& text) const {
    const QString digits = CardRuleTable::digitsOf(text);
    const kit::CardKind* kind = StripeCardRules::table().kindForDigits(digits);
    // Complete means three things at once: a kind matches the digits, the number passes
    // validation, and that kind accepts the current digit count as an end.
    return kind && isCardNumberValid(text) && kind->endsAt(static_cast<int>(digits.size()));
}

bool ORVStripeCreditCardValidator::isCardNumberValidLength(const QString& text) const {
    // Compares the digit count with the one length the rules give the detected brand; one digit
    // short or over fails.
    return !text.isEmpty() &&
           CardRuleTable::digitsOf(text).size() == StripeCardRules::lengthForBrand(brandOf(text));
}

// Potentially valid while some brand can still start with the digits: a brand is recognised
// only once its whole prefix is typed, and "5" on its way to a MasterCard is no wrong number.
bool ORVStripeCreditCardValidator::isCardNumberPotentiallyValid(const QString& text) const {
    return !StripeCardRules::table().possibleKinds(CardRuleTable::digitsOf(text)).isEmpty();
}

unsigned ORVStripeCreditCardValidator::cardNumberMaxLength(const QString& text) const {
    return static_cast<unsigned>(StripeCardRules::lengthForBrand(brandOf(text)));
}

unsigned ORVStripeCreditCardValidator::cvcMinLengthForCardNumber(const QString&) const {
    // The card number is ignored, so every brand shares this minimum.
    return kMinimumCodeLength;
}

unsigned ORVStripeCreditCardValidator::cvcMaxLengthForCardNumber(const QString& text) const {
    // The maximum follows the detected brand and may differ between brands, unlike the fixed
    // minimum.
    return static_cast<unsigned>(StripeCardRules::cvcMaxLengthForBrand(brandOf(text)));
}

bool ORVStripeCreditCardValidator::isExpirationValidYear(const QString& year, const QString& month) const {
    const std::optional<int> yearNumber = CardRuleTable::numberOf(year);
    const std::optional<int> monthNumber = CardRuleTable::numberOf(month);
    // Fails when either text is not a number; otherwise the rule table's expiry check decides.
    return yearNumber && monthNumber && CardRuleTable::isExpiryValid(*yearNumber, *monthNumber);
}

std::optional<ORVFormattedCardNumber>
ORVStripeCreditCardValidator::formattedCardNumber(const QString& text, qreal distance) const {
    // Only a null text gives no result; an empty but non-null text gives an empty formatted number
    // with no kerns.
    if (text.isNull()) {
        return std::nullopt;
    }
    const QString digits = CardRuleTable::digitsOf(text);
    ORVFormattedCardNumber formatted(digits);
    const int group = StripeCardRules::groupLengthForBrand(StripeCardRules::brandForDigits(digits));
    // After the g-th digit and every g-th after it, never after the last one.
    for (int index = group - 1; group > 0 && index < digits.size() - 1; index += group) {
        formatted.addKern(index, distance);
    }
    return formatted;
}
