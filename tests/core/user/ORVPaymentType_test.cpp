/*
 * Tests ORVPaymentType with GoogleTest. The method helper builds each payment method from JSON
 * text, and the tests check lenient parsing, display and analytics texts, brand numbers, equality
 * and hash, archiving, a debug description without secrets, rebuilding from a stored order record,
 * and icons. Card logos come from a processor platform registered with the shared payment manager;
 * MarkerPlatform takes that place so each brand asked for is recorded. The fixture sets the
 * English locale before each test, so every expected text is the English one.
 */
#include "artwork/payments/ORVPayEurocardImage.h"
#include "artwork/payments/ORVPayInvoiceImage.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/ui/controls/Image.h"
#include "payments/ORVPaymentIconHelper.h"
#include "payments/ORVPaymentManager.h"
#include "payments/service/FakePaymentPlatform.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives Qt a null document whose object() is empty, so such text builds a
// method with no fields, like the {} cases.
std::shared_ptr<ORVPaymentType> method(const char* json) {
    return ORVPaymentType::paymentTypeWithDictionary(QJsonDocument::fromJson(json).object());
}

class PaymentTypeTest : public testing::Test {
protected:
    // The expected titles and names below are English, so the locale must be set before each test
    // builds a method.
    void SetUp() override { ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en")); }
};

/// A card processor whose logo of every brand is a plain picture of the asked size.
class MarkerPlatform : public FakePaymentPlatform {
public:
    MarkerPlatform() : FakePaymentPlatform(QStringLiteral("braintree")) {}
    // Records each brand asked for and returns a magenta ARGB picture of exactly the asked size,
    // so a test can tell processor logos by their size and read which brands reached the
    // processor.
    QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const override {
        asked << brandName;
        QImage logo(size.toSize(), QImage::Format_ARGB32);
        logo.fill(Qt::magenta);
        return logo;
    }
    // Mutable because logoFromBrandName is const.
    mutable QStringList asked;
};

} // namespace

// Values of the wrong JSON type are read leniently: the number 4242 becomes the text "4242", a
// null Label and an array EmailAddress give null strings, the notice's Level and Type are
// lower-cased, and the text "5" gives 5 days left.
TEST_F(PaymentTypeTest, ReadsTheServicesMethodAndItsNoticeLeniently) {
    const auto card =
        method(R"({"Id": 31, "Type": "external", "Label": null, "Brand": "Visa", "LastFour": 4242,
        "EmailAddress": ["x"], "Notification": {"Level": "WaRnInG", "Type": "PaymentExpiration", "DaysLeft": "5"}})");
    EXPECT_EQ(card->paymentId(), 31);
    EXPECT_EQ(card->type(), "external");
    EXPECT_TRUE(card->name().isNull());
    EXPECT_EQ(card->lastFour(), "4242");
    EXPECT_TRUE(card->emailAddress().isNull());
    const auto notice = card->paymentTypeNotification();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->level(), "warning");
    EXPECT_EQ(notice->type(), "paymentexpiration");
    EXPECT_EQ(notice->daysLeft(), 5);
    EXPECT_TRUE(card->hasPaymentTypeNotificationWarning());
    EXPECT_FALSE(card->hasPaymentTypeNotificationError());
    EXPECT_EQ(notice->paymentTypeNotificationTitle(), "Your card expires in 5 days");

    // Without DaysLeft the count is 0, and an error-level notice gets the expired title instead of
    // a day count.
    const auto expired =
        method(R"({"Type": "external", "Notification": {"Level": "ERROR", "Type": "PaymentExpiration"}})");
    EXPECT_TRUE(expired->hasPaymentTypeNotificationError());
    EXPECT_EQ(expired->paymentTypeNotification()->daysLeft(), 0);
    EXPECT_EQ(expired->paymentTypeNotification()->paymentTypeNotificationTitle(), "Your card has expired");

    // A Notification that is not an object gives no notice at all, and the text "x" as Id gives no
    // id.
    const auto bare = method(R"({"Notification": "soon", "Id": "x"})");
    EXPECT_FALSE(bare->paymentId().has_value());
    EXPECT_EQ(bare->paymentTypeNotification(), nullptr);
    EXPECT_FALSE(bare->hasPaymentTypeNotificationWarning());
}

