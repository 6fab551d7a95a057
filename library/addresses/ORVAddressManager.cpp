#include "addresses/ORVAddressManager.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVLenientJson.h"
#include "core/OrvantaAPIClient.h"

#include <QSet>
#include <cmath>
#include <set>

using NSManagedObjectContext_OrvantaLibrary::fetchOneEntityWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

/// A text to compare with: none for an absent text.
QVariant comparable(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

/// The parts of an address JSON that identify a stored address.
struct AddressMatch {
    qint32 streetId = 0;
    std::optional<qint64> streetNumber;
    QString streetLetter;
    QString type;
    QString streetName;
    QString city;
    QString subType;
    std::optional<qint64> zipcode;
    std::optional<double> latitude;
    std::optional<double> longitude;

    explicit AddressMatch(const QJsonObject& dictionary)
        : streetId(ORVLenientJson::int32Value(dictionary.value(QStringLiteral("Id")))),
          streetLetter(ORVLenientJson::text(dictionary.value(QStringLiteral("StreetLetter")))),
          type(ORVLenientJson::text(dictionary.value(QStringLiteral("Type")))),
          streetName(ORVLenientJson::text(dictionary.value(QStringLiteral("StreetName")))),
          city(ORVLenientJson::text(dictionary.value(QStringLiteral("City")))),
          subType(ORVLenientJson::text(dictionary.value(QStringLiteral("SubType")))) {
        streetNumber = ORVLenientJson::wholeNumber(dictionary.value(QStringLiteral("StreetNumber")));
        zipcode = ORVLenientJson::wholeNumber(dictionary.value(QStringLiteral("ZipCode")));
        latitude = coordinate(dictionary, QStringLiteral("Latitude"), QStringLiteral("Lat"));
        longitude = coordinate(dictionary, QStringLiteral("Longitude"), QStringLiteral("Lon"));
    }

    /// The number under `key`, else under `shortKey`; none when neither holds one.
    static std::optional<double> coordinate(const QJsonObject& dictionary, const QString& key,
                                            const QString& shortKey) {
        const std::optional<double> value = ORVLenientJson::number(dictionary.value(key));
        return value ? value : ORVLenientJson::number(dictionary.value(shortKey));
    }

    /// Each value is matched when the JSON holds it; otherwise the attribute must be empty.
    kit::Predicate predicate() const {
        QList<kit::Predicate> parts = {
            kit::Predicate::equals(DbAddress::Key::streetId, streetId),
            kit::Predicate::equals(DbAddress::Key::streetNumber,
                                   streetNumber ? QVariant(*streetNumber) : QVariant()),
            kit::Predicate::equals(DbAddress::Key::streetLetter, comparable(streetLetter)),
            kit::Predicate::equals(DbAddress::Key::type, type),
        };
        if (streetId <= 0) {
            parts << kit::Predicate::equals(DbAddress::Key::streetName, comparable(streetName))
                  << kit::Predicate::equals(DbAddress::Key::city, comparable(city));
        }
        return kit::Predicate::andPredicate(parts);
    }

    /// What the predicate compares, as one text: two JSONs with the same key find the same row,
    /// and a stored address matches a JSON exactly when its `storedKey` is the JSON's key.
    QString key() const { return keyOf(streetId, streetNumber, streetLetter, type, streetName, city); }

    /// The key of a stored address (none of a JSON's keys when it has no street id).
    static QString storedKey(const DbAddress& address) {
        const std::optional<qint64> streetId = address.streetId();
        if (!streetId) {
            return QStringLiteral("-|");
        }
        return keyOf(*streetId, address.streetNumber(), address.streetLetter(), address.type(),
                     address.streetName(), address.city());
    }

    static QString keyOf(qint64 streetId, const std::optional<qint64>& streetNumber,
                         const QString& streetLetter, const QString& type, const QString& streetName,
                         const QString& city) {
        QString key;
        const auto add = [&key](const QString& part) {
            key += part.isNull() ? QStringLiteral("-|") : QString::number(part.size()) + u':' + part + u'|';
        };
        add(QString::number(streetId));
        add(streetNumber ? QString::number(*streetNumber) : QString());
        add(streetLetter);
        add(type);
        if (streetId <= 0) {
            add(streetName);
            add(city);
        }
        return key;
    }

    void copyInto(DbAddress& address) const {
        copyPlaceInto(address);
        address.setType(type);
        address.setSubType(subType);
    }

    /// Everything but the type and the sub-type.
    void copyPlaceInto(DbAddress& address) const {
        address.setStreetId(streetId);
        address.setStreetNumber(streetNumber);
        address.setStreetLetter(streetLetter);
        address.setCity(city);
        address.setStreetName(streetName);
        // A JSON without them keeps what is known.
        if (zipcode) {
            address.setZipcode(zipcode);
        }
        if (latitude) {
            address.setLatitude(latitude);
        }
        if (longitude) {
            address.setLongitude(longitude);
        }
    }
};

/// What tells one place from another, whichever way the address was written down.
struct Place {
    qint64 id = 0;
    /// No number and 0 both say the address has none.
    qint64 number = 0;
    QString letter;
    QString type;
    QString name;
    QString city;

    static Place of(const AddressMatch& match) {
        return Place{match.streetId,     match.streetNumber.value_or(0),
                     match.streetLetter, match.type,
                     match.streetName,   match.city};
    }
    static Place of(const DbAddress& address) {
        return Place{address.streetId().value_or(0), address.streetNumber().value_or(0),
                     address.streetLetter(),         address.type(),
                     address.streetName(),           address.city()};
    }

    /// The same id, number and letter (and, without a positive id, the same name and city), and
    /// the same kind: two places of one type are one, whatever they are called now; a street and
    /// an address of another type are one only under the same name, since the favourites upload
    /// writes every place as a street of its name. So a street and a place that share an id stay
    /// apart.
    bool isSameAs(const Place& other) const {
        if (id != other.id || number != other.number || letter != other.letter) {
            return false;
        }
        if (id <= 0 && (name != other.name || city != other.city)) {
            return false;
        }
        const bool street = type == ORVAddress::RoadType;
        const bool otherStreet = other.type == ORVAddress::RoadType;
        if (!street && !otherStreet) {
            return type == other.type;
        }
        return name == other.name;
    }
};

/// The favourites of `username` of `place`, newest first.
QList<std::shared_ptr<DbFavorite>> favoritesAt(const Place& place, const QString& username) {
    QList<std::shared_ptr<DbFavorite>> same;
    for (const auto& favorite : ORVAddressManager::favoritesOf(username)) {
        const std::shared_ptr<DbAddress> address = favorite->address();
        if (address && place.isSameAs(Place::of(*address))) {
            same << favorite;
        }
    }
    return same;
}

} // namespace

