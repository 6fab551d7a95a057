// The processors' hint views, card pictures and logos.
#include "payments/processors/ProcessorFixture.h"

#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVStripeLogo.h"
#include "kit/services/payments/BraintreeCardArt.h"
#include "payments/ORVBraintreeCardBrandView.h"
#include "payments/ORVBraintreePlatform.h"
#include "payments/ORVBrantreeCardCVCView.h"
#include "payments/ORVStripeCardBrandView.h"
#include "payments/ORVStripeCardCVCView.h"
#include "payments/ORVStripeCardImages.h"
#include "payments/ORVStripePlatform.h"
#include "support/TestSupport.h"

using namespace processortest;

namespace {

using HintViewTest = ProcessorTest;

} // namespace

// Gets the brand view through the platform factory rather than building it directly, so the
// dynamic_cast checks that the Braintree platform hands out its own view type; ASSERT_NE ends the
// test before any null dereference if it does not.
TEST_F(HintViewTest, BraintreeHintsShowTheProcessorsKind) {
    ORVBraintreePlatform platform;
    const auto brandView = platform.getCardBrandViewWithFrame(QRect(0, 0, 30, 20));
    auto* brand = dynamic_cast<ORVBraintreeCardBrandView*>(brandView.get());
    ASSERT_NE(brand, nullptr);
    EXPECT_EQ(brand->size(), QSize(30, 20));
    // The view is shown and events are processed before the hint's size is read, so the hint has
    // been laid out inside its parent; the check that the hint fills 30×20 depends on this order.
    brand->show();
    testsupport::processEvents();
    EXPECT_EQ(brand->cardHintView()->size(), QSize(30, 20)) << "the hint fills the view";
    struct Case {
        unsigned brand;
        unsigned kind;
    };
    // Each case pairs a brand with the hint kind the Braintree view is expected to report; a raw
    // brand value 9 with no named constant and ORVPaymentBrandUnknown both expect kind 0.
    for (const Case& test : {Case{ORVPaymentBrandAmex, 1}, Case{ORVPaymentBrandMaestro, 8}, Case{9, 0},
                             Case{ORVPaymentBrandVisa, 5}, Case{ORVPaymentBrandUnknown, 0}}) {
        brand->showBrand(test.brand);
        EXPECT_EQ(brand->cardHintView()->cardType(), test.kind) << test.brand;
    }
    // Highlighting set on the brand view is expected to reach its inner hint view.
    brand->setHighlighted(true);
    EXPECT_TRUE(brand->cardHintView()->isHighlighted());

    // The CVC view's hint starts in the CodeHint mode; an Amex brand is expected to show the code
    // on the front of the card, and Visa on the back.
    const auto codeView = platform.getCardCVCViewWithFrame(QRect(0, 0, 30, 20));
    auto* code = dynamic_cast<ORVBrantreeCardCVCView*>(codeView.get());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->cardHintView()->displayMode(), kit::BraintreeCardHintView::DisplayMode::CodeHint);
    code->showBrand(ORVPaymentBrandAmex);
    EXPECT_TRUE(code->cardHintView()->showsCodeOnFront());
    code->showBrand(ORVPaymentBrandVisa);
    EXPECT_FALSE(code->cardHintView()->showsCodeOnFront());
}

// Without a brand, highlighting swaps the placeholder for its template image and un-highlighting
// restores it; once a brand is shown, un-highlighting shows that brand's picture instead of the
// placeholder.
TEST_F(HintViewTest, StripeBrandViewChangesOnlyThePlaceholderWithTheHighlight) {
    ORVStripeCardBrandView view;
    EXPECT_EQ(view.imageName(), "stp_card_placeholder");
    view.setHighlighted(true);
    EXPECT_EQ(view.imageName(), "stp_card_placeholder_template");
    view.setHighlighted(false, false);
    EXPECT_EQ(view.imageName(), "stp_card_placeholder");

    view.setHighlighted(true);
    view.showBrand(ORVPaymentBrandVisa);
    view.setHighlighted(false, false);
    EXPECT_EQ(view.imageName(), "stp_card_visa");
    EXPECT_EQ(view.showingBrand(), ORVPaymentBrandVisa);
    // Brand values 7, 8 and 42 are expected to have no Stripe picture of their own, so each falls
    // back to the placeholder.
    for (const unsigned other : {7u, 8u, 42u}) {
        view.showBrand(other);
        EXPECT_EQ(view.imageName(), "stp_card_placeholder") << other;
    }
}