// Each row fixes all seven results for one record; none stands for a null string that must stay
// null.
TEST_F(PaymentTypeTest, TextsOfEveryKind) {
    struct Case {
        const char* json;
        bool payPal, card;
        QString type, title, detail, name, analytics;
    };
    // A default QString is null, unlike "", so it marks a text that must be absent, not merely
    // empty.
    const QString none;
    // Card, prepaid card and voucher rows fall back to the pay-in-car analytics words; a travel
    // account without a label keeps empty brackets in its analytics name though its displayName
    // has none; the empty record gets the title " ()" and a null name.
    const Case cases[] = {
        {R"({"Id": 0, "Type": "paycash"})", false, false, "Pay in car", "Pay in car", none, "Pay in car",
         "Betala i bil"},
        {R"({"Type": "travelaccount", "Label": "Travel account"})", false, false, "Travel account",
         "Travel account", none, "Travel account (Travel account)", "Resekonto (Travel account)"},
        {R"({"Type": "travelaccount"})", false, false, "Travel account", "Travel account", none,
         "Travel account", "Resekonto ()"},
        {R"({"Type": "invoice", "Label": "Invoice"})", false, false, "Invoice", "Invoice", none,
         "Invoice (Invoice)", "Faktura (Invoice)"},
        {R"({"Type": "invoice", "Label": "Lind Bygg AB"})", false, false, "Invoice", "Invoice",
         "Lind Bygg AB", "Invoice (Lind Bygg AB)", "Faktura (Lind Bygg AB)"},
        {R"({"Type": "creditcard", "Label": "Företagskort"})", false, false, "Payment card", "Payment card",
         "Företagskort", "Payment card (Företagskort)", "Betala i bil"},
        {R"({"Type": "creditcard_prepaid"})", false, false, "Payment card", "Payment card", none,
         "Payment card", "Betala i bil"},
        {R"({"Type": "external", "Brand": "PayPal", "EmailAddress": "eva@example.se"})", true, false,
         "PayPal", "PayPal", "eva@example.se", "PayPal (eva@example.se)", "PayPal"},
        {R"({"Type": "external", "Brand": "Visa", "LastFour": "4242"})", false, true, "Payment card",
         "Payment card", "**** **** **** 4242", "Payment card (****4242)", "Visa"},
        {R"({"Type": "external", "Brand": "MasterCard", "Label": "Jobbkortet", "LastFour": "5100"})", false,
         true, "Payment card", "Jobbkortet", "**** **** **** 5100", "Jobbkortet", "MasterCard"},
        {R"({"Type": "external", "Brand": "Amex"})", false, true, "Payment card", "Payment card", none,
         "Payment card", "Amex"},
        {R"({"Type": "voucher", "Label": "Sommar"})", false, false, "voucher", "voucher (Sommar)", none,
         "voucher (Sommar)", "Betala i bil"},
        {R"({})", false, false, none, " ()", none, none, "Betala i bil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto payment = method(c.json);
        EXPECT_EQ(payment->isPayPalAccount(), c.payPal);
        EXPECT_EQ(payment->isCreditCard(), c.card);
        EXPECT_EQ(payment->displayType(), c.type);
        EXPECT_EQ(payment->displayTitle(), c.title);
        EXPECT_EQ(payment->displayDetail(), c.detail);
        // QString's == treats null and empty as equal, so nullness is compared on its own; the
        // same holds for the name two lines down.
        EXPECT_EQ(payment->displayDetail().isNull(), c.detail.isNull());
        EXPECT_EQ(payment->displayName(), c.name);
        EXPECT_EQ(payment->displayName().isNull(), c.name.isNull());
        EXPECT_EQ(payment->displayNameForAnalytics(), c.analytics);
    }
}

// Null, empty and the pay-in-car spellings in the table all give the pay-in-car words; each
// "Invoice" in a name is replaced, so "Invoice (Invoice AB)" gives "Faktura (Faktura AB)";
// lower-case "invoice" is left alone, and card names pass through unchanged.
TEST_F(PaymentTypeTest, StoredNamesTurnIntoTheSwedishAnalyticsWords) {
    const std::pair<QString, QString> cases[] = {
        {QString(), "Betala i bil"},
        {"", "Betala i bil"},
        {"Pay in car", "Betala i bil"},
        {"Betale i bilen", "Betala i bil"},
        {"Invoice (Invoice AB)", "Faktura (Faktura AB)"},
        {"Faktura (Lasku Oy)", "Faktura (Lasku Oy)"},
        {"Matkatili (Invoice)", "Resekonto (Invoice)"},
        {"invoice", "invoice"},
        {"Payment card (****4242)", "Payment card (****4242)"},
    };
    for (const auto& [stored, swedish] : cases) {
        EXPECT_EQ(ORVPaymentType::swedishTranslationOfPaymentTypeString(stored), swedish)
            << stored.toStdString();
    }
}

// Each row is a whole brand string: the spelled-out and short names of one brand meet on one
// number, while a longer string that only starts with a known brand stays unknown, as does a null
// brand.
TEST_F(PaymentTypeTest, BrandNumbersFromTheWholeBrand) {
    const std::pair<QString, ORVPaymentBrand> cases[] = {
        {"VISA", ORVPaymentBrandVisa},
        {"MasterCard", ORVPaymentBrandMasterCard},
        {"discover", ORVPaymentBrandDiscover},
        {"JCB", ORVPaymentBrandJCB},
        {"American Express", ORVPaymentBrandAmex},
        {"amex", ORVPaymentBrandAmex},
        {"Diners Club", ORVPaymentBrandDinersClub},
        {"UK Maestro", ORVPaymentBrandMaestro},
        {"China UnionPay", ORVPaymentBrandUnionPay},
        {"Visa Electron", ORVPaymentBrandUnknown},
        {QString(), ORVPaymentBrandUnknown},
    };
    for (const auto& [brand, number] : cases) {
        // A fresh method per row, so the brand of one row cannot reach the next.
        ORVPaymentType payment;
        payment.setBrand(brand);
        EXPECT_EQ(payment.paymentBrandForPaymentType(), number) << brand.toStdString();
    }
}

// Equality compares the id as an integer, so 7.0 and "7" both match 7, and needs the same type;
// other fields such as Label are ignored.
TEST_F(PaymentTypeTest, EqualByIntegerIdAndPresentType) {
    const auto seven = method(R"({"Id": 7, "Type": "invoice"})");
    struct Case {
        const char* other;
        bool equal;
    };
    const Case cases[] = {
        {R"({"Id": 7.0, "Type": "invoice", "Label": "Another"})", true},
        {R"({"Id": "7", "Type": "invoice"})", true},
        {R"({"Id": 7, "Type": "travelaccount"})", false},
        {R"({"Id": 8, "Type": "invoice"})", false},
        {R"({"Id": 7})", false},
    };
    for (const Case& c : cases) {
        const auto other = method(c.other);
        EXPECT_EQ(seven->isEqual(other.get()), c.equal) << c.other;
        // Equal methods must hash alike; unequal ones are not checked for different hashes.
        if (c.equal) {
            EXPECT_EQ(seven->hash(), other->hash());
        }
    }
    EXPECT_FALSE(seven->isEqual(nullptr));
    const auto untyped = method(R"({"Id": 1})");
    // isEqual holds for the very same object even without a type, but isEqualToPaymentType needs a
    // type on both sides and so fails here.
    EXPECT_TRUE(untyped->isEqual(untyped.get()));
    EXPECT_FALSE(untyped->isEqualToPaymentType(untyped.get()));
    // No id counts as 0, the id of pay in car.
    EXPECT_TRUE(method(R"({"Type": "paycash"})")->isEqual(ORVPaymentType::paymentTypeForPayCash().get()));
}

// The archive keeps fields under its own keys (lastfour, emailaddress, the notice's daysLeft). An
// older archive is then made by renaming the class to OVPaymentType and dropping daysLeft; reading
// it must give an equal method whose notice has 0 days left and still counts as a warning.
TEST_F(PaymentTypeTest, ArchiveKeepsEveryValueAndReadsTheOlderClassName) {
    ORVArchiveClasses::registerArchiveClasses();
    const auto card =
        method(R"({"Id": 31, "Type": "external", "Label": "Jobb", "Brand": "Visa", "LastFour": "4242",
        "EmailAddress": "e@x.se", "Notification": {"Level": "warning", "Type": "paymentexpiration", "DaysLeft": 5}})");
    const QJsonObject archive = kit::KeyedArchiver::archivedJsonWithRootObject(*card);
    EXPECT_EQ(archive.value("lastfour"), "4242");
    EXPECT_EQ(archive.value("emailaddress"), "e@x.se");
    EXPECT_EQ(archive.value("paymentTypeNotification").toObject().value("daysLeft"), 5);

    QJsonObject older = archive;
    older.insert("$class", "OVPaymentType");
    QJsonObject notice = older.value("paymentTypeNotification").toObject();
    notice.remove("daysLeft");
    older.insert("paymentTypeNotification", notice);
    // dynamic_pointer_cast gives null if the unarchived object is not an ORVPaymentType, which the
    // next assertion catches.
    const auto restored = std::dynamic_pointer_cast<ORVPaymentType>(
        kit::KeyedUnarchiver::unarchiveObjectWithData(QJsonDocument(older).toJson()));
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->isEqual(card.get()));
    EXPECT_EQ(restored->name(), "Jobb");
    EXPECT_EQ(restored->brand(), "Visa");
    EXPECT_EQ(restored->lastFour(), "4242");
    EXPECT_EQ(restored->emailAddress(), "e@x.se");
    ASSERT_NE(restored->paymentTypeNotification(), nullptr);
    EXPECT_EQ(restored->paymentTypeNotification()->daysLeft(), 0);
    EXPECT_TRUE(restored->hasPaymentTypeNotificationWarning());
}