namespace {

/// Whether a row found under an address's id, number, letter and type is a better pick for that
/// address (of street name `name`) than `chosen` (null when there is none yet). A row of another
/// name may be taken (the service renamed the street or place) unless a favourite points at it:
/// a favourite keeps the place the passenger saved (a street and the favourites upload's copy of
/// a place can share an id, number, letter and type), and the other name gets a row of its own.
/// Of several rows, the first of the same name wins, else the first that may be taken.
bool isBetterRow(const DbAddress& row, const std::shared_ptr<DbAddress>& chosen, const QString& name) {
    const bool sameName = row.streetName() == name;
    if (!sameName && !row.favorites().isEmpty()) {
        return false;
    }
    return !chosen || (sameName && chosen->streetName() != name);
}

/// The stored address the JSON matches (`isBetterRow`); null when there is none.
std::shared_ptr<DbAddress> storedAddress(const AddressMatch& match) {
    // An address without a type matches no stored one.
    if (match.type.isNull()) {
        return nullptr;
    }
    std::shared_ptr<DbAddress> chosen;
    for (const kit::ManagedObjectPtr& object :
         NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
             sharedContext(), DbAddress::entityName(), match.predicate())
             .value_or(QList<kit::ManagedObjectPtr>())) {
        const auto address = std::static_pointer_cast<DbAddress>(object);
        if (isBetterRow(*address, chosen, match.streetName)) {
            chosen = address;
        }
    }
    return chosen;
}

} // namespace

std::shared_ptr<DbAddress> ORVAddressManager::dbAddressFromJSONDictionary(const QJsonObject& dictionary,
                                                                          bool persist) {
    const AddressMatch match(dictionary);
    kit::ManagedObjectContext& context = sharedContext();
    std::shared_ptr<DbAddress> address = storedAddress(match);
    if (!address) {
        address = context.insertNewObject<DbAddress>();
    }
    match.copyInto(*address);
    if (persist) {
        save();
    }
    return address;
}

