/*
 * Tests keyed archiving of addresses and custom fields into JSON that carries a "$class" name, and
 * restoring them from the archived bytes. The checks cover which fields the archive keeps, how
 * absent or malformed entries are restored, and that older class names decode only after
 * ORVArchiveClasses::registerArchiveClasses. The archive reader and writer are separate from the
 * service JSON readers and follow their own rules.
 */
#include "core/ORVAddress.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVCustomField.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using kit::KeyedArchiver;
using kit::KeyedUnarchiver;

namespace {

// Unarchivers take raw bytes, so hand-written archives are passed as the bytes of their JSON text.
QByteArray bytes(const char* json) {
    return QByteArray(json);
}

} // namespace

// The address archive keeps only ten fields. Sub type, flight number, country code and
// hasStreetNumbers are lost, so a restored airport is no longer an airport.
TEST(ValueArchives, AddressKeepsItsArchivedFieldsOnly) {
    const auto airport = ORVAddress::addressFromJsonDictionary(QJsonDocument::fromJson(R"({
        "Id": 88, "StreetName": "Arlanda", "StreetNumber": 5, "StreetLetter": "C", "City": "Sigtuna",
        "ZipCode": 19045, "CountryCode": "SE", "Latitude": 59.65, "Longitude": 17.93,
        "Type": "institution", "SubType": "airport", "FlightNo": "SK1", "Label": "Work",
        "HasStreetNumbers": true})")
                                                                   .object());
    ASSERT_TRUE(airport->isAirport());

    // The archive uses lower-camel keys, unlike the service's capitalised keys.
    const QJsonObject archive = KeyedArchiver::archivedJsonWithRootObject(*airport);
    EXPECT_EQ(archive, QJsonDocument::fromJson(R"({
        "$class": "ORVAddress", "streetName": "Arlanda", "type": "institution", "city": "Sigtuna",
        "streetLetter": "C", "label": "Work", "streetNumber": 5, "streetId": 88, "zipcode": 19045,
        "latitude": 59.65, "longitude": 17.93})")
                           .object());

    const auto restored = KeyedUnarchiver::unarchivedObjectOfClass<ORVAddress>(
        KeyedArchiver::archivedDataWithRootObject(*airport));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->streetId(), 88);
    EXPECT_EQ(restored->streetName(), "Arlanda");
    EXPECT_EQ(restored->streetNumber(), 5);
    EXPECT_EQ(restored->streetLetter(), "C");
    EXPECT_EQ(restored->city(), "Sigtuna");
    EXPECT_EQ(restored->zipcode(), 19045);
    EXPECT_DOUBLE_EQ(restored->latitude(), 59.65);
    EXPECT_DOUBLE_EQ(restored->longitude(), 17.93);
    EXPECT_EQ(restored->type(), "institution");
    EXPECT_EQ(restored->label(), "Work");
    EXPECT_TRUE(restored->subType().isNull());
    EXPECT_TRUE(restored->flightNo().isNull());
    EXPECT_TRUE(restored->countryCode().isNull());
    EXPECT_FALSE(restored->hasStreetNumbers());
    EXPECT_FALSE(restored->isAirport());
}

// Null texts are left out of the archive, while the five numbers are always written, as 0 when
// unset.
TEST(ValueArchives, AbsentTextsAndNumbersStayAbsentAndZero) {
    ORVAddress empty;
    EXPECT_EQ(
        KeyedArchiver::archivedJsonWithRootObject(empty),
        QJsonDocument::fromJson(R"({"$class": "ORVAddress", "streetNumber": 0, "streetId": 0, "zipcode": 0,
                                          "latitude": 0, "longitude": 0})")
            .object());
    // The archive reader is stricter than addressFromJsonDictionary. A text streetNumber "12"
    // gives 0, a zipcode of 1e40 gives 0 instead of being clamped, and "north" gives a latitude of
    // 0.
    const auto restored = KeyedUnarchiver::unarchivedObjectOfClass<ORVAddress>(
        bytes(R"({"$class": "ORVAddress", "streetName": "Storgatan", "streetNumber": "12",
                  "zipcode": 1e40, "latitude": "north"})"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->streetName(), "Storgatan");
    EXPECT_TRUE(restored->type().isNull());
    EXPECT_TRUE(restored->streetLetter().isNull());
    EXPECT_EQ(restored->streetNumber(), 0);
    EXPECT_EQ(restored->zipcode(), 0);
    EXPECT_EQ(restored->latitude(), 0);
}