// The debug text names the brand but must leave out the last four digits and the e-mail address.
TEST_F(PaymentTypeTest, TheDebugDescriptionShowsNoCardDigitsOrAddress) {
    const auto card = method(R"({"Id": 31, "Type": "external", "Brand": "Visa", "LastFour": "4242",
                                 "EmailAddress": "eva@example.se"})");
    const QString description = card->debugDescription();
    EXPECT_TRUE(description.contains("brand: Visa"));
    EXPECT_FALSE(description.contains("4242"));
    EXPECT_FALSE(description.contains("eva@example.se"));
}

// A null order record gives no method; a filled record gives back its id, type and digits, and no
// notice, since the record sets none.
TEST_F(PaymentTypeTest, RebuiltFromAStoredOrder) {
    EXPECT_EQ(ORVPaymentType::paymentTypeFromOrderPaymentType(nullptr), nullptr);
    auto record =
        NSManagedObjectContext_OrvantaLibrary::sharedContext().insertNewObject<DbOrderPaymentType>();
    record->setPaymentId(31);
    record->setType("external");
    record->setBrand("Visa");
    record->setLastFour("4242");
    const auto rebuilt = ORVPaymentType::paymentTypeFromOrderPaymentType(record.get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->paymentId(), 31);
    EXPECT_TRUE(rebuilt->isCreditCard());
    EXPECT_EQ(rebuilt->lastFour(), "4242");
    EXPECT_EQ(rebuilt->paymentTypeNotification(), nullptr);
}

