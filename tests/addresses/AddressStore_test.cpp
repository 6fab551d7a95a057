// Stored addresses and favourites: the upsert's matching, favourites added, removed and uploaded,
// and what a stored address shows.
#include "core/user/UserFixture.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
#include "addresses/ORVAddressManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "kit/ui/DeviceProfile.h"

#include <QJsonDocument>
#include <QTimeZone>

using namespace usertest;
using namespace DbAddress_OrvantaLibrary;
using NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

// QJsonDocument::fromJson gives a null document for invalid text, so this returns an empty object
// in that case.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

// Counts every stored row of the entity. It returns -1 when the fetch gives no result, so a failed
// fetch cannot pass as a count of 0.
int storedCount(const QString& entity) {
    const auto objects = fetchAllEntitiesWithName(sharedContext(), entity, {});
    return objects ? int(objects->size()) : -1;
}

// Upserts one address from JSON text with the flag false, as most tests here do.
std::shared_ptr<DbAddress> store(const char* text) {
    return ORVAddressManager::dbAddressFromJSONDictionary(json(text), false);
}

// Some tests change the device profile, and TearDown restores the default so their truncation
// budget does not reach later tests.
class AddressStore : public UserTest {
protected:
    void TearDown() override { kit::DeviceProfile::setCurrent(kit::DeviceProfile::defaultProfile()); }
};

} // namespace

