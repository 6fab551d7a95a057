#pragma once

#include "kit/services/payments/CardRuleTable.h"

namespace kit {

/// The Braintree processor's card kinds and the rules of each: the "braintree" table of the
/// card kinds (shared/card-kinds.json, `CardRuleTable::ofProcessor`), by which the
/// booking-service stand-in names its cards too. It holds the kinds `AmericanExpress` (1) to
/// `UKMaestro` (12) below.
///
/// Kind 0 is a number of no kind; 13 (PayPal) and 14 (Coinbase) are no cards and have pictures
/// only. Where ranges overlap, the longest prefix wins (4903 is Switch, not Visa). The check digit
/// is Luhn's; no number takes more than 19 digits.
class BraintreeCardTypes {
public:
    enum Kind : unsigned {
        Unknown = 0,
        AmericanExpress = 1,
        DinersClub = 2,
        Discover = 3,
        MasterCard = 4,
        Visa = 5,
        JCB = 6,
        Laser = 7,
        Maestro = 8,
        UnionPay = 9,
        Solo = 10,
        Switch = 11,
        UKMaestro = 12,
        PayPal = 13,
        Coinbase = 14,
    };

    static const CardRuleTable& table();
};

} // namespace kit
