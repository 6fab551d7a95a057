// The two processors' card rules: brands, lengths, codes, expiry and display of card numbers.
#include "kit/foundation/Clock.h"
#include "payments/ORVBraintreeCreditCardValidator.h"
#include "payments/ORVStripeCreditCardValidator.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Shared constant validators; each call below is to a const member.
const ORVBraintreeCreditCardValidator braintree;
const ORVStripeCreditCardValidator stripe;

// Expected brand per processor. They differ where only one processor knows a brand: Maestro and
// UnionPay only under braintree, and Switch read as Visa under stripe.
struct Card {
    const char* name;
    const char* number;
    unsigned braintreeBrand;
    unsigned stripeBrand;
};

/// Test numbers of every kind, each passing the check digit.
const Card kCards[] = {
    {"Visa", "4111 1111 1111 1111", ORVPaymentBrandVisa, ORVPaymentBrandVisa},
    {"MasterCard", "5555-5555-5555-4444", ORVPaymentBrandMasterCard, ORVPaymentBrandMasterCard},
    {"MasterCard 2-series", "2221000000000009", ORVPaymentBrandMasterCard, ORVPaymentBrandMasterCard},
    {"American Express", "3782 822463 10005", ORVPaymentBrandAmex, ORVPaymentBrandAmex},
    {"Discover", "6011111111111117", ORVPaymentBrandDiscover, ORVPaymentBrandDiscover},
    {"JCB", "3530111333300000", ORVPaymentBrandJCB, ORVPaymentBrandJCB},
    {"Diners Club", "30569309025904", ORVPaymentBrandDinersClub, ORVPaymentBrandDinersClub},
    {"Laser", "6304000000000000", ORVPaymentBrandUnknown, ORVPaymentBrandUnknown},
    {"Solo", "6334000000000004", ORVPaymentBrandUnknown, ORVPaymentBrandUnknown},
    {"Switch", "4903010000000009", ORVPaymentBrandUnknown, ORVPaymentBrandVisa},
    {"UK Maestro", "6759649826438453", ORVPaymentBrandMaestro, ORVPaymentBrandUnknown},
    {"Maestro", "5018000000000009", ORVPaymentBrandMaestro, ORVPaymentBrandUnknown},
    {"UnionPay", "6200000000000005", ORVPaymentBrandUnionPay, ORVPaymentBrandUnknown},
    {"no kind", "9999 9999 9999 9995", ORVPaymentBrandUnknown, ORVPaymentBrandUnknown},
    {"empty", "", ORVPaymentBrandUnknown, ORVPaymentBrandUnknown},
};

// Noon UTC on 15 June 2026 fixes the expiry window. TearDown restores system time so later tests
// see the real clock.
class CardRulesTest : public testing::Test {
protected:
    void SetUp() override {
        kit::Clock::setNow(QDateTime(QDate(2026, 6, 15), QTime(12, 0), QTimeZone::utc()));
    }
    void TearDown() override { kit::Clock::useSystemTime(); }
};

} // namespace

TEST_F(CardRulesTest, BrandsOfEachProcessor) {
    for (const Card& card : kCards) {
        SCOPED_TRACE(card.name);
        EXPECT_EQ(braintree.brandForCardNumber(card.number), card.braintreeBrand);
        EXPECT_EQ(stripe.brandForCardNumber(card.number), card.stripeBrand);
    }
    // Numeric codes outside each processor's known types map to the unknown brand.
    EXPECT_EQ(ORVBraintreeCreditCardValidator::brainTreeTypeToOrvantaType(99), ORVPaymentBrandUnknown);
    EXPECT_EQ(ORVStripeCreditCardValidator::stripeTypeToOrvantaType(7), ORVPaymentBrandUnknown);
}