TEST_F(AddressStore, TheUpsertFindsAStoredAddressByIdOrByItsText) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        int rows;
    };
    // A stored row is matched by Id even when the city differs. Without an Id it is matched by the
    // whole text, quotes and apostrophe included. A different letter or type, a missing Type or an
    // empty dictionary always gives a second row.
    const Case cases[] = {
        {"the same JSON twice", R"({"Id": 12, "StreetName": "Storgatan", "StreetNumber": 4, "Type": "road"})",
         R"({"Id": 12, "StreetName": "Storgatan", "StreetNumber": 4, "Type": "road"})", 1},
        {"id 12 in another city",
         R"({"Id": 12, "StreetNumber": 4, "StreetLetter": "B", "City": "Uppsala", "Type": "road"})",
         R"({"Id": 12, "StreetNumber": 4, "StreetLetter": "B", "City": "Stockholm", "Type": "road"})", 1},
        {"no id, another city", R"({"StreetName": "Storgatan", "City": "Uppsala", "Type": "road"})",
         R"({"StreetName": "Storgatan", "City": "Stockholm", "Type": "road"})", 2},
        {"no id, the same text",
         R"({"StreetName": "O'Learys \"Bar\"", "City": "Uppsala", "Type": "institution"})",
         R"({"StreetName": "O'Learys \"Bar\"", "City": "Uppsala", "Type": "institution"})", 1},
        {"another letter", R"({"Id": 12, "StreetNumber": 4, "StreetLetter": "B", "Type": "road"})",
         R"({"Id": 12, "StreetNumber": 4, "Type": "road"})", 2},
        {"another type", R"({"Id": 12, "StreetNumber": 4, "Type": "road"})",
         R"({"Id": 12, "StreetNumber": 4, "Type": "institution"})", 2},
        {"no type", R"({"Id": 12, "StreetNumber": 4})", R"({"Id": 12, "StreetNumber": 4})", 2},
        {"no dictionary", R"({})", R"({})", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto stored = fetchAllEntitiesWithName(sharedContext(), DbAddress::entityName(), {});
        // Removes every stored address before each case, so the row count reflects this case
        // alone.
        for (const auto& object : stored.value_or(QList<kit::ManagedObjectPtr>())) {
            sharedContext().deleteObject(object);
        }
        // Saves after the clearing and after the first upsert, so the second upsert runs against
        // saved rows.
        ASSERT_TRUE(ORVAddressManager::save());
        const auto first = store(test.first);
        ASSERT_TRUE(ORVAddressManager::save());
        const auto second = store(test.second);
        EXPECT_EQ(storedCount(DbAddress::entityName()), test.rows);
        // Both calls return the same object exactly when they share one row.
        EXPECT_EQ(first == second, test.rows == 1);
        // The second JSON's City wins. toString(QString()) yields a null string when City is
        // absent, so a missing City must leave the city null.
        EXPECT_EQ(second->city(), json(test.second).value("City").toString(QString()));
    }
}

TEST_F(AddressStore, AMissingKeyEmptiesItsAttributeButAPositionIsKept) {
    const auto address = ORVAddressManager::dbAddressFromJSONDictionary(
        json(R"({"Id": 12, "StreetName": "Storgatan", "StreetNumber": 4, "City": "Uppsala", "Type": "road",
                 "SubType": "street", "ZipCode": 75320, "Latitude": 59.85, "Longitude": 17.64})"),
        true);
    // lastTraveled is set outside any JSON, so a later upsert must not touch it.
    address->setLastTraveled(QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(address->zipcode(), 75320);
    EXPECT_EQ(address->latitude(), 59.85);

    // This JSON lacks StreetName, City, SubType, ZipCode and longitude, and gives the latitude
    // under the short key Lat. Absent text attributes become null, while ZipCode, Longitude and
    // lastTraveled keep their stored values.
    const auto again = store(R"({"Id": 12, "StreetNumber": 4, "Type": "road", "Lat": 59.86})");
    ASSERT_EQ(again, address);
    EXPECT_TRUE(again->streetName().isNull());
    EXPECT_TRUE(again->city().isNull());
    EXPECT_TRUE(again->subType().isNull());
    EXPECT_EQ(again->zipcode(), 75320) << "kept";
    EXPECT_EQ(again->latitude(), 59.86) << "the short key";
    EXPECT_EQ(again->longitude(), 17.64) << "kept";
    EXPECT_TRUE(again->lastTraveled().isValid()) << "never copied";
    store(R"({"Id": 12, "StreetNumber": 4, "Type": "road"})");
    EXPECT_EQ(again->latitude(), 59.86) << "a JSON without a position keeps it";
    EXPECT_EQ(again->zipcode(), 75320);

    // An empty dictionary yields streetId 0 and no street number. toAddress turns absent numbers
    // and positions into 0.
    const auto empty = ORVAddressManager::dbAddressFromJSONDictionary({}, false);
    EXPECT_EQ(empty->streetId(), 0);
    EXPECT_FALSE(empty->streetNumber().has_value());
    const auto value = toAddress(*empty);
    EXPECT_EQ(value->latitude(), 0);
    EXPECT_EQ(value->longitude(), 0);
    EXPECT_EQ(value->zipcode(), 0);
    EXPECT_EQ(value->streetNumber(), 0);
}

TEST_F(AddressStore, ToAddressCopiesTheStoredValues) {
    const auto address = store(R"({"Id": 12, "StreetName": "Flygplatsvägen", "StreetNumber": 4,
        "StreetLetter": "B", "City": "Vallby", "Type": "institution", "SubType": "airport",
        "ZipCode": 19587, "Lat": 59.65, "Lon": 17.93})");
    const auto value = toAddress(*address);
    EXPECT_EQ(value->streetId(), 12);
    EXPECT_EQ(value->streetName(), "Flygplatsvägen");
    EXPECT_EQ(value->streetNumber(), 4);
    EXPECT_EQ(value->streetLetter(), "B");
    EXPECT_EQ(value->city(), "Vallby");
    EXPECT_EQ(value->type(), "institution");
    EXPECT_EQ(value->subType(), "airport");
    EXPECT_EQ(value->zipcode(), 19587);
    EXPECT_EQ(value->latitude(), 59.65);
    EXPECT_EQ(value->longitude(), 17.93);
    // The address value's label stays null, since the stored address itself holds none.
    EXPECT_TRUE(value->label().isNull());
}

