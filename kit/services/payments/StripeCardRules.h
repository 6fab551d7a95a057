#pragma once

#include "kit/services/payments/CardRuleTable.h"

namespace kit {

/// The Stripe processor's card brands and the rules of each: the "stripe" table of the card
/// kinds (shared/card-kinds.json, `CardRuleTable::ofProcessor`), one kind for each brand below
/// but `Unknown`, which the booking-service stand-in names its cards by too. A number of no brand
/// takes 16 digits and a code of up to 4.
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