// The CVC view ignores the brand until highlighted: it shows the placeholder first, then the Amex
// or generic code picture by brand. Changing the brand while highlighted switches the picture at
// once.
TEST_F(HintViewTest, StripeCodeViewShowsTheAmexCodeOnlyWhileHighlighted) {
    ORVStripeCardCVCView view;
    view.showBrand(ORVPaymentBrandAmex);
    EXPECT_EQ(view.imageName(), "stp_card_placeholder");
    view.setHighlighted(true);
    EXPECT_EQ(view.imageName(), "stp_card_cvc_amex");
    view.showBrand(ORVPaymentBrandVisa);
    EXPECT_EQ(view.imageName(), "stp_card_cvc");
    view.setHighlighted(false);
    EXPECT_EQ(view.imageName(), "stp_card_placeholder");
}

// The view is given a size before the change. At 0.1 s the old image is still held and the
// dissolve is above zero; after 0.15 s more (0.25 s in all, past a fifth of a second) the old
// image is released and only the Amex code picture remains.
TEST_F(HintViewTest, AnAnimatedChangeDissolvesInAFifthOfASecond) {
    ORVStripeCardCVCView view;
    view.resize(30, 20);
    view.showBrand(ORVPaymentBrandAmex, false);
    view.setHighlighted(true, true);
    testsupport::advance(0.1);
    EXPECT_FALSE(view.imageView()->previousImage().isNull()) << "mid-dissolve";
    EXPECT_GT(view.imageView()->dissolve(), 0);
    testsupport::advance(0.15);
    EXPECT_TRUE(view.imageView()->previousImage().isNull());
    EXPECT_EQ(view.imageView()->image(), ORVStripeCardImage("stp_card_cvc_amex"));
}

// Every picture name used by the Stripe views and by logoFromBrandName in these tests must load to
// a non-null image.
TEST_F(HintViewTest, TheStripeCardPicturesExist) {
    for (const char* name : {"stp_card_visa", "stp_card_mastercard", "stp_card_amex", "stp_card_discover",
                             "stp_card_jcb", "stp_card_diners", "stp_card_placeholder",
                             "stp_card_placeholder_template", "stp_card_cvc", "stp_card_cvc_amex"}) {
        EXPECT_FALSE(ORVStripeCardImage(name).isNull()) << name;
    }
}

TEST_F(HintViewTest, LogosOfBrandNames) {
    ORVBraintreePlatform braintree;
    // PayPal is matched whatever its case. Its logo is drawn smaller than asked: 50×33 becomes
    // 35×23.1, which is 0.7 of each side, while an unknown name keeps the full 50×33 and uses art
    // 0.
    for (const char* name : {"PayPal", "paypal", "PAYPAL"}) {
        const QImage payPal = braintree.logoFromBrandName(name, QSizeF(50, 33));
        EXPECT_EQ(payPal.deviceIndependentSize(), QSizeF(35, 23.1)) << name;
        EXPECT_EQ(payPal, kit::BraintreeCardArt::image(13, QSizeF(35, 23.1))) << name;
    }
    const QImage unknown = braintree.logoFromBrandName("Okänt kort", QSizeF(50, 33));
    EXPECT_EQ(unknown.deviceIndependentSize(), QSizeF(50, 33));
    EXPECT_EQ(unknown, kit::BraintreeCardArt::image(0, QSizeF(50, 33)));
    EXPECT_EQ(braintree.logoFromBrandName("visa", QSizeF(50, 33)),
              kit::BraintreeCardArt::image(5, QSizeF(50, 33)));
    EXPECT_NE(braintree.logoFromBrandName("visa", QSizeF(50, 33)), unknown);
    // The platform logo is ORVBTLogo bounded by 200×26 and is expected to come out exactly at that
    // bound.
    EXPECT_EQ(braintree.logo(), ORVBTLogo::imageWithMaxSize(QSizeF(200, 26)));
    EXPECT_EQ(braintree.logo().deviceIndependentSize(), QSizeF(200, 26));

    ORVStripePlatform stripe;
    struct Case {
        QString brand;
        const char* picture;
    };
    // Only some brand names have a Stripe picture, matched here whatever their case ("VISA");
    // names without one, the empty name and a path-like string all give the placeholder.
    const Case cases[] = {
        {"American Express", "stp_card_amex"},
        {"VISA", "stp_card_visa"},
        {"Diners Club", "stp_card_placeholder"},
        {"Maestro", "stp_card_placeholder"},
        {"", "stp_card_placeholder"},
        {"../images/bg", "stp_card_placeholder"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.brand.toStdString());
        // Stripe ignores the requested size: 50×33 and 10×10 are expected to return the same
        // image.
        for (const QSizeF size : {QSizeF(50, 33), QSizeF(10, 10)}) {
            EXPECT_EQ(stripe.logoFromBrandName(test.brand, size), ORVStripeCardImage(test.picture));
        }
    }
    // The Stripe logo is expected at its own fixed size of 106×26.
    EXPECT_EQ(stripe.logo(), ORVStripeLogo::image());
    EXPECT_EQ(stripe.logo().deviceIndependentSize(), QSizeF(106, 26));
}