TEST_F(AddressStore, AddingAnExistingFavouriteKeepsItsLabelAndRemovingIsPerUser) {
    const auto address = store(R"({"Id": 12, "StreetName": "Storgatan", "Type": "road"})");
    // A new favourite of an address never travelled has no valid dateAdded, and its label is an
    // empty string.
    const auto favorite = ORVAddressManager::addFavoriteAddress(address, "o'hara@example.com", true);
    EXPECT_FALSE(favorite->dateAdded().isValid()) << "never travelled";
    EXPECT_EQ(favorite->label(), "");
    favorite->setLabel("Hem");
    // Adding the same address for the same username returns the existing favourite and leaves the
    // label set on it.
    EXPECT_EQ(ORVAddressManager::addFavoriteAddress(address, "o'hara@example.com", false), favorite);
    EXPECT_EQ(favorite->label(), "Hem");
    EXPECT_TRUE(isFavoriteForUsername(*address, "o'hara@example.com"));
    EXPECT_FALSE(isFavoriteForUsername(*address, "bo@example.com"));

    // Saves here so hasChanges reflects only what follows.
    ASSERT_TRUE(ORVAddressManager::save());
    const auto other = store(R"({"Id": 13, "StreetName": "Kungsgatan", "Type": "road"})");
    // The insert of "other" is still unsaved. Removing a favourite this username does not have
    // saves nothing, so those changes remain and the one favourite stays.
    ORVAddressManager::removeFavoriteAddress(address, "bo@example.com", true);
    EXPECT_TRUE(sharedContext().hasChanges()) << "nothing to remove, so nothing saved";
    EXPECT_EQ(storedCount(DbFavorite::entityName()), 1);

    // Removing the favourite that exists saves, which clears every pending change. The favourite
    // row goes, and both address rows remain.
    ORVAddressManager::removeFavoriteAddress(address, "o'hara@example.com", true);
    EXPECT_FALSE(sharedContext().hasChanges());
    EXPECT_EQ(storedCount(DbFavorite::entityName()), 0);
    EXPECT_EQ(storedCount(DbAddress::entityName()), 2) << "the addresses stay";
    EXPECT_NE(other, nullptr);
}

TEST_F(AddressStore, AFavouriteOfATravelledAddressIsDatedByTheTrip) {
    const auto address = store(R"({"Id": 12, "StreetName": "Storgatan", "Type": "road"})");
    const QDateTime trip(QDate(2026, 11, 30), QTime(7, 15), QTimeZone::utc());
    address->setLastTraveled(trip);
    // A favourite of a travelled address takes the address's lastTraveled time as its dateAdded.
    EXPECT_EQ(ORVAddressManager::addFavoriteAddress(address, kEvaEmail, false)->dateAdded(), trip);
}

TEST_F(AddressStore, FavouritesWithoutAStreetIdAreMatchedByTheirWholeNames) {
    // Two street names alike in their first 199 characters.
    const QString alike(199, QLatin1Char('x'));
    // The names differ only after the first 199 characters, so only a comparison of whole names
    // tells them apart.
    const QString north = alike + "Norra vägen";
    const QString south = alike + "Södra vägen";
    const auto favourite = [](const QString& street, const char* label) {
        return QJsonObject{{"Scope", "favourite"},
                           {"Type", "road"},
                           {"StreetName", street},
                           {"City", "Uppsala"},
                           {"Label", label}};
    };
    // A row an earlier build stored with its whole name.
    const auto earlier = sharedContext().insertNewObject<DbAddress>();
    earlier->setStreetId(0);
    earlier->setStreetName(south);
    earlier->setCity("Uppsala");
    earlier->setType("road");
    ASSERT_TRUE(ORVAddressManager::save());

    ORVUser eva;
    eva.setUsername(kEvaEmail);
    eva.setIsAnonymous(false);
    const QJsonObject record{{"AddressList", QJsonArray{favourite(north, "Jobb"), favourite(south, "Hem")}}};
    // Reads the same record twice. The second read must give the same rows and favourites, not
    // more.
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE(read);
        ORVUserManager::storeFavoritesOfRecord(eva, record);
        EXPECT_EQ(storedCount(DbAddress::entityName()), 2) << "neither merged nor doubled";
        EXPECT_TRUE(isFavoriteForUsername(*earlier, kEvaEmail)) << "the earlier row is found again";
        QStringList favourites;
        for (const auto& object : fetchAllEntitiesWithName(sharedContext(), DbFavorite::entityName(), {})
                                      .value_or(QList<kit::ManagedObjectPtr>())) {
            const auto stored = std::static_pointer_cast<DbFavorite>(object);
            favourites << stored->label() + '|' + stored->address()->streetName();
        }
        // Sorted because the fetch order is not relied on.
        favourites.sort();
        EXPECT_EQ(favourites, QStringList({"Hem|" + south, "Jobb|" + north}));
    }

    // The batch lookup of a list of orders tells them apart the same way.
    ORVAddressManager::FoundAddresses known;
    // The batch lookup returns its results in input order. North maps to the row the loop created,
    // south to the directly inserted row, and no new row appears.
    const auto found = ORVAddressManager::dbAddressesFromJSONDictionaries(
        {favourite(north, ""), favourite(south, "")}, known);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2);
    EXPECT_EQ(found->at(0)->streetName(), north);
    EXPECT_EQ(found->at(1), earlier);
    EXPECT_EQ(storedCount(DbAddress::entityName()), 2);
}

