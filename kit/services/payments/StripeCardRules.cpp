/*
 * Answers brand questions from the "stripe" table, mapping each CardKind's number onto Brand and
 * falling back to fixed values for brands the table lacks.
 */
#include "kit/services/payments/StripeCardRules.h"

namespace kit {

namespace {

constexpr int kUnknownLength = 16;
constexpr int kUnknownCodeLength = 4;
constexpr int kGroupLength = 4;

} // namespace

const CardRuleTable& StripeCardRules::table() {
    // Loaded once, on first use; later calls share the same table.
    static const CardRuleTable brands = CardRuleTable::ofProcessor(QStringLiteral("stripe"));
    return brands;
}

StripeCardRules::Brand StripeCardRules::brandForDigits(const QString& digits) {
    const CardKind* kind = table().kindForDigits(digits);
    // The kind number is taken directly as the Brand value, so the table's numbers must match the
    // enum.
    return kind ? static_cast<Brand>(kind->kind) : Unknown;
}

int StripeCardRules::lengthForBrand(Brand brand) {
    for (const CardKind& kind : table().kinds()) {
        if (kind.kind == brand) {
            // Only the longest listed length counts, so a kind with lengths 13 and 16 validates
            // only 16-digit numbers.
            return kind.maxLength();
        }
    }
    return kUnknownLength;
}

int StripeCardRules::cvcMaxLengthForBrand(Brand brand) {
    for (const CardKind& kind : table().kinds()) {
        if (kind.kind == brand) {
            return kind.codeLength;
        }
    }
    return kUnknownCodeLength;
}

int StripeCardRules::groupLengthForBrand(Brand) {
    // Every brand is grouped by 4 here, whatever the table's groups say.
    return kGroupLength;
}

bool StripeCardRules::isNumberValid(const QString& digits) {
    const Brand brand = brandForDigits(digits);
    return brand != Unknown && digits.size() == lengthForBrand(brand) &&
           CardRuleTable::passesCheckDigit(digits);
}

} // namespace kit
