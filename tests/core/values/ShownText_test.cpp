// Texts of the service's answers that are only ever shown are cut, where they are read, to what a
// screen can show; those that are stored, compared or sent back are kept whole (the view that
// shows them lays out what fits).
#include "addresses/DbAddress.h"
#include "addresses/ORVAddressManager.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVAddress.h"
#include "core/ORVCustomField.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVShownText.h"
#include "core/ORVUser.h"

#include <QJsonArray>

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

/// One unbroken word of `length` characters.
QString unbroken(qsizetype length) {
    return QString(length, QLatin1Char('x'));
}

// Put after a cut; it takes one of the maxLength units, so the cut text is never longer than
// maxLength.
const QChar kEllipsis(0x2026);

} // namespace

TEST(ShownText, KeepsWhatFitsAndCutsTheRestBehindAnEllipsis) {
    // The four UTF-8 bytes form a single character outside the Basic Multilingual Plane, which
    // QString stores as a surrogate pair.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        qsizetype maxLength;
        QString shown;
    };
    // "Hej då!" has 7 units against a limit of 6, so 5 are kept plus the ellipsis. In "abc" +
    // smile + "defg", keeping 4 units would split the pair, so the cut falls back to 3, leaving
    // "abc" and the ellipsis in 4 units. With "ab" first, the whole pair fits in 4 units.
    const Case cases[] = {
        {"absent", QString(), 5, QString()},
        {"short", "Hej", 5, "Hej"},
        {"exactly the length", "Hej då", 6, "Hej då"},
        {"one too long", "Hej då!", 6, QStringLiteral("Hej d") + kEllipsis},
        {"a pair of units is not split", "abc" + smile + "defg", 5, "abc" + QString(kEllipsis)},
        {"a pair that fits stays", "ab" + smile + "defg", 5, "ab" + smile + kEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = ORVShownText::trimmed(c.text, c.maxLength);
        EXPECT_EQ(shown, c.shown);
        // A null input stays null, not empty, so callers can still tell an absent text from an
        // empty one.
        EXPECT_EQ(shown.isNull(), c.text.isNull());
    }
}

// The discount's name is cut to LineLength and its description to MessageLength, each as length -
// 1 characters plus the ellipsis. Its identifier is left whole.
TEST(ShownText, TextsThatAreOnlyShownAreCutWhereTheyAreRead) {
    const QString huge = unbroken(200000);
    const auto discount = ORVDiscountInformation::discountInformationFromDictionary(
        {{"Identifier", "K-77"}, {"Name", huge}, {"Description", huge}});
    struct Case {
        const char* name;
        QString read;
        qsizetype length;
    };
    const Case cases[] = {
        {"discount name", discount->name(), ORVShownText::LineLength},
        {"discount description", discount->description(), ORVShownText::MessageLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One unbroken run of 'x' gives no space to cut at, so the expected text is exact.
        EXPECT_EQ(c.read, unbroken(c.length - 1) + kEllipsis);
    }
    EXPECT_EQ(discount->identifier(), "K-77");
}

// Texts that are kept, compared or sent back, such as address parts, names, payment labels,
// options and field labels, come back at their full 200000 characters.
TEST(ShownText, TextsThatAreStoredComparedOrSentBackAreKeptWhole) {
    const QString huge = unbroken(200000);
    const auto address = ORVAddress::addressFromJsonDictionary({{"Id", 7},
                                                                {"StreetName", huge},
                                                                {"StreetLetter", huge},
                                                                {"City", huge},
                                                                {"FlightNo", huge},
                                                                {"Label", huge}});
    ORVUser user;
    user.updateFromDictionary({{"Email", "eva@brisvane.se"}, {"FirstName", huge}, {"LastName", huge}});
    struct Case {
        const char* name;
        QString read;
    };
    const Case cases[] = {
        {"payment label",
         ORVPaymentType::paymentTypeWithDictionary({{"Type", "creditcard"}, {"Label", huge}})->name()},
        {"wallet account", ORVPaymentType::paymentTypeWithDictionary(
                               {{"Type", "external"}, {"Brand", "PayPal"}, {"EmailAddress", huge}})
                               ->emailAddress()},
        {"street", address->streetName()},
        {"street letter", address->streetLetter()},
        {"city", address->city()},
        {"flight", address->flightNo()},
        {"address label", address->label()},
        {"first name", user.firstName()},
        {"last name", user.lastName()},
        {"passenger option", ORVPassengerOption::newFromDictionary({{"Name", huge}})->name()},
        {"custom field", ORVCustomField::customFieldWithDictionary({{"Label", huge}})->label()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read, huge);
    }
}

// An order saved from JSON keeps its from address and its delivery companies' names and short
// names whole. Reading the same "From" object through the address manager again returns the very
// object that the order holds.
TEST(ShownText, StoredAddressesAndHandlingCompaniesAreKeptWhole) {
    const QString huge = unbroken(200000);
    const QJsonObject json{
        {"OrderId", 41},
        {"Status", "pending"},
        {"From",
         QJsonObject{
             {"Id", 7}, {"StreetName", huge}, {"StreetNumber", 3}, {"City", huge}, {"Type", "street"}}},
        {"DeliveryCompanyInformation", QJsonArray{QJsonObject{{"Name", huge}, {"ShortName", huge}}}}};
    const auto order =
        ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, "eva@brisvane.se", true);
    // The order and its from address must exist before the dereferences that follow.
    ASSERT_TRUE(order && order->fromAddress());
    ASSERT_EQ(order->deliveryStatus().size(), 1);
    EXPECT_EQ(order->fromAddress()->streetName(), huge);
    EXPECT_EQ(order->fromAddress()->city(), huge);
    EXPECT_EQ(order->deliveryStatus().first()->name(), huge);
    EXPECT_EQ(order->deliveryStatus().first()->shortName(), huge);
    // Stored again, the address is found again.
    EXPECT_EQ(ORVAddressManager::dbAddressFromJSONDictionary(json.value("From").toObject(), true),
              order->fromAddress());
}
