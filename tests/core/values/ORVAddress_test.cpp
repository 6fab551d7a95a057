/*
 * Exercises the address value object from four directions: reading the service's JSON with
 * addressFromJsonDictionary, writing request JSON, comparing two addresses, and building display
 * texts from the street number and letter. The helpers parse literal JSON and build road-typed
 * addresses for the comparison table. Most tests are tables of cases run in a loop, and each
 * failure message carries the case's input so the failing row can be found. Absent texts are
 * checked with isNull, because an absent value and an empty one are kept apart throughout.
 */
#include "core/ORVAddress.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// QJsonDocument::fromJson gives a null document for malformed text, and object() on it is empty,
// so a typo in a literal quietly becomes the "{}" case.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

// Sets only the four fields the equality rules look at (id, number, letter, type), so each
// equality case can change exactly one of them.
std::shared_ptr<ORVAddress> road(qint32 id, qint32 number, const QString& letter) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(id);
    address->setStreetNumber(number);
    address->setStreetLetter(letter);
    address->setType("road");
    return address;
}

} // namespace

// Each service key maps to one accessor with the same meaning; ZipCode arrives as a JSON number
// and is read as an integer.
TEST(ORVAddress, ReadsEveryKeyOfTheServicesJson) {
    const auto address = ORVAddress::addressFromJsonDictionary(json(R"({
        "Id": 4711, "StreetName": "Storgatan", "StreetNumber": 12, "StreetLetter": "B",
        "City": "Uppsala", "ZipCode": 75320, "CountryCode": "SE", "Latitude": 59.85,
        "Longitude": 17.64, "Type": "road", "SubType": "street", "FlightNo": "SK123",
        "Label": "Home", "HasStreetNumbers": true})"));
    EXPECT_EQ(address->streetId(), 4711);
    EXPECT_EQ(address->streetName(), "Storgatan");
    EXPECT_EQ(address->streetNumber(), 12);
    EXPECT_EQ(address->streetLetter(), "B");
    EXPECT_EQ(address->city(), "Uppsala");
    EXPECT_EQ(address->zipcode(), 75320);
    EXPECT_EQ(address->countryCode(), "SE");
    EXPECT_DOUBLE_EQ(address->latitude(), 59.85);
    EXPECT_DOUBLE_EQ(address->longitude(), 17.64);
    EXPECT_EQ(address->type(), "road");
    EXPECT_EQ(address->subType(), "street");
    EXPECT_EQ(address->flightNo(), "SK123");
    EXPECT_EQ(address->label(), "Home");
    EXPECT_TRUE(address->hasStreetNumbers());
}

