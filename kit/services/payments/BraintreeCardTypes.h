#pragma once

#include "kit/services/payments/CardRuleTable.h"

namespace kit {

/// The Braintree processor's card kinds and the rules of each.
///
/// | kind | name             | prefixes                                   | lengths    | code | groups   |
/// |------|------------------|--------------------------------------------|------------|------|----------|
/// | 1    | American Express | 34, 37                                     | 15         | 4    | 4 6 5    |
/// | 2    | Diners Club      | 300-305, 36, 38, 39                        | 14-19      | 3    | 4 6 4    |
/// | 3    | Discover         | 6011, 644-649, 65                          | 16, 19     | 3    | 4        |
/// | 4    | MasterCard       | 51-55, 2221-2720                           | 16         | 3    | 4        |
/// | 5    | Visa             | 4                                          | 13, 16, 19 | 3    | 4        |
/// | 6    | JCB              | 3528-3589                                  | 16         | 3    | 4        |
/// | 7    | Laser            | 6304, 6706, 6709, 6771                     | 16-19      | 3    | 4        |
/// | 8    | Maestro          | 5018, 5020, 5038, 5893, 6761-6763          | 12-19      | 3    | 4        |
/// | 9    | UnionPay         | 62                                         | 16-19      | 3    | 4        |
/// | 10   | Solo             | 6334, 6767                                 | 16, 18, 19 | 3    | 4        |
/// | 11   | Switch           | 4903, 4905, 4911, 4936, 564182, 633110, 6333 | 16, 18, 19 | 3  | 4        |
/// | 12   | UK Maestro       | 6759, 676770, 676774                       | 12-19      | 3    | 4        |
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