namespace {

/// A street and a number (none for an address without one): what a stored row is first picked by.
using StreetNumber = std::pair<qint64, std::optional<qint64>>;

/// The keys looked up now, each with the street name it is looked up under.
using WantedKeys = QHash<QString, QString>;

/// Fills the entries of `wanted` (keys looked up now, on these streets and numbers) in `found`
/// with the stored row of each key that `storedAddress` would pick, if any. Every row on the streets is read,
/// in a few fetches (an index finds them); only those on the numbers are matched. False, and `error` set if
/// given, when the store cannot be read.
bool findFirstStoredRows(const std::set<StreetNumber>& streetNumbers, const WantedKeys& wanted,
                         ORVAddressManager::FoundAddresses& found, kit::Error* error = nullptr) {
    QSet<qint64> streets;
    for (const auto& [streetId, streetNumber] : streetNumbers) {
        streets.insert(streetId);
    }
    const QList<qint64> ids(streets.cbegin(), streets.cend());
    constexpr qsizetype kValuesPerFetch = 500;
    for (qsizetype first = 0; first < ids.size(); first += kValuesPerFetch) {
        QVariantList values;
        for (const qint64 id : ids.mid(first, kValuesPerFetch)) {
            values << id;
        }
        kit::ManagedObjectContext& context = sharedContext();
        const auto stored = context.executeFetchRequest(
            NSManagedObjectContext_OrvantaLibrary::fetchRequestForEntitiesWithName(
                context, DbAddress::entityName(), kit::Predicate::in(DbAddress::Key::streetId, values),
                std::nullopt),
            error);
        if (!stored) {
            return false;
        }
        for (const kit::ManagedObjectPtr& object : *stored) {
            const auto address = std::static_pointer_cast<DbAddress>(object);
            if (!streetNumbers.contains({address->streetId().value_or(0), address->streetNumber()})) {
                continue;
            }
            const QString key = AddressMatch::storedKey(*address);
            const auto name = wanted.constFind(key);
            if (name == wanted.cend()) {
                continue;
            }
            if (isBetterRow(*address, found.value(key), *name)) {
                found.insert(key, address);
            }
        }
    }
    return true;
}

} // namespace

std::optional<QList<std::shared_ptr<DbAddress>>>
ORVAddressManager::dbAddressesFromJSONDictionaries(const QList<QJsonObject>& dictionaries,
                                                   FoundAddresses& known, kit::Error* error) {
    QList<AddressMatch> matches;
    matches.reserve(dictionaries.size());
    QList<QString> keys;
    WantedKeys wanted;
    std::set<StreetNumber> streetNumbers;
    const auto knownAddress = [&known](const QString& key) {
        const std::shared_ptr<DbAddress> address = known.value(key);
        return address && !address->isDeleted() ? address : nullptr;
    };
    for (const QJsonObject& dictionary : dictionaries) {
        const AddressMatch& match = matches.emplace_back(dictionary);
        // An address without a type matches no stored one.
        keys << (match.type.isNull() ? QString() : match.key());
        if (!keys.last().isNull() && !knownAddress(keys.last()) && !wanted.contains(keys.last())) {
            wanted.insert(keys.last(), match.streetName);
            streetNumbers.insert({match.streetId, match.streetNumber});
        }
    }
    FoundAddresses found;
    if (!findFirstStoredRows(streetNumbers, wanted, found, error)) {
        return std::nullopt;
    }
    QList<std::shared_ptr<DbAddress>> addresses;
    addresses.reserve(dictionaries.size());
    for (qsizetype index = 0; index < matches.size(); ++index) {
        const QString& key = keys[index];
        std::shared_ptr<DbAddress> address = key.isNull() ? nullptr : knownAddress(key);
        if (!address && !key.isNull()) {
            address = found.value(key);
        }
        if (!address) {
            address = sharedContext().insertNewObject<DbAddress>();
        }
        if (!key.isNull()) {
            known.insert(key, address);
        }
        matches[index].copyInto(*address);
        addresses << address;
    }
    return addresses;
}

bool ORVAddressManager::findStoredAddresses(const QList<QJsonObject>& dictionaries, FoundAddresses& found) {
    WantedKeys wanted;
    std::set<StreetNumber> streetNumbers;
    for (const QJsonObject& dictionary : dictionaries) {
        const AddressMatch match(dictionary);
        if (match.type.isNull()) {
            continue;
        }
        const QString key = match.key();
        if (!found.contains(key)) {
            found.insert(key, nullptr);
            wanted.insert(key, match.streetName);
            streetNumbers.insert({match.streetId, match.streetNumber});
        }
    }
    return findFirstStoredRows(streetNumbers, wanted, found);
}

std::shared_ptr<DbFavorite> ORVAddressManager::addFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                                                  const QString& username, bool persist) {
    auto favorite = favoriteForAddress(address, username);
    if (!favorite) {
        favorite = sharedContext().insertNewObject<DbFavorite>();
        favorite->setUsername(username);
        favorite->setAddress(address);
        favorite->setDateAdded(address ? address->lastTraveled() : QDateTime());
        favorite->setLabel(QStringLiteral(""));
    }
    if (persist) {
        save();
    }
    return favorite;
}