TEST_F(CardRulesTest, NumberValidityAndLengths) {
    struct Case {
        const char* number;
        bool valid;
        bool validLength;
        bool potentiallyValid;
        unsigned maxLength;
    };
    const ORVPaymentCreditCardValidator* validators[] = {&braintree, &stripe};
    // Both processors agree on these. A Visa with a bad check digit still has a valid length and
    // could still be valid, a partial number could be valid, and the empty string could not. The
    // minimum code length is 3 for every number here.
    const Case cases[] = {
        {"4111 1111 1111 1111", true, true, true, 19},
        {"4111 1111 1111 1112", false, true, true, 19}, // check digit fails
        {"4111 1111", false, false, true, 19},
        {"3782 822463 10005", true, true, true, 15},
        {"", false, false, false, 19},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.number);
        EXPECT_EQ(braintree.isCardNumberValid(test.number), test.valid);
        EXPECT_EQ(braintree.isCardNumberValidLength(test.number), test.validLength);
        EXPECT_EQ(braintree.isCardNumberPotentiallyValid(test.number), test.potentiallyValid);
        // Maximum length is checked for braintree only: 19 for Visa and for the empty string, 15
        // for American Express. Stripe's differ, 16 for Visa and 14 for Diners, below.
        EXPECT_EQ(braintree.cardNumberMaxLength(test.number), test.maxLength);
        EXPECT_EQ(stripe.isCardNumberValid(test.number), test.valid);
        EXPECT_EQ(stripe.isCardNumberValidLength(test.number), test.validLength);
        EXPECT_EQ(stripe.isCardNumberPotentiallyValid(test.number), test.potentiallyValid);
        for (const ORVPaymentCreditCardValidator* validator : validators) {
            EXPECT_EQ(validator->cvcMinLengthForCardNumber(test.number), 3u);
        }
    }
    EXPECT_EQ(stripe.cardNumberMaxLength("4111"), 16u);
    EXPECT_EQ(stripe.cardNumberMaxLength("36"), 14u);
}

