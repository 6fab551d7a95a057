/*
 * Tests ORVUser with GoogleTest. Users are built from service records by updateFromDictionary
 * through the userFrom helper, then checked for lenient reading, payment list rules, the
 * placeholders of anonymous users, deep equality, archiving without secrets, deep copies, discount
 * cards kept per user name, and bad records and archives. kRecord is the full record most tests
 * share; each case reads it afresh, so a change made in one case never reaches the next.
 */
#include "core/ORVArchiveClasses.h"
#include "core/ORVUser.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

// Starts from a default user, so fields the record lacks keep their defaults.
std::shared_ptr<ORVUser> userFrom(const char* record) {
    auto user = std::make_shared<ORVUser>();
    user->updateFromDictionary(json(record));
    return user;
}

// Pay in car shows up as id 0 in these lists.
QList<qint64> idsOf(const ORVUser::PaymentTypes& methods) {
    QList<qint64> ids;
    for (const auto& method : methods) {
        ids << method->paymentIdValue();
    }
    return ids;
}

// Booleans arrive as true, "true", 1 and "false", a custom field value arrives as a number, and
// two locked pickup entries come one after the other; the tests below rely on each of these.
const char* kRecord = R"({
    "Id": 1042, "FirstName": "Eva", "LastName": "Lind", "MobilePhoneNumber": "+46701234567",
    "AddressList": [
        {"Scope": "pickup", "Locked": true, "StreetName": "Storgatan", "Type": "road"},
        {"Scope": "pickup", "Locked": "true", "StreetName": "Kungsgatan", "Type": "road"},
        {"Scope": "destination", "Locked": false, "StreetName": "Drottninggatan", "Type": "road"},
        {"Scope": "favourite", "Locked": true, "StreetName": "Vasagatan", "Type": "road"}],
    "CustomFields": [{"Id": "cc", "Label": "Kostnadsställe", "Value": 4711, "Required": "true"}],
    "DefaultPaymentId": 32,
    "PaymentList": [{"Id": 31, "Type": "external", "Brand": "Visa", "LastFour": "4242"},
                    {"Id": 33, "Type": "external", "Brand": "paypal", "EmailAddress": "eva@example.se"},
                    {"Id": 32, "Type": "invoice", "Label": "Lind Bygg AB"}],
    "CanPayInCar": 1,
    "EnvironmentallyFriendlyCar": "true", "StationWagon": "false", "PushNotification1": true,
    "PushNotification2": 0, "PushNotificationFeedback": "false", "SMSNotification": 1})";

} // namespace

// The later locked pickup entry wins and the unlocked destination sets nothing. The number 4711 is
// read as the text "4711". The payment list keeps the record's order 31, 33, 32, with pay in car
// (id 0) added last because CanPayInCar is 1; the lower-case brand of 33 still puts it in
// paymentTypesPayPalAccounts.
TEST(ORVUser, ReadsTheRecordWithItsLenientBooleansAndNumbers) {
    const auto user = userFrom(kRecord);
    EXPECT_EQ(user->userId(), 1042);
    EXPECT_EQ(user->name(), "Eva Lind");
    EXPECT_EQ(user->mobilePhoneNr(), "+46701234567");
    ASSERT_NE(user->lockedPickupAddress(), nullptr);
    EXPECT_EQ(user->lockedPickupAddress()->streetName(), "Kungsgatan") << "the later pickup wins";
    EXPECT_EQ(user->lockedDestinationAddress(), nullptr) << "an unlocked entry sets nothing";
    ASSERT_TRUE(user->customFields().has_value());
    ASSERT_EQ(user->customFields()->size(), 1);
    EXPECT_EQ(user->customFields()->first()->value(), "4711");
    EXPECT_TRUE(user->customFields()->first()->required());
    EXPECT_EQ(idsOf(user->paymentTypes().value()), (QList<qint64>{31, 33, 32, 0}));
    EXPECT_EQ(idsOf(user->paymentTypesCreditCards()), QList<qint64>{31});
    EXPECT_EQ(idsOf(user->paymentTypesPayPalAccounts()), QList<qint64>{33});
    // Non-external methods are the invoice and pay in car, in list order.
    EXPECT_EQ(idsOf(user->paymentTypesNonExternalProvider()), (QList<qint64>{32, 0}));
    EXPECT_EQ(user->defaultPaymentType()->paymentIdValue(), 32);
    EXPECT_FALSE(user->hasPayInCarAsTheOnlyPaymentType());
    EXPECT_TRUE(user->wantEcoFriendlyCab());
    EXPECT_FALSE(user->wantStationWagon());
    EXPECT_TRUE(user->wantPush1());
    EXPECT_FALSE(user->wantPush2());
    EXPECT_FALSE(user->wantFeedbackPush());
    EXPECT_TRUE(user->wantSMSNotification());
}