TEST(ORVAddress, ReadsLeniently) {
    // city uses nullptr to mean "expect a null QString", which is a different expectation from ""
    // (an empty but present text).
    struct Case {
        const char* json;
        qint32 id, number, zipcode;
        double latitude, longitude;
        bool hasStreetNumbers;
        const char* city; // nullptr: absent
    };
    // Worked readings. A Latitude of 0 counts as missing, so "Lat" 59.85 is used; a non-zero
    // Latitude wins over Lat and Lon. A text "x" reads as 0, so "Lat" "59.5" is taken. "12abc"
    // gives 12 and " 753 20" gives 753, so only a leading number is read. 12.9 gives 12 and -3.7
    // gives -3. 1e30 clamps to the int32 maximum and -1e30 to its minimum. A number City of 75320
    // becomes the text "75320", while an empty City stays empty rather than absent. "yes", 1 and
    // true all count as true.
    const Case cases[] = {
        {"{}", 0, 0, 0, 0, 0, false, nullptr},
        {R"({"Latitude": 0, "Lat": 59.85, "Lon": 17.6})", 0, 0, 0, 59.85, 17.6, false, nullptr},
        {R"({"Latitude": 59.85, "Lat": 10, "Longitude": 17.6, "Lon": 3})", 0, 0, 0, 59.85, 17.6, false,
         nullptr},
        {R"({"Latitude": "x", "Lat": "59.5"})", 0, 0, 0, 59.5, 0, false, nullptr},
        {R"({"Id": "12abc", "StreetNumber": "7", "ZipCode": " 753 20"})", 12, 7, 753, 0, 0, false, nullptr},
        {R"({"Id": null, "StreetNumber": null, "City": null, "HasStreetNumbers": null})", 0, 0, 0, 0, 0,
         false, nullptr},
        {R"({"Id": {}, "StreetNumber": [], "City": {}, "HasStreetNumbers": []})", 0, 0, 0, 0, 0, false,
         nullptr},
        {R"({"Id": 12.9, "StreetNumber": -3.7, "City": 75320, "HasStreetNumbers": 1})", 12, -3, 0, 0, 0, true,
         "75320"},
        {R"({"Id": 1e30, "StreetNumber": -1e30, "ZipCode": "99999999999"})", 2147483647, -2147483647 - 1,
         2147483647, 0, 0, false, nullptr},
        {R"({"HasStreetNumbers": "yes", "City": ""})", 0, 0, 0, 0, 0, true, ""},
        {R"({"HasStreetNumbers": "false", "Id": true})", 1, 0, 0, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const auto address = ORVAddress::addressFromJsonDictionary(json(c.json));
        EXPECT_EQ(address->streetId(), c.id) << c.json;
        EXPECT_EQ(address->streetNumber(), c.number) << c.json;
        EXPECT_EQ(address->zipcode(), c.zipcode) << c.json;
        EXPECT_DOUBLE_EQ(address->latitude(), c.latitude) << c.json;
        EXPECT_DOUBLE_EQ(address->longitude(), c.longitude) << c.json;
        EXPECT_EQ(address->hasStreetNumbers(), c.hasStreetNumbers) << c.json;
        // An empty expected city and an absent one need separate checks, because QString's
        // operator== treats a null string and an empty one as equal.
        if (c.city == nullptr) {
            EXPECT_TRUE(address->city().isNull()) << c.json;
        } else {
            EXPECT_EQ(address->city(), c.city) << c.json;
        }
    }
}

// toJSONDictionary always writes Id, Type, StreetName, StreetNumber and ZipCode, even when the
// numbers are 0. It never writes Label, SubType or HasStreetNumbers, and it leaves out absent
// texts such as StreetLetter and City. The geo variant adds Latitude and Longitude together, so an
// unset longitude is sent as 0.
TEST(ORVAddress, WritesRequestJsonWithAndWithoutCoordinates) {
    ORVAddress address;
    address.setStreetId(4711);
    address.setStreetName("Storgatan");
    address.setType("road");
    address.setLabel("Home");
    address.setSubType("street");
    address.setHasStreetNumbers(true);
    address.setLatitude(59.85);
    EXPECT_EQ(
        address.toJSONDictionary(),
        json(R"({"Id": 4711, "Type": "road", "StreetName": "Storgatan", "StreetNumber": 0, "ZipCode": 0})"));
    EXPECT_EQ(address.toJSONDictionaryWithGeoInfo(),
              json(R"({"Id": 4711, "Type": "road", "StreetName": "Storgatan", "StreetNumber": 0, "ZipCode": 0,
                       "Latitude": 59.85, "Longitude": 0})"));

    // An empty StreetLetter is present, so it is written back as ""; coordinates are absent from
    // the plain variant even though the address has them.
    const auto full = ORVAddress::addressFromJsonDictionary(json(R"({
        "Id": 1, "StreetName": "Flygplatsen", "StreetNumber": 2, "StreetLetter": "", "City": "Sigtuna",
        "ZipCode": 19045, "CountryCode": "SE", "Type": "institution", "FlightNo": "SK1"})"));
    EXPECT_EQ(full->toJSONDictionary(), json(R"({
        "Id": 1, "Type": "institution", "StreetName": "Flygplatsen", "StreetNumber": 2, "StreetLetter": "",
        "City": "Sigtuna", "ZipCode": 19045, "FlightNo": "SK1", "CountryCode": "SE"})"));
}

// In every case in the table, equality depends only on id, number, letter and type. An absent
// letter or type makes an address unequal to everything, itself included.
TEST(ORVAddress, EqualityNeedsTypeAndLetterOnBothSides) {
    struct Case {
        std::shared_ptr<ORVAddress> first, second;
        bool equal;
    };
    // With a null letter the address is unequal even to the same object (second case), so pointer
    // identity does not short-circuit the comparison.
    auto noLetter = road(5, 12, QString());
    auto withLetter = road(5, 12, "A");
    // Differs from withLetter in name, city and latitude only, and still compares equal, which
    // shows those fields are ignored.
    auto named = road(5, 12, "A");
    named->setStreetName("Another name");
    named->setCity("Elsewhere");
    named->setLatitude(1);
    auto untyped = road(5, 12, "A");
    untyped->setType(QString());
    // "" is a present letter, so two empty-lettered roads are equal where two null-lettered ones
    // are not.
    auto emptyLetters = road(5, 12, "");
    const Case cases[] = {
        {noLetter, road(5, 12, QString()), false},
        {noLetter, noLetter, false},
        {withLetter, road(5, 12, "A"), true},
        {withLetter, named, true},
        {withLetter, road(6, 12, "A"), false},
        {withLetter, road(5, 13, "A"), false},
        {withLetter, road(5, 12, "a"), false},
        {withLetter, untyped, false},
        {untyped, untyped, false},
        {emptyLetters, road(5, 12, ""), true},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(cases[index].first->isEqualToAddress(cases[index].second.get()), cases[index].equal)
            << "case " << index;
    }
    // A null other address compares unequal rather than failing.
    EXPECT_FALSE(withLetter->isEqualToAddress(nullptr));
}

// The type must be exactly "institution" and the sub type exactly "airport"; the comparison is
// case-sensitive, and a null sub type gives false.
TEST(ORVAddress, AirportIsAnInstitutionOfSubTypeAirport) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"institution", "airport", true},
        {"institution", "Airport", false},
        {"road", "airport", false},
        {"institution", nullptr, false},
    };
    for (const auto& [type, subType, airport] : cases) {
        ORVAddress address;
        address.setType(type);
        // nullptr in the table stands for a null QString, not an empty one.
        address.setSubType(subType == nullptr ? QString() : QString(subType));
        EXPECT_EQ(address.isAirport(), airport) << type;
    }
}