std::shared_ptr<DbFavorite> ORVAddressManager::favoriteFromJSONDictionary(const QJsonObject& entry,
                                                                          const QString& username) {
    const AddressMatch match(entry);
    const QList<std::shared_ptr<DbFavorite>> same = favoritesAt(Place::of(match), username);
    if (same.isEmpty()) {
        // A stored row of another place (a street that shares the id of the place the entry
        // copies) stays that place's.
        std::shared_ptr<DbAddress> address = storedAddress(match);
        if (!address || !Place::of(*address).isSameAs(Place::of(match))) {
            address = sharedContext().insertNewObject<DbAddress>();
        }
        match.copyInto(*address);
        return addFavoriteAddress(address, username, false);
    }
    // The favourite the passenger made of the place is kept: of the place's own type where an
    // earlier reading of the list added a copy of the type the list gave.
    std::shared_ptr<DbFavorite> kept = same.first();
    for (const auto& favorite : same) {
        if (favorite->address()->type() != match.type) {
            kept = favorite;
            break;
        }
    }
    for (const auto& favorite : same) {
        if (favorite == kept) {
            continue;
        }
        // The name the passenger gave the place stays with it.
        if (!DbFavorite_OrvantaLibrary::hasCustomLabel(*kept) &&
            DbFavorite_OrvantaLibrary::hasCustomLabel(*favorite)) {
            kept->setLabel(favorite->label());
        }
        removeFavorite(favorite, false);
    }
    match.copyPlaceInto(*kept->address());
    return kept;
}

QList<std::shared_ptr<DbFavorite>> ORVAddressManager::favoritesOf(const QString& username) {
    QList<std::shared_ptr<DbFavorite>> found;
    kit::FetchRequest request(DbFavorite::entityName());
    request.setPredicate(kit::Predicate::equals(DbFavorite::Key::username, username));
    request.setSortDescriptors({kit::SortDescriptor(DbFavorite::Key::dateAdded, false)});
    for (const kit::ManagedObjectPtr& object :
         sharedContext().executeFetchRequest(request).value_or(QList<kit::ManagedObjectPtr>())) {
        if (auto favorite = std::dynamic_pointer_cast<DbFavorite>(object)) {
            found << favorite;
        }
    }
    return found;
}

bool ORVAddressManager::isSamePlace(const DbAddress& one, const DbAddress& other) {
    return Place::of(one).isSameAs(Place::of(other));
}

bool ORVAddressManager::isSamePlace(const QJsonObject& address, const DbAddress& stored) {
    return Place::of(AddressMatch(address)).isSameAs(Place::of(stored));
}

QList<std::shared_ptr<DbFavorite>> ORVAddressManager::favoritesOfPlace(const QJsonObject& address,
                                                                       const QString& username) {
    return favoritesAt(Place::of(AddressMatch(address)), username);
}

std::shared_ptr<DbFavorite> ORVAddressManager::favoriteForAddress(const std::shared_ptr<DbAddress>& address,
                                                                  const QString& username) {
    if (!address) {
        const kit::Predicate predicate = kit::Predicate::equals(DbFavorite::Key::username, username) &&
                                         kit::Predicate::equalsObject(DbFavorite::Key::address, address);
        return std::dynamic_pointer_cast<DbFavorite>(
            fetchOneEntityWithName(sharedContext(), DbFavorite::entityName(), predicate, std::nullopt));
    }
    // The favourite of this very row first, then one of the same place.
    const QList<std::shared_ptr<DbFavorite>> same = favoritesAt(Place::of(*address), username);
    for (const auto& favorite : same) {
        if (favorite->address() == address) {
            return favorite;
        }
    }
    return same.value(0);
}

void ORVAddressManager::removeFavorite(const std::shared_ptr<DbFavorite>& favorite, bool persist) {
    if (favorite) {
        sharedContext().deleteObject(favorite);
    }
    if (persist) {
        save();
    }
}

void ORVAddressManager::removeFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                              const QString& username, bool persist) {
    if (const auto favorite = favoriteForAddress(address, username)) {
        removeFavorite(favorite, persist);
    }
}

void ORVAddressManager::updateFavoriteAddresses(const QList<std::shared_ptr<DbAddress>>& addresses,
                                                const QString& username, bool persist) {
    QList<std::shared_ptr<DbFavorite>> favorites;
    for (const auto& address : addresses) {
        favorites << addFavoriteAddress(address, username, false);
    }
    if (persist) {
        save();
    }
    saveFavoritesToRemote(favorites);
}

void ORVAddressManager::saveFavoritesToRemote(const QList<std::shared_ptr<DbFavorite>>& favorites) {
    // The answer changes nothing here; a failure is not retried.
    OrvantaAPIClient::sharedClient().updateFavoriteAddresses(
        favorites, [](kit::HTTPRequestOperation&, const QJsonValue&) {},
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

bool ORVAddressManager::save(kit::Error* error) {
    return sharedContext().save(error);
}