TEST_F(CardRulesTest, ANumberIsCompleteOnlyWhereNoUsualLongerNumberOfItsBrandCanFollow) {
    struct Case {
        const char* name;
        const char* number;
        bool braintreeValid;
        bool braintreeComplete;
        bool stripeComplete;
    };
    // A number counts as complete only if it is valid and no usual longer number of its brand
    // could follow. Braintree marks 16-digit Visa, Diners, Maestro and UnionPay complete, plus
    // 19-digit Visa. Stripe marks 16-digit Visa, 15-digit American Express and 14-digit Diners
    // complete, and nothing else here.
    const Case cases[] = {
        {"13-digit Visa", "4012888888881", true, false, false},
        {"16-digit Visa", "4012888888881881", true, true, true},
        {"19-digit Visa", "4012888888881881128", true, true, false},
        {"15-digit American Express", "378282246310005", true, true, true},
        {"14-digit Diners Club", "36227206271667", true, false, true},
        {"16-digit Diners Club", "3622720627166700", true, true, false},
        {"12-digit Maestro", "675900000000", true, false, false},
        {"16-digit Maestro", "6759000000001008", true, true, false},
        {"16-digit UnionPay", "6212345678901232", true, true, false},
        {"17-digit UnionPay", "62123456789012347", true, false, false},
        {"16 digits failing the check digit", "4012888888881882", false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(braintree.isCardNumberValid(test.number), test.braintreeValid);
        EXPECT_EQ(braintree.isCardNumberComplete(test.number), test.braintreeComplete);
        EXPECT_EQ(stripe.isCardNumberComplete(test.number), test.stripeComplete);
    }
}

TEST_F(CardRulesTest, OnlyDigitsThatNoBrandCanStartWithAreNotPotentiallyValid) {
    struct Case {
        const char* typed;
        bool potentiallyValid;
    };
    // A prefix passes when some brand could still begin with it, even before the brand's full
    // prefix is typed. Empty text, non-digit text and over-long input never pass.
    const Case cases[] = {
        {"5", true},   // MasterCard's 51-55
        {"22", true},  // MasterCard's 2221-2720
        {"601", true}, // Discover's 6011
        {"35", true},  // JCB's 3528-3589
        {"3", true},   // American Express, Diners Club or JCB
        {"9", false},
        {"0", false},
        {"", false},
        {"abc", false}, // no digits are no card
        {"4111 1111 1111 1111 1111", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        EXPECT_EQ(braintree.isCardNumberPotentiallyValid(test.typed), test.potentiallyValid);
        EXPECT_EQ(stripe.isCardNumberPotentiallyValid(test.typed), test.potentiallyValid);
    }
}

TEST_F(CardRulesTest, CodeLengths) {
    struct Case {
        const char* number;
        unsigned braintreeMax;
        unsigned stripeMax;
    };
    // No number, an unknown prefix or an American Express prefix allows 4 code digits. Visa and
    // MasterCard allow 3. The 6759 prefix gets 3 under braintree and 4 under stripe.
    const Case cases[] = {
        {"", 4, 4}, {"9999", 4, 4}, {"3782", 4, 4}, {"4111", 3, 3}, {"5555", 3, 3}, {"6759 6498", 3, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.number);
        EXPECT_EQ(braintree.cvcMaxLengthForCardNumber(test.number), test.braintreeMax);
        EXPECT_EQ(stripe.cvcMaxLengthForCardNumber(test.number), test.stripeMax);
    }
}

TEST_F(CardRulesTest, ExpiryFromThisMonthToTwentyYearsAhead) {
    struct Case {
        QString year;
        QString month;
        bool valid;
    };
    // With the clock in June 2026, valid dates run from June 2026 through June 2046. The month
    // must be 1 to 12 in plain digits, with a leading zero allowed, and the two-digit year 26
    // counts as 2026.
    const Case cases[] = {
        {"2026", "6", true},        // this month
        {"2026", "06", true},       //
        {"26", "7", true},          // two-digit year
        {"2026", "5", false},       // last month
        {"2046", "6", true},        // twenty years ahead
        {"2046", "7", false},       // beyond
        {"2027", "13", false},      //
        {"2027", "0", false},       //
        {"2027", QString(), false}, // a year without a month
        {QString(), "7", false},    //
        {"2027", "", false},        //
        {"20x7", "7", false},       //
        {"2027", "+7", false},      // digits only
        {"2027", " 7", false},      //
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString(test.year + "/" + test.month).toStdString());
        EXPECT_EQ(braintree.isExpirationValidYear(test.year, test.month), test.valid);
        EXPECT_EQ(stripe.isExpirationValidYear(test.year, test.month), test.valid);
    }
}

TEST_F(CardRulesTest, StripeSpacesEveryFourthDigitButTheLast) {
    struct Case {
        const char* typed;
        QString digits;
        QList<int> spacedAfter;
    };
    // Stripe strips typed spaces and marks a gap after every fourth digit except at the very end:
    // 42424 has a gap after index 3, while 4242 has none.
    const Case cases[] = {
        {"4242 4242 4242 4242", "4242424242424242", {3, 7, 11}},
        {"4242", "4242", {}},
        {"4242 4", "42424", {3}},
        {"", "", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // The second argument is the gap width, and every kerned index must carry exactly that
        // value.
        const auto formatted = stripe.formattedCardNumber(test.typed, 8);
        ASSERT_TRUE(formatted.has_value());
        EXPECT_EQ(formatted->string(), test.digits);
        EXPECT_EQ(formatted->kernedIndices(), test.spacedAfter);
        for (const int index : formatted->kernedIndices()) {
            EXPECT_EQ(formatted->kernAt(index), 8);
        }
    }
    // A null QString gives no result at all, while the empty string above gives an empty formatted
    // number.
    EXPECT_FALSE(stripe.formattedCardNumber(QString(), 8).has_value());
}

TEST_F(CardRulesTest, BraintreeSpacesTheGroupsOfTheCardType) {
    // American Express groups its digits 4, 6 and 5, so the gaps follow indexes 3 and 9.
    const auto amex = braintree.formattedCardNumber("378282246310005", 5);
    ASSERT_TRUE(amex.has_value());
    EXPECT_EQ(amex->kernAt(3), 5);
    EXPECT_EQ(amex->kernAt(9), 5);
    EXPECT_EQ(amex->kernedIndices(), (QList<int>{3, 9}));

    // Without a card type the text stays as typed, without spacing.
    for (const char* typed : {"99-99 9", "", "x"}) {
        SCOPED_TRACE(typed);
        const auto formatted = braintree.formattedCardNumber(typed, 5);
        ASSERT_TRUE(formatted.has_value());
        EXPECT_EQ(formatted->string(), QString(typed));
        EXPECT_TRUE(formatted->kernedIndices().isEmpty());
    }
    // As with stripe, only a null string gives no result.
    EXPECT_FALSE(braintree.formattedCardNumber(QString(), 5).has_value());
}