TEST_F(AddressStore, UpdatedFavouritesAreSavedOnceAndUploadedAsExactlyThatList) {
    signInEva();
    const auto home = store(
        R"({"Id": 12, "StreetName": "Storgatan", "StreetNumber": 4, "City": "Uppsala", "Type": "road"})");
    const auto work = store(R"({"Id": 13, "StreetName": "Kungsgatan", "City": "Uppsala", "Type": "road"})");
    ORVAddressManager::addFavoriteAddress(home, kEvaEmail, false)->setLabel("Hem");
    // home already has a favourite and work gets a new one. The flag true saves them, which leaves
    // no pending changes.
    ORVAddressManager::updateFavoriteAddresses({home, work}, kEvaEmail, true);
    EXPECT_FALSE(sharedContext().hasChanges());
    EXPECT_EQ(storedCount(DbFavorite::entityName()), 2);
    // The upload is asynchronous, so the test waits until the PUT to user/<id> has been recorded.
    ASSERT_TRUE(testsupport::waitFor([this] {
        return service.lastRequest("PUT", "user/" + QString::number(*manager().currentUser()->userId()))
            .has_value();
    }));
    const QJsonArray list = received("PUT", "user/" + QString::number(*manager().currentUser()->userId()))
                                .jsonObject()
                                .value("AddressList")
                                .toArray();
    // The uploaded AddressList holds exactly the two addresses in the order given. Their keys are
    // Label, streetName and Id, and the label left unset on work is sent as "".
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject().value("Label"), "Hem");
    EXPECT_EQ(list[0].toObject().value("streetName"), "Storgatan");
    EXPECT_EQ(list[1].toObject().value("Id"), 13);
    EXPECT_EQ(list[1].toObject().value("Label"), "");
}

TEST_F(AddressStore, TheServicesLongNamesAndFavouritesAreUploadedWhole) {
    const QString first(300, QLatin1Char('E'));
    const QString last(300, QLatin1Char('L'));
    const QString street(300, QLatin1Char('S'));
    const QString label(300, QLatin1Char('H'));
    sim::UserAccount* account = service.users().account(kEvaEmail);
    account->firstName = first;
    account->lastName = last;
    // The account fields are set on the service before sign-in, so signing in stores this one
    // favourite locally.
    account->addressList = QJsonArray{QJsonObject{{"Scope", "favourite"},
                                                  {"Type", "road"},
                                                  {"StreetName", street},
                                                  {"StreetNumber", 4},
                                                  {"City", "Uppsala"},
                                                  {"Label", label}}};
    signInEva();
    const auto stored = fetchAllEntitiesWithName(sharedContext(), DbAddress::entityName(), {});
    ASSERT_TRUE(stored && stored->size() == 1);
    // Clears the requests from sign-in so received() finds only the PUT made here.
    service.clearRequests();
    ORVAddressManager::updateFavoriteAddresses({std::static_pointer_cast<DbAddress>(stored->first())},
                                               kEvaEmail, true);
    ASSERT_TRUE(waitUntilIdle());
    const QJsonObject body =
        received("PUT", "user/" + QString::number(*manager().currentUser()->userId())).jsonObject();
    // All four 300-character values come back in the upload unshortened.
    EXPECT_EQ(body.value("FirstName").toString(), first);
    EXPECT_EQ(body.value("LastName").toString(), last);
    const QJsonObject favourite = body.value("AddressList").toArray().at(0).toObject();
    EXPECT_EQ(favourite.value("Label").toString(), label);
    EXPECT_EQ(favourite.value("streetName").toString(), street);
}