// The shared manager gets MarkerPlatform, so every processor logo in this test is a magenta
// picture whose brand is recorded in asked.
TEST_F(PaymentTypeTest, IconsByKind) {
    auto platform = std::make_shared<MarkerPlatform>();
    ORVPaymentManager::sharedInstance().registerPlatform(platform);
    const QImage invoice = ORVPayInvoiceImage::image();

    // Invoice, travel account, plain creditcard and the empty record all share the invoice page
    // picture.
    for (const char* json :
         {R"({"Type": "invoice"})", R"({"Type": "travelaccount"})", R"({"Type": "creditcard"})", R"({})"}) {
        EXPECT_EQ(method(json)->imageForPaymentType(), invoice) << json;
    }
    // A brand string holding the wordmark's name, written as one word, uses the built-in 40 by 4
    // wordmark and asks the processor nothing.
    const QImage eurocard =
        method(R"({"Type": "external", "Brand": "Visa EuroCard Gold"})")->imageForPaymentType();
    EXPECT_EQ(eurocard, ORVPayEurocardImage::image());
    EXPECT_EQ(eurocard.deviceIndependentSize(), QSizeF(40, 4));

    // Written apart with a space, the name does not match the wordmark and goes to the processor,
    // which returns the 50 by 33 size asked by imageForPaymentType; the small dark-background icon
    // asks for 35 by 20.
    const QImage logo = method(R"({"Type": "external", "Brand": "euro card"})")->imageForPaymentType();
    EXPECT_EQ(logo.size(), QSize(50, 33));
    const QImage small = method(R"({"Type": "external", "Brand": "Diners"})")->smallImageForDarkBackground();
    EXPECT_EQ(small.size(), QSize(35, 20));
    // Exactly these two brands reached the processor, in this order.
    EXPECT_EQ(platform->asked, (QStringList{"euro card", "Diners"}));

    // A brand with a picture of its own never asks the processor.
    EXPECT_EQ(method(R"({"Type": "external", "Brand": "VISA Electron"})")
                  ->smallImageForBrightBackground()
                  .deviceIndependentSize(),
              QSizeF(35, 20));
    EXPECT_EQ(method(R"({"Type": "paycash"})")->imageForPaymentType().deviceIndependentSize(),
              QSizeF(35, 20));
    // Still two: the brand with a picture of its own and pay in car added no asks.
    EXPECT_EQ(platform->asked.size(), 2);
}

