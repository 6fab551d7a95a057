/*
 * Builds the "braintree" rule table once, on the first call, and shares it afterwards.
 */
#include "kit/services/payments/BraintreeCardTypes.h"

namespace kit {

const CardRuleTable& BraintreeCardTypes::table() {
    static const CardRuleTable types = CardRuleTable::ofProcessor(QStringLiteral("braintree"));
    return types;
}

} // namespace kit