// Before registration, archives that name the older classes decode to nullptr, both untyped and
// when a class is requested.
TEST(ValueArchives, OlderClassNamesDecodeOnceRegistered) {
    const QByteArray olderAddress =
        bytes(R"({"$class": "OVAddress", "streetName": "Storgatan", "streetId": 3})");
    const QByteArray olderField = bytes(R"({"$class": "OVCustomField", "fieldId": "cc", "required": true})");
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithData(olderAddress), nullptr);
    EXPECT_EQ(KeyedUnarchiver::unarchivedObjectOfClass<ORVCustomField>(olderField), nullptr);

    // Maps the older class names onto today's classes, which the rest of this test relies on.
    ORVArchiveClasses::registerArchiveClasses();

    const auto address =
        std::dynamic_pointer_cast<ORVAddress>(KeyedUnarchiver::unarchiveObjectWithData(olderAddress));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->streetName(), "Storgatan");
    EXPECT_EQ(address->streetId(), 3);

    const auto field = KeyedUnarchiver::unarchivedObjectOfClass<ORVCustomField>(olderField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->fieldId(), "cc");
    EXPECT_TRUE(field->required());
    // An absent "locked" key restores as false.
    EXPECT_FALSE(field->locked());

    // Today's names decode too, and a field is not taken for an address.
    EXPECT_NE(std::dynamic_pointer_cast<ORVCustomField>(
                  KeyedUnarchiver::unarchiveObjectWithData(bytes(R"({"$class": "ORVCustomField"})"))),
              nullptr);
    // Asking for an address gets nullptr when the archive holds a custom field, even under a
    // registered older name.
    EXPECT_EQ(KeyedUnarchiver::unarchivedObjectOfClass<ORVAddress>(olderField), nullptr);
}

// Flags are always written as JSON booleans, so an absent Required is archived as false. An empty
// value stays present through the round trip.
TEST(ValueArchives, CustomFieldRoundTripWithFlagsAsBooleans) {
    const auto field = ORVCustomField::customFieldWithDictionary(
        QJsonDocument::fromJson(R"({"Id": "ref", "Label": "Reference", "Value": "", "Locked": true})")
            .object());
    const QJsonObject archive = KeyedArchiver::archivedJsonWithRootObject(*field);
    EXPECT_EQ(archive, QJsonDocument::fromJson(R"({"$class": "ORVCustomField", "fieldId": "ref",
                                                   "label": "Reference", "value": "", "required": false,
                                                   "locked": true})")
                           .object());
    const auto restored = KeyedUnarchiver::unarchivedObjectOfClass<ORVCustomField>(
        KeyedArchiver::archivedDataWithRootObject(*field));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->fieldId(), "ref");
    EXPECT_EQ(restored->label(), "Reference");
    EXPECT_EQ(restored->value(), "");
    EXPECT_FALSE(restored->value().isNull());
    EXPECT_FALSE(restored->required());
    EXPECT_TRUE(restored->locked());

    // A field whose value was never set restores with a null value, not an empty one.
    ORVCustomField unfilled;
    const auto restoredUnfilled = KeyedUnarchiver::unarchivedObjectOfClass<ORVCustomField>(
        KeyedArchiver::archivedDataWithRootObject(unfilled));
    ASSERT_NE(restoredUnfilled, nullptr);
    EXPECT_TRUE(restoredUnfilled->value().isNull());
}