// Invoice, travel account and the empty record use the small invoice pictures of the library
// bundle, one for bright and a different one for dark backgrounds.
TEST_F(PaymentTypeTest, MethodsPaidAfterwardsHaveTheSmallInvoicePicture) {
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    ASSERT_NE(bundle, nullptr);
    const QImage bright = kit::Image::named(QStringLiteral("card_small_invoice"), *bundle).bitmap();
    const QImage dark = kit::Image::named(QStringLiteral("card_small_invoice_w"), *bundle).bitmap();
    ASSERT_FALSE(bright.isNull());
    // Were the two pictures equal, the bright and dark checks below could not catch a swap.
    ASSERT_NE(bright, dark);
    for (const char* json : {R"({"Type": "invoice"})", R"({"Type": "travelaccount"})", R"({})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(method(json)->smallImageForBrightBackground(), bright);
        EXPECT_EQ(method(json)->smallImageForDarkBackground(), dark);
    }
    // Pay in car has a small picture of its own, not the invoice one.
    EXPECT_NE(method(R"({"Type": "paycash"})")->smallImageForBrightBackground(), bright);
}

// With no platforms and no fallback nothing can draw a card logo, so both the method's icon and
// the helper's icon for a null brand are null images.
TEST_F(PaymentTypeTest, WithoutAProcessorACardHasNoIcon) {
    ORVPaymentManager& payments = ORVPaymentManager::sharedInstance();
    payments.setPlatforms({});
    payments.setFallbackPlatform(nullptr);
    EXPECT_TRUE(method(R"({"Type": "external", "Brand": "Visa"})")->imageForPaymentType().isNull());
    EXPECT_TRUE(ORVPaymentIconHelper::cardIconForBrand(QString(), 50, 33).isNull());
}

// Samples the drawn invoice page at points in device-independent units: ink at (2, 12), a
// transparent hole on a text line at (8, 8.5), and transparency past the folded corner at (15.5,
// 0.5).
TEST(PaymentImages, TheInvoicePageLeavesItsTextLinesEmpty) {
    const QImage page = ORVPayInvoiceImage::image();
    EXPECT_EQ(page.deviceIndependentSize(), QSizeF(16, 20));
    const qreal scale = page.devicePixelRatio();
    // Scaling by devicePixelRatio lets the same points hit the right pixels at any drawing scale;
    // toPoint rounds to the nearest pixel.
    const auto pixel = [&](qreal x, qreal y) {
        return page.pixelColor(QPointF(x * scale, y * scale).toPoint());
    };
    EXPECT_EQ(pixel(2, 12), QColor(54, 54, 54));
    EXPECT_EQ(pixel(8, 8.5).alpha(), 0) << "a text line is a hole";
    EXPECT_EQ(pixel(15.5, 0.5).alpha(), 0) << "beyond the folded corner";

    const QImage wordmark = ORVPayEurocardImage::image();
    const qreal wordmarkScale = wordmark.devicePixelRatio();
    // The wordmark is sampled the same way at (0.5, 2), where alpha must be above 200 of 255.
    EXPECT_GT(wordmark.pixelColor(QPointF(0.5 * wordmarkScale, 2 * wordmarkScale).toPoint()).alpha(), 200)
        << "the E's stem";
}
