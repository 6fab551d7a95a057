#pragma once

#include "kit/services/payments/CardRuleTable.h"

namespace kit {

/// The Stripe processor's card brands and the rules of each.
///
/// | brand | name             | prefixes                       | length | code | group |
/// |-------|------------------|--------------------------------|--------|------|-------|
/// | 0     | Visa             | 4                              | 16     | 3    | 4     |
/// | 1     | American Express | 34, 37                         | 15     | 4    | 4     |
/// | 2     | MasterCard       | 51-55, 2221-2720               | 16     | 3    | 4     |
/// | 3     | Discover         | 6011, 644-649, 65              | 16     | 3    | 4     |
/// | 4     | JCB              | 3528-3589                      | 16     | 3    | 4     |
/// | 5     | Diners Club      | 300-305, 36, 38, 39            | 14     | 3    | 4     |
/// | 6     | not recognised   |                                | 16     | 4    | 4     |
///
/// Where ranges overlap the longest prefix wins; the check digit is Luhn's. There is no Maestro
/// or UnionPay brand: their numbers are not recognised.
class StripeCardRules {
public:
    enum Brand : unsigned {
        Visa = 0,
        Amex = 1,
        MasterCard = 2,
        Discover = 3,
        JCB = 4,
        DinersClub = 5,
        Unknown = 6,
    };

    static const CardRuleTable& table();
    /// The brand of a number's digits.
    static Brand brandForDigits(const QString& digits);
    /// The complete length of the brand.
    static int lengthForBrand(Brand brand);
    static int cvcMaxLengthForBrand(Brand brand);
    static int groupLengthForBrand(Brand brand);
    /// Valid: complete for its brand (a recognised one) and passing the check digit.
    static bool isNumberValid(const QString& digits);
};

} // namespace kit
