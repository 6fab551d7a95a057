#include "kit/services/payments/StripeCardRules.h"

namespace kit {

namespace {

constexpr int kUnknownLength = 16;
constexpr int kUnknownCodeLength = 4;
constexpr int kGroupLength = 4;

} // namespace

const CardRuleTable& StripeCardRules::table() {
    static const CardRuleTable brands({
        {Visa, QStringLiteral("Visa"), {{4, 4}}, {16}, 3, {kGroupLength}},
        {Amex, QStringLiteral("American Express"), {{34, 34}, {37, 37}}, {15}, 4, {kGroupLength}},
        {MasterCard, QStringLiteral("MasterCard"), {{51, 55}, {2221, 2720}}, {16}, 3, {kGroupLength}},
        {Discover, QStringLiteral("Discover"), {{6011, 6011}, {644, 649}, {65, 65}}, {16}, 3, {kGroupLength}},
        {JCB, QStringLiteral("JCB"), {{3528, 3589}}, {16}, 3, {kGroupLength}},
        {DinersClub,
         QStringLiteral("Diners Club"),
         {{300, 305}, {36, 36}, {38, 39}},
         {14},
         3,
         {kGroupLength}},
    });
    return brands;
}

StripeCardRules::Brand StripeCardRules::brandForDigits(const QString& digits) {
    const CardKind* kind = table().kindForDigits(digits);
    return kind ? static_cast<Brand>(kind->kind) : Unknown;
}

int StripeCardRules::lengthForBrand(Brand brand) {
    for (const CardKind& kind : table().kinds()) {
        if (kind.kind == brand) {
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
    return kGroupLength;
}

bool StripeCardRules::isNumberValid(const QString& digits) {
    const Brand brand = brandForDigits(digits);
    return brand != Unknown && digits.size() == lengthForBrand(brand) &&
           CardRuleTable::passesCheckDigit(digits);
}

} // namespace kit
