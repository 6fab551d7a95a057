/*
 * Tests how card icons are picked. A small icon comes from a library picture when the brand text
 * contains a known word, otherwise from the configured card processor's logo. A large icon comes
 * from the processor, except for one brand that has its own built-in image. ColouredPlatform
 * paints its logos in one flat colour and records every brand it is asked for, so a test can tell
 * whose picture came back by sampling a pixel. The fixture registers two such processors and
 * selects one through the client configuration, which a test can switch.
 */
#include "PaymentCellsTesting.h"

#include "../service/FakePaymentPlatform.h"
#include "artwork/payments/ORVPayEurocardImage.h"
#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "payments/ORVPaymentIconHelper.h"
#include "payments/ORVPaymentManager.h"

#include "kit/ui/controls/Image.h"

#include <QJsonObject>

using namespace paymentcellstest;

namespace {

/// A processor whose logos are plain fills of its colour, at the asked size.
class ColouredPlatform : public FakePaymentPlatform {
public:
    ColouredPlatform(const QString& uid, QColor colour) : FakePaymentPlatform(uid), m_colour(colour) {}
    QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const override {
        // asked is mutable so the const override can record each request; the tests compare it to
        // see which brands reached this processor.
        asked << brandName;
        // The image takes the requested size, so a size check shows the logo was made for the
        // dimensions asked.
        QImage logo(size.toSize(), QImage::Format_ARGB32);
        logo.fill(m_colour);
        return logo;
    }
    mutable QStringList asked;

private:
    QColor m_colour;
};

QImage libraryPicture(const QString& name) {
    // Turns the named bundle image into a bitmap so it can be compared pixel for pixel with what
    // the helper returns.
    return kit::Image::named(name, *OrvantaLibrary::libraryBundle()).bitmap();
}

class PaymentIconsTest : public testing::Test {
protected:
    PaymentIconsTest() {
        prepare();
        // Both processors are registered up front; only the configured provider decides which one
        // the helper asks.
        ORVPaymentManager::sharedInstance().registerPlatform(braintree);
        ORVPaymentManager::sharedInstance().registerPlatform(stripe);
        // Starts on the magenta processor, so in these tests a magenta pixel means a processor
        // logo unless the test switches.
        useProvider("braintree");
    }

    static void useProvider(const char* provider) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsProvider", provider}});
    }

    std::shared_ptr<ColouredPlatform> braintree =
        std::make_shared<ColouredPlatform>("braintree", Qt::magenta);
    std::shared_ptr<ColouredPlatform> stripe = std::make_shared<ColouredPlatform>("stripe", Qt::cyan);
};

} // namespace

TEST_F(PaymentIconsTest, EveryPictureIsInTheLibraryAtItsSize) {
    for (const char* name : {"card_small_visa", "card_small_master", "card_small_amex", "card_small_euro",
                             "card_small_pp", "card_small_car"}) {
        // Each picture exists in a plain and a "_w" variant, and each must be 35 by 20.
        for (const char* ending : {"", "_w"}) {
            const QString picture = QLatin1String(name) + QLatin1String(ending);
            SCOPED_TRACE(picture.toStdString());
            const kit::Image image = kit::Image::named(picture, *OrvantaLibrary::libraryBundle());
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSizeF(35, 20));
        }
    }
}

TEST_F(PaymentIconsTest, SmallPicturesByTheFirstWordTheBrandContains) {
    // The brand is matched without regard to case, and when a brand holds two known words, as in
    // "eurocard mastercard", the master picture wins over the euro one.
    const struct {
        const char* brand;
        const char* ending;
        const char* picture; // null: the processor's logo
    } cases[] = {
        {"Visa Electron", "", "card_small_visa"},
        {"MasterCard Debit", "_w", "card_small_master_w"},
        {"eurocard mastercard", "", "card_small_master"},
        {"Eurocard", "_w", "card_small_euro_w"},
        {"amex", "", "card_small_amex"},
        {"American Express", "", nullptr},
        {"PayPal", "_w", "card_small_pp_w"},
        {"PAYPAL", "", "card_small_pp"},
        {"paypal", "", "card_small_pp"},
        {"Diners Club", "_w", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand);
        const QImage small = ORVPaymentIconHelper::smallCardIconForBrand(QString::fromLatin1(c.brand), 35, 20,
                                                                         QLatin1String(c.ending));
        if (c.picture) {
            EXPECT_EQ(small, libraryPicture(QLatin1String(c.picture)));
        } else {
            // Pixel (1, 1) lies inside any fill, so its colour tells which processor painted the
            // logo.
            EXPECT_EQ(small.size(), QSize(35, 20));
            EXPECT_EQ(small.pixelColor(1, 1), QColor(Qt::magenta)) << "the processor's logo";
        }
    }
}

TEST_F(PaymentIconsTest, LargePicturesAreTheProcessorsExceptEurocard) {
    // The brand with a built-in large image skips the processor, matched without regard to case,
    // as the next check shows.
    EXPECT_EQ(ORVPaymentIconHelper::cardIconForBrand("eurocard mastercard", 50, 33),
              ORVPayEurocardImage::image());
    // 40 by 4 is the built-in image's own size rather than the requested 50 by 33, so the
    // requested size does not apply to it.
    EXPECT_EQ(ORVPaymentIconHelper::cardIconForBrand("EUROCARD", 50, 33).deviceIndependentSize(),
              QSizeF(40, 4));
    EXPECT_EQ(ORVPaymentIconHelper::cardIconForBrand("Visa", 50, 33).pixelColor(1, 1), QColor(Qt::magenta));

    // With an empty brand a picture still comes back, because the processor is asked with the
    // empty string.
    const QImage none = ORVPaymentIconHelper::smallCardIconForBrand(QString(), 35, 20, "_w");
    EXPECT_EQ(none.size(), QSize(35, 20)) << "no brand: the processor's picture for none";
    EXPECT_TRUE(braintree->asked.contains(QString()));
}

TEST_F(PaymentIconsTest, SwitchingTheProcessorChangesItsPicturesOnly) {
    // Switching the provider sends processor logos to the cyan processor; library pictures and the
    // built-in image stay the same.
    useProvider("stripe");
    EXPECT_EQ(ORVPaymentIconHelper::cardIconForBrand("Visa", 50, 33).pixelColor(1, 1), QColor(Qt::cyan));
    EXPECT_EQ(ORVPaymentIconHelper::smallCardIconForBrand("Diners", 35, 20, "").pixelColor(1, 1),
              QColor(Qt::cyan));
    EXPECT_EQ(ORVPaymentIconHelper::smallCardIconForBrand("Visa", 35, 20, ""),
              libraryPicture("card_small_visa"));
    EXPECT_EQ(ORVPaymentIconHelper::cardIconForBrand("Eurocard", 50, 33), ORVPayEurocardImage::image());
    // Only the two lookups that fall to a processor reach it, in call order, so the library and
    // built-in lookups did not ask it.
    EXPECT_EQ(stripe->asked, (QStringList{"Visa", "Diners"}));
}