TEST(ORVAddress, NumberAndLetterAndDisplayTexts) {
    struct Case {
        const char* name; // nullptr: absent
        qint32 number;
        const char* letter;
        const char* city;
        const char* numberAndLetter; // nullptr: absent
        const char* withNumber;
        const char* withoutNumber;
        const char* withCity;
    };
    // Worked texts. The number appears only when it is above 0, and the letter follows it with no
    // space ("12B"). With neither, streetNumberAndLetter is null, as for 0 or -4 with no letter.
    // The street text appends " " plus that part whenever it is non-null, so an empty letter
    // leaves "Storgatan ". The city is added after ", " whenever it is non-null, so an empty city
    // gives "Storgatan , ". A null name gives a leading space (" 3"). The text without a number is
    // always just the name.
    const Case cases[] = {
        {"Storgatan", 12, "B", "Uppsala", "12B", "Storgatan 12B", "Storgatan", "Storgatan 12B, Uppsala"},
        {"Storgatan", 0, "B", nullptr, "B", "Storgatan B", "Storgatan", "Storgatan B"},
        {"Storgatan", 7, nullptr, "Uppsala", "7", "Storgatan 7", "Storgatan", "Storgatan 7, Uppsala"},
        {"Storgatan", 0, nullptr, "Uppsala", nullptr, "Storgatan", "Storgatan", "Storgatan, Uppsala"},
        {"Storgatan", -4, nullptr, nullptr, nullptr, "Storgatan", "Storgatan", "Storgatan"},
        {"Storgatan", -4, "C", nullptr, "C", "Storgatan C", "Storgatan", "Storgatan C"},
        {"Storgatan", 0, "", "", "", "Storgatan ", "Storgatan", "Storgatan , "},
        {nullptr, 3, nullptr, "Uppsala", "3", " 3", "", " 3, Uppsala"},
    };
    for (const Case& c : cases) {
        ORVAddress address;
        address.setStreetName(c.name == nullptr ? QString() : QString(c.name));
        address.setStreetNumber(c.number);
        address.setStreetLetter(c.letter == nullptr ? QString() : QString(c.letter));
        address.setCity(c.city == nullptr ? QString() : QString(c.city));
        if (c.numberAndLetter == nullptr) {
            EXPECT_TRUE(address.streetNumberAndLetter().isNull()) << c.withCity;
        } else {
            EXPECT_EQ(address.streetNumberAndLetter(), c.numberAndLetter) << c.withCity;
        }
        EXPECT_EQ(address.displayStringWithStreetNumber(true), c.withNumber);
        EXPECT_EQ(address.displayStringWithStreetNumber(false), c.withoutNumber);
        EXPECT_EQ(address.displayStringWithStreetNumberAndCity(), c.withCity);
    }
}