// When DefaultPaymentId matches no method, as 99 does, the first method becomes the default; the
// text "6" matches id 6. CanPayInCar alone gives a list of pay in car with default 0; a false
// value gives no default, yet a user with no methods still counts as pay-in-car only.
TEST(ORVUser, PaymentListRules) {
    struct Case {
        const char* record;
        std::optional<qint64> defaultId; // of the default method; none for no default
        bool payInCarOnly;
    };
    // In the last row a PaymentList that is not an array is ignored and "yes" counts as true, so
    // pay in car is the only method and the default.
    const Case cases[] = {
        {R"({"CanPayInCar": true})", 0, true},
        {R"({"CanPayInCar": "false"})", std::nullopt, true},
        {R"({"PaymentList": [{"Id": 5, "Type": "invoice"}, {"Id": 6, "Type": "travelaccount"}],
             "DefaultPaymentId": 99})",
         5, false},
        {R"({"PaymentList": [{"Id": 5, "Type": "invoice"}, {"Id": 6, "Type": "travelaccount"}],
             "DefaultPaymentId": "6"})",
         6, false},
        {R"({"PaymentList": [{"Id": 5, "Type": "invoice"}], "CanPayInCar": true, "DefaultPaymentId": 0})", 0,
         false},
        {R"({"PaymentList": "none", "CanPayInCar": "yes"})", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const auto user = userFrom(c.record);
        const auto method = user->defaultPaymentType();
        EXPECT_EQ(method ? std::optional<qint64>(method->paymentIdValue()) : std::nullopt, c.defaultId);
        EXPECT_EQ(user->hasPayInCarAsTheOnlyPaymentType(), c.payInCarOnly);
    }
    // A user never given a record counts as pay-in-car only and has no default.
    EXPECT_TRUE(ORVUser().hasPayInCarAsTheOnlyPaymentType());
    EXPECT_EQ(ORVUser().defaultPaymentType(), nullptr);
}

// With the clock set as here, 8460 and a half days have passed since the start of 2001, 730987200
// seconds; the extra 0.6 second rounds up to 730987201, the digits that follow "+4699" in the
// placeholder number.
TEST(ORVUser, AnAnonymousUserKeepsItsPlaceholdersButTakesTheRest) {
    kit::Clock::setNow(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 600), QTimeZone::utc()));
    const auto user = ORVUser::anonymousUserWithUsername("A1B2@anonymous.orvanta.invalid", "PW");
    EXPECT_EQ(user->mobilePhoneNr(), "+4699730987201") << "whole seconds since 2001, rounded";
    EXPECT_TRUE(user->wantPush1() && user->wantPush2() && user->wantFeedbackPush());
    EXPECT_FALSE(user->hasRealUserSettings());
    EXPECT_FALSE(user->hasRealPhoneNumber());

    // A refresh keeps the placeholder first name, last name and phone number but takes the id, the
    // payment list with pay in car (4 methods), the locked addresses and the settings.
    user->updateFromDictionary(json(kRecord));
    EXPECT_EQ(user->firstName(), "iPhone");
    EXPECT_EQ(user->lastName(), "bokning");
    EXPECT_EQ(user->mobilePhoneNr(), "+4699730987201");
    EXPECT_EQ(user->userId(), 1042);
    EXPECT_EQ(user->paymentTypes()->size(), 4);
    EXPECT_NE(user->lockedPickupAddress(), nullptr);
    EXPECT_TRUE(user->wantEcoFriendlyCab());
}

// With no number set hasRealPhoneNumber is true; a password shaped like a UUID is not a real
// password while a typed word is; once names, a real password and a number are set,
// hasRealUserSettings holds.
TEST(ORVUser, Questions) {
    ORVUser user;
    user.setFirstName("Eva");
    EXPECT_EQ(user.name(), "Eva");
    EXPECT_EQ(user.fullName(), "Eva");
    EXPECT_TRUE(user.hasRealPhoneNumber()) << "no number";
    user.setLastName("Lind");
    EXPECT_EQ(user.fullName(), "Eva Lind");
    user.setPassword("0E7C1D2A-9F3B-4C5D-8E6F-112233445566");
    EXPECT_FALSE(user.hasRealPassword());
    user.setPassword("sommar");
    EXPECT_TRUE(user.hasRealPassword());
    user.setMobilePhoneNr("+46701234567");
    EXPECT_TRUE(user.hasRealUserSettings());
    EXPECT_FALSE(user.hasLockedPickupOrDestination());
}

