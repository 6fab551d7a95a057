// The processors' card tables as the kit reads them from the card kinds it shares with the
// booking-service stand-in.
#include "kit/services/payments/BraintreeCardTypes.h"

#include <gtest/gtest.h>

TEST(CardKinds, AKindIsFoundByItsNameOrByTheNameTheServiceListsItBy) {
    const kit::CardRuleTable& braintree = kit::BraintreeCardTypes::table();
    for (const char* name : {"UnionPay", "China UnionPay", "CHINA UNIONPAY"}) {
        const kit::CardKind* kind = braintree.kindNamed(name);
        ASSERT_NE(kind, nullptr) << name;
        EXPECT_EQ(kind->kind, kit::BraintreeCardTypes::UnionPay) << name;
    }
    // Kinds listed by their own name are not found by an empty one.
    EXPECT_EQ(braintree.kindNamed(QString()), nullptr);
    EXPECT_EQ(braintree.kindNamed("China"), nullptr);
}