TEST_F(AddressStore, TheUploadSendsNothingWithoutAPassengerAndIgnoresARefusal) {
    const auto home = store(R"({"Id": 12, "StreetName": "Storgatan", "Type": "road"})");
    const auto favorite = ORVAddressManager::addFavoriteAddress(home, kEvaEmail, false);
    // With no one signed in, saveFavoritesToRemote sends no request at all.
    ORVAddressManager::saveFavoritesToRemote({favorite});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(sent().isEmpty());

    signInEva();
    // After sign-in the PUT is scripted to fail with 500. The failure shows no alert and keeps the
    // local favourite.
    service.script("PUT", "user/" + QString::number(*manager().currentUser()->userId()),
                   sim::Reply::empty(500));
    ORVAddressManager::saveFavoritesToRemote({favorite});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(shownAlerts().isEmpty());
    EXPECT_EQ(storedCount(DbFavorite::entityName()), 1);
}

TEST_F(AddressStore, DisplayStrings) {
    struct Case {
        const char* json;
        const char* display;
    };
    // The display is the name, a space, then the number and letter. A number of 0 or an absent one
    // shows nothing, but the space after the name stays. A missing name leaves a leading space.
    const Case cases[] = {
        {R"({"StreetName": "Storgatan", "StreetNumber": 12, "StreetLetter": "B", "Type": "road"})",
         "Storgatan 12B"},
        {R"({"StreetName": "Storgatan", "StreetLetter": "B", "Type": "road"})", "Storgatan B"},
        {R"({"StreetName": "Storgatan", "Type": "road"})", "Storgatan "},
        {R"({"StreetName": "Storgatan", "StreetNumber": 0, "Type": "road"})", "Storgatan "},
        {R"({"StreetName": "Norrmarka flygplats", "StreetNumber": 0, "Type": "institution"})",
         "Norrmarka flygplats "},
        {R"({"StreetName": "Storgatan", "StreetNumber": 0, "StreetLetter": "B", "Type": "road"})",
         "Storgatan B"},
        {R"({"StreetNumber": 3, "Type": "road"})", " 3"},
    };
    for (const Case& test : cases) {
        const auto address = store(test.json);
        EXPECT_EQ(addressDisplayString(*address), QString::fromUtf8(test.display)) << test.json;
        const auto favorite = ORVAddressManager::addFavoriteAddress(address, kEvaEmail, false);
        // An unlabelled favourite shows its address's text and counts as having no custom label.
        // Once labelled, it shows only the label.
        EXPECT_EQ(DbFavorite_OrvantaLibrary::favoriteDisplayString(*favorite),
                  QString::fromUtf8(test.display));
        EXPECT_FALSE(DbFavorite_OrvantaLibrary::hasCustomLabel(*favorite));
        favorite->setLabel("Hem");
        EXPECT_EQ(DbFavorite_OrvantaLibrary::favoriteDisplayString(*favorite), "Hem");
        // Some cases are one place (no number and 0 alike): each makes its own favourite.
        ORVAddressManager::removeFavorite(favorite, false);
    }
}