// Each case changes one field of a second user read from the same record: a changed user name,
// password, locked address or anonymous flag leaves the two deeply equal, while every other
// change, a reordered payment list included, makes them differ.
TEST(ORVUser, DeepEqualityIgnoresWhatARefreshDoesNotChange) {
    struct Case {
        const char* name;
        std::function<void(ORVUser&)> change;
        bool stillEqual;
    };
    const Case cases[] = {
        {"user name", [](ORVUser& u) { u.setUsername("other@brisvane.se"); }, true},
        {"password", [](ORVUser& u) { u.setPassword("other"); }, true},
        {"locked address", [](ORVUser& u) { u.setLockedPickupAddress(nullptr); }, true},
        {"anonymous flag", [](ORVUser& u) { u.setIsAnonymous(true); }, true},
        {"first name removed", [](ORVUser& u) { u.setFirstName(QString()); }, false},
        {"id", [](ORVUser& u) { u.setUserId(7); }, false},
        {"last name", [](ORVUser& u) { u.setLastName("Berg"); }, false},
        {"mobile number", [](ORVUser& u) { u.setMobilePhoneNr("+46709999999"); }, false},
        {"mobile number removed", [](ORVUser& u) { u.setMobilePhoneNr(QString()); }, false},
        {"reordered payment list",
         [](ORVUser& u) {
             // The list is copied out, swapped and set back, so only the order differs.
             ORVUser::PaymentTypes methods = *u.paymentTypes();
             std::swap(methods[0], methods[1]);
             u.setPaymentTypes(methods);
         },
         false},
        {"payment method name", [](ORVUser& u) { u.paymentTypes()->at(2)->setName("Annat AB"); }, false},
        {"no payment list", [](ORVUser& u) { u.setPaymentTypes(std::nullopt); }, false},
        {"custom field label", [](ORVUser& u) { u.customFields()->at(0)->setLabel("Projekt"); }, false},
        {"no custom fields", [](ORVUser& u) { u.setCustomFields(std::nullopt); }, false},
        {"default id", [](ORVUser& u) { u.setDefaultPaymentId(std::nullopt); }, false},
        {"feedback push", [](ORVUser& u) { u.setWantFeedbackPush(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = userFrom(kRecord);
        const auto refreshed = userFrom(kRecord);
        EXPECT_TRUE(stored->isEqualDeep(refreshed.get()));
        c.change(*refreshed);
        EXPECT_EQ(stored->isEqualDeep(refreshed.get()), c.stillEqual);
    }
    EXPECT_FALSE(userFrom(kRecord)->isEqualDeep(nullptr));
    // ORVUser::value counts a null string and an empty one as equal.
    EXPECT_TRUE(ORVUser::value(QString(), ""));
}

// A record with an empty PaymentList and no CustomFields equals a second read of itself, and its
// custom fields stay absent.
TEST(ORVUser, AbsentListsEqualAbsentLists) {
    const char* record = R"({"Id": 3, "FirstName": "Eva", "LastName": "Lind", "PaymentList": []})";
    const auto stored = userFrom(record);
    ASSERT_FALSE(stored->customFields().has_value());
    EXPECT_TRUE(stored->isEqualDeep(userFrom(record).get())) << "no custom fields";

    // A user made on the device has no payment list either.
    const auto anonymous = ORVUser::anonymousUserWithUsername("anon@brisvane.invalid", "secret");
    ASSERT_FALSE(anonymous->paymentTypes().has_value());
    EXPECT_TRUE(anonymous->isEqualDeep(anonymous.get()));
    EXPECT_TRUE(anonymous->isEqualDeep(anonymous->copy().get()));
    // Once the anonymous user holds an empty list, its copy differs from a fresh anonymous user
    // that has no list.
    anonymous->setPaymentTypes(ORVUser::PaymentTypes{});
    EXPECT_FALSE(anonymous->copy()->isEqualDeep(
        ORVUser::anonymousUserWithUsername("anon@brisvane.invalid", "secret").get()))
        << "an empty list is not an absent one";
}

// The archive bytes must hold neither the password nor the login token. An older archive is then
// made by naming the class OVUser, dropping wantFeedbackPush and setting wantPush2; reading it
// gives back the user name, null secrets, the missing flag as false, and the credit-card list,
// locked pickup, custom fields and default id.
TEST(ORVUser, TheArchiveHoldsNoSecretsAndReadsTheOlderClassName) {
    ORVArchiveClasses::registerArchiveClasses();
    const auto user = userFrom(kRecord);
    user->setUsername("eva.lind@brisvane.se");
    user->setPassword("hemligt-lösen");
    user->setLoginToken("social-token");

    const QByteArray archive = kit::KeyedArchiver::archivedDataWithRootObject(*user);
    EXPECT_FALSE(archive.contains("hemligt")) << archive.constData();
    EXPECT_FALSE(archive.contains("social-token"));

    QJsonObject older = QJsonDocument::fromJson(archive).object();
    older.insert("$class", "OVUser");
    older.remove("wantFeedbackPush");
    older.insert("wantPush2", true);
    const auto restored = std::dynamic_pointer_cast<ORVUser>(
        kit::KeyedUnarchiver::unarchiveObjectWithData(QJsonDocument(older).toJson()));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->username(), "eva.lind@brisvane.se");
    EXPECT_TRUE(restored->password().isNull());
    EXPECT_TRUE(restored->loginToken().isNull());
    EXPECT_FALSE(restored->wantFeedbackPush());
    EXPECT_TRUE(restored->wantPush2());
    EXPECT_EQ(idsOf(restored->paymentTypesCreditCards()), QList<qint64>{31}) << "split lists are rebuilt";
    EXPECT_EQ(restored->lockedPickupAddress()->streetName(), "Kungsgatan");
    EXPECT_EQ(restored->customFields()->first()->label(), "Kostnadsställe");
    EXPECT_EQ(restored->defaultPaymentId(), 32);
}

// Unlike the archive, a copy carries the password and login token, and its payment methods and
// custom fields are separate objects: changing the copy's leaves the user's as they were.
TEST(ORVUser, ACopyIsDeepAndKeepsTheSecrets) {
    const auto user = userFrom(kRecord);
    user->setPassword("hemligt");
    user->setLoginToken("token");
    const auto copy = user->copy();
    EXPECT_TRUE(copy->isEqualDeep(user.get()));
    EXPECT_EQ(copy->password(), "hemligt");
    EXPECT_EQ(copy->loginToken(), "token");
    copy->paymentTypes()->first()->setName("Ändrat");
    copy->customFields()->first()->setValue("1");
    EXPECT_TRUE(user->paymentTypes()->first()->name().isNull());
    EXPECT_EQ(user->customFields()->first()->value(), "4711");
}

// The card is kept in the standard user defaults under "discount-" followed by the user name, so
// two users keep separate cards and clearing one leaves the other's. A card with a Name only has a
// null identifier and description.
TEST(ORVUser, TheDiscountCardIsKeptPerUserName) {
    ORVUser eva;
    eva.setUsername("eva@brisvane.se");
    ORVUser olle;
    olle.setUsername("olle@brisvane.se");
    EXPECT_EQ(eva.discountInformation(), nullptr);

    eva.setDiscountInformation(
        ORVDiscountInformation::discountInformationFromDictionary(json(R"({"Name": "Student"})")));
    olle.setDiscountInformation(ORVDiscountInformation::discountInformationFromDictionary(
        json(R"({"Identifier": "P1", "Name": "Pensionär"})")));
    const auto card = eva.discountInformation();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Student");
    EXPECT_TRUE(card->identifier().isNull());
    EXPECT_TRUE(card->description().isNull());
    EXPECT_TRUE(kit::UserDefaults::standardUserDefaults().contains("discount-eva@brisvane.se"));

    eva.setDiscountInformation(nullptr);
    EXPECT_EQ(eva.discountInformation(), nullptr);
    EXPECT_EQ(olle.discountInformation()->identifier(), "P1");
}

// Wrong types are dropped or turned into text: the id "abc" gives none, 12 gives the first name
// "12", null a null last name, a text CustomFields none, and only the object entry of PaymentList
// becomes a method, its array Type read as null. The array CanPayInCar adds no pay in car, so one
// method remains.
TEST(ORVUser, BadRecordsAndArchivesAreReadLeniently) {
    const auto user = userFrom(R"({"Id": "abc", "FirstName": 12, "LastName": null, "MobilePhoneNumber": {},
        "AddressList": {"Scope": "pickup"}, "CustomFields": "none", "PaymentList": [7, "x", null, {"Type": []}],
        "CanPayInCar": [], "PushNotification1": "maybe", "DefaultPaymentId": true})");
    EXPECT_FALSE(user->userId().has_value());
    EXPECT_EQ(user->firstName(), "12");
    EXPECT_TRUE(user->lastName().isNull());
    EXPECT_FALSE(user->customFields().has_value());
    ASSERT_EQ(user->paymentTypes()->size(), 1);
    EXPECT_TRUE(user->paymentTypes()->first()->type().isNull());
    EXPECT_FALSE(user->wantPush1());
    EXPECT_FALSE(user->defaultPaymentId().has_value());

    // Each of these archives either fails to read, giving null, or gives a user without a payment
    // list or id; the last holds a wrong class inside the list and a text id.
    for (const char* archive :
         {"", "not json", "[]", R"({"$class": "ORVAddress"})",
          R"({"$class": "ORVUser", "paymentTypes": [{"$class": "ORVAddress"}], "userId": "x"})"}) {
        const auto read = kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(QByteArray(archive));
        if (read) {
            EXPECT_FALSE(read->paymentTypes().has_value()) << archive;
            EXPECT_FALSE(read->userId().has_value()) << archive;
        }
    }
}
