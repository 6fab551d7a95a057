/*
 * Answers the card form's questions about a typed number, its security code and its expiry from
 * the processor's card-rule table. Most methods first look up the card kind for the text's digits,
 * skipping the lookup for empty text. They then answer from that kind's lengths, code length and
 * digit groups, and brainTreeTypeToOrvantaType turns the kind into the library's brand.
 */
#include "payments/ORVBraintreeCreditCardValidator.h"

#include "kit/services/payments/BraintreeCardTypes.h"

namespace {

using kit::BraintreeCardTypes;
using kit::CardRuleTable;

// Every card needs at least 3 code digits.
constexpr unsigned kMinimumCodeLength = 3;
// While the kind is unknown, up to 4 code digits are allowed.
constexpr unsigned kUnknownCodeLength = 4;

// The kind whose rules match the digits of `text`, or null when no kind matches.
const kit::CardKind* cardTypeOf(const QString& text) {
    return BraintreeCardTypes::table().kindForDigits(CardRuleTable::digitsOf(text));
}

} // namespace

ORVPaymentBrand ORVBraintreeCreditCardValidator::brainTreeTypeToOrvantaType(unsigned kind) {
    switch (kind) {
    case BraintreeCardTypes::AmericanExpress:
        return ORVPaymentBrandAmex;
    case BraintreeCardTypes::DinersClub:
        return ORVPaymentBrandDinersClub;
    case BraintreeCardTypes::Discover:
        return ORVPaymentBrandDiscover;
    case BraintreeCardTypes::MasterCard:
        return ORVPaymentBrandMasterCard;
    case BraintreeCardTypes::Visa:
        return ORVPaymentBrandVisa;
    case BraintreeCardTypes::JCB:
        return ORVPaymentBrandJCB;
    case BraintreeCardTypes::Maestro:
    // The UK variant of Maestro is shown as the same Maestro brand, and any kind without a case
    // here becomes the unknown brand.
    case BraintreeCardTypes::UKMaestro:
        return ORVPaymentBrandMaestro;
    case BraintreeCardTypes::UnionPay:
        return ORVPaymentBrandUnionPay;
    default:
        return ORVPaymentBrandUnknown;
    }
}

ORVPaymentBrand ORVBraintreeCreditCardValidator::brandForCardNumber(const QString& text) const {
    // Empty text skips the lookup and gives the unknown brand.
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    return brainTreeTypeToOrvantaType(type ? type->kind : BraintreeCardTypes::Unknown);
}

bool ORVBraintreeCreditCardValidator::isCardNumberValid(const QString& text) const {
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    const QString digits = CardRuleTable::digitsOf(text);
    // Three checks must all hold: a kind is found, the digit count is one of that kind's lengths,
    // and the check digit passes. A 16-digit number whose kind allows 16 but whose check digit
    // fails is invalid.
    return type && type->lengths.contains(digits.size()) && CardRuleTable::passesCheckDigit(digits);
}

bool ORVBraintreeCreditCardValidator::isCardNumberComplete(const QString& text) const {
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    // Adds to validity the condition that the kind counts the current digit count as an end.
    return type && isCardNumberValid(text) &&
           type->endsAt(static_cast<int>(CardRuleTable::digitsOf(text).size()));
}

bool ORVBraintreeCreditCardValidator::isCardNumberValidLength(const QString& text) const {
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    // Checks the length only, without the check digit.
    return type && type->lengths.contains(CardRuleTable::digitsOf(text).size());
}

bool ORVBraintreeCreditCardValidator::isCardNumberPotentiallyValid(const QString& text) const {
    // True while the table still names any kind the digits could become. Unlike the other methods,
    // this one gives empty text no special case.
    return !BraintreeCardTypes::table().possibleKinds(CardRuleTable::digitsOf(text)).isEmpty();
}

unsigned ORVBraintreeCreditCardValidator::cardNumberMaxLength(const QString& text) const {
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    // With no kind, the longest length across the whole table applies.
    return static_cast<unsigned>(type ? type->maxLength() : BraintreeCardTypes::table().maxLength());
}

// The text is ignored, because the minimum is the same for every kind.
unsigned ORVBraintreeCreditCardValidator::cvcMinLengthForCardNumber(const QString&) const {
    return kMinimumCodeLength;
}

unsigned ORVBraintreeCreditCardValidator::cvcMaxLengthForCardNumber(const QString& text) const {
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    // An unknown kind allows 4 digits, so a longer code is not cut off before the kind is known.
    return type ? static_cast<unsigned>(type->codeLength) : kUnknownCodeLength;
}

bool ORVBraintreeCreditCardValidator::isExpirationValidYear(const QString& year, const QString& month) const {
    // Null strings are refused at once, while empty strings go on to numberOf.
    if (year.isNull() || month.isNull()) {
        return false;
    }
    const std::optional<int> yearNumber = CardRuleTable::numberOf(year);
    const std::optional<int> monthNumber = CardRuleTable::numberOf(month);
    // Both parts must parse as numbers before the expiry test runs.
    return yearNumber && monthNumber && CardRuleTable::isExpiryValid(*yearNumber, *monthNumber);
}

std::optional<ORVFormattedCardNumber>
ORVBraintreeCreditCardValidator::formattedCardNumber(const QString& text, qreal distance) const {
    // Null text gives no result at all, which is different from empty text.
    if (text.isNull()) {
        return std::nullopt;
    }
    const kit::CardKind* type = text.isEmpty() ? nullptr : cardTypeOf(text);
    if (!type) {
        // With no kind known, the text is returned exactly as typed, with no kerning.
        return ORVFormattedCardNumber(text);
    }
    const QString digits = CardRuleTable::digitsOf(text);
    ORVFormattedCardNumber formatted(digits);
    // Adds `distance` of kerning at each index that groupEnds returns for the kind's digit groups
    // and the digit count.
    for (const int index : CardRuleTable::groupEnds(type->groups, static_cast<int>(digits.size()))) {
        formatted.addKern(index, distance);
    }
    return formatted;
}