// setStreetNumberAndLetter parses a typed text only when the type is exactly "road". The leading
// ASCII digits become the number, clamped to the int32 maximum ("99999999999"). The ASCII letters
// that follow become the letter, and digits after them are dropped ("7ab3" gives 7 and "ab"). A
// blank or a non-ASCII letter after the digits drops the letter ("12 B", "12Åb"). A leading blank
// or sign gives 0 with no letter.
TEST(ORVAddress, TypedNumberAndLetterChangeOnlyRoads) {
    struct Case {
        const char* typed; // nullptr: absent
        qint32 number;
        const char* letter; // nullptr: absent
    };
    const Case cases[] = {
        {"12b", 12, "b"},
        {"12", 12, nullptr},
        {"12 B", 12, nullptr},
        {"B", 0, "B"},
        {" 12", 0, nullptr},
        {"-12", 0, nullptr},
        {"", 0, nullptr},
        {nullptr, 0, nullptr},
        {"12Åb", 12, nullptr},
        {"7ab3", 7, "ab"},
        {"99999999999", 2147483647, nullptr},
    };
    // Starting from 5 and "Z" shows that a road's old number and letter are replaced in every
    // case, including empty and absent input.
    for (const Case& c : cases) {
        ORVAddress address;
        address.setType("road");
        address.setStreetNumber(5);
        address.setStreetLetter("Z");
        address.setStreetNumberAndLetter(c.typed == nullptr ? QString() : QString::fromUtf8(c.typed));
        EXPECT_EQ(address.streetNumber(), c.number) << (c.typed ? c.typed : "(absent)");
        if (c.letter == nullptr) {
            EXPECT_TRUE(address.streetLetter().isNull()) << (c.typed ? c.typed : "(absent)");
        } else {
            EXPECT_EQ(address.streetLetter(), c.letter) << c.typed;
        }
    }

    // Type matching is case-sensitive: "Road" and an empty type leave the number and letter
    // untouched.
    for (const char* type : {"institution", "Road", ""}) {
        ORVAddress place;
        place.setType(type);
        place.setStreetNumber(5);
        place.setStreetLetter("Z");
        place.setStreetNumberAndLetter("12b");
        EXPECT_EQ(place.streetNumber(), 5) << type;
        EXPECT_EQ(place.streetLetter(), "Z") << type;
    }
}