TEST_F(AddressStore, TheDisplayStringWithCityShortensTheStreetToTheBudgetOfThePhone) {
    const QString longStreet = QStringLiteral("Drottning Kristinas Esplanaden"); // 30 characters
    ASSERT_EQ(longStreet.size(), 30);
    struct Case {
        const char* profile;
        QString street;
        const char* expected;
    };
    // On 320x568 the 30-character street is cut to 21 characters plus "...". On 375x667 the 30
    // characters fit, but the 34-character name is cut to 30. On 414x736 the 34 characters fit.
    const Case cases[] = {
        {"320x568", "Storgatan", "Storgatan 12, Stockholm"},
        {"320x568", longStreet, "Drottning Kristinas E... 12, Stockholm"},
        {"375x667", longStreet, "Drottning Kristinas Esplanaden 12, Stockholm"},
        {"414x736", longStreet, "Drottning Kristinas Esplanaden 12, Stockholm"},
        {"375x667", longStreet + "gata", "Drottning Kristinas Esplanaden... 12, Stockholm"},
        {"414x736", longStreet + "gata", "Drottning Kristinas Esplanadengata 12, Stockholm"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.profile);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(test.profile));
        const auto address = store("{}");
        address->setStreetName(test.street);
        address->setStreetNumber(12);
        address->setCity("Stockholm");
        EXPECT_EQ(addressDisplayStringWithCity(*address), QString::fromUtf8(test.expected));
    }
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("320x568"));
    const auto address = store("{}");
    address->setStreetName(longStreet);
    address->setCity("Stockholm");
    // 30 characters plus ", Stockholm" make 41. A maximum of 42 keeps the name whole, and 41 cuts
    // one character so the name becomes 29 plus "...". At 10 the excess exceeds the whole street,
    // which then keeps its 30 characters with "..." added.
    EXPECT_EQ(addressDisplayStringWithCityWithMaxLength(*address, 10), longStreet + "..., Stockholm")
        << "a name shorter than the excess stays whole";
    EXPECT_EQ(addressDisplayStringWithCityWithMaxLength(*address, 42), longStreet + ", Stockholm");
    EXPECT_EQ(addressDisplayStringWithCityWithMaxLength(*address, 41),
              "Drottning Kristinas Esplanade..., Stockholm");
}

TEST_F(AddressStore, AnAddressWithNothingToShowShowsNoComma) {
    // The empty address an order without a pickup address keeps.
    const auto blank = store("{}");
    // With neither street nor city, both display forms are empty rather than a bare comma.
    EXPECT_EQ(addressDisplayStringWithCity(*blank), QString());
    EXPECT_EQ(wholeAddressDisplayStringWithCity(*blank), QString());
    const auto cityOnly = store("{}");
    cityOnly->setCity("Stockholm");
    // With only a city, the comma and space before it remain.
    EXPECT_EQ(addressDisplayStringWithCity(*cityOnly), ", Stockholm");
    EXPECT_EQ(wholeAddressDisplayStringWithCity(*cityOnly), ", Stockholm");
}

TEST_F(AddressStore, TheShortenedStreetNeverSplitsACharacter) {
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("320x568"));
    struct Case {
        QString street;
        int budget;
        QString expected;
    };
    // "🚕" is two UTF-16 units; "é" written as e and a combining acute accent is two.
    const QString taxi = QString::fromUtf8("🚕");
    const QString accent = QStringLiteral("e\u0301");
    const Case cases[] = {
        // The budget leaves the street as many units as it is minus 4: the cut falls after 3 or 4.
        {"Ab" + taxi + "cd", 7, "Ab..., X"}, // inside the pair: backs off before it
        {"Ab" + taxi + "cd", 8, "Ab" + taxi + "..., X"},
        {"Caf" + accent + "gatan", 8, "Caf..., X"}, // between the e and its accent: both go
        {"Caf" + accent + "gatan", 9, "Caf" + accent + "..., X"},
    };
    for (const Case& test : cases) {
        const auto address = store("{}");
        address->setStreetName(test.street);
        // A one-character city keeps the suffix ", X" fixed, so only the budget moves the cut.
        address->setCity("X");
        EXPECT_EQ(addressDisplayStringWithCityWithMaxLength(*address, test.budget), test.expected)
            << test.street.toStdString() << " " << test.budget;
    }
}
