#include "addresses/ORVAddressManager.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"

#include <cmath>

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

    explicit AddressMatch(const QJsonObject& dictionary)
        : streetId(ORVLenientJson::int32Value(dictionary.value(QStringLiteral("Id")))),
          streetLetter(ORVLenientJson::text(dictionary.value(QStringLiteral("StreetLetter")))),
          type(ORVLenientJson::text(dictionary.value(QStringLiteral("Type")))),
          streetName(ORVLenientJson::text(dictionary.value(QStringLiteral("StreetName")))),
          city(ORVLenientJson::text(dictionary.value(QStringLiteral("City")))),
          subType(ORVLenientJson::text(dictionary.value(QStringLiteral("SubType")))) {
        const std::optional<double> number =
            ORVLenientJson::number(dictionary.value(QStringLiteral("StreetNumber")));
        if (number && std::abs(*number) < 9.2e18) {
            streetNumber = static_cast<qint64>(std::trunc(*number));
        }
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

    void copyInto(DbAddress& address) const {
        address.setStreetId(streetId);
        address.setStreetNumber(streetNumber);
        address.setStreetLetter(streetLetter);
        address.setCity(city);
        address.setStreetName(streetName);
        address.setType(type);
        address.setSubType(subType);
    }
};

} // namespace

std::shared_ptr<DbAddress> ORVAddressManager::dbAddressFromJSONDictionary(const QJsonObject& dictionary,
                                                                          bool persist) {
    const AddressMatch match(dictionary);
    kit::ManagedObjectContext& context = sharedContext();
    std::shared_ptr<DbAddress> address;
    // An address without a type matches no stored one.
    if (!match.type.isNull()) {
        address = std::dynamic_pointer_cast<DbAddress>(
            fetchOneEntityWithName(context, DbAddress::entityName(), match.predicate(), std::nullopt));
    }
    if (!address) {
        address = context.insertNewObject<DbAddress>();
    }
    match.copyInto(*address);
    if (persist) {
        save();
    }
    return address;
}

std::shared_ptr<DbFavorite> ORVAddressManager::addFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                                                  const QString& username, bool persist) {
    kit::ManagedObjectContext& context = sharedContext();
    const kit::Predicate predicate = kit::Predicate::equals(DbFavorite::Key::username, username) &&
                                     kit::Predicate::equalsObject(DbFavorite::Key::address, address);
    auto favorite = std::dynamic_pointer_cast<DbFavorite>(
        fetchOneEntityWithName(context, DbFavorite::entityName(), predicate, std::nullopt));
    if (!favorite) {
        favorite = context.insertNewObject<DbFavorite>();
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

bool ORVAddressManager::save(kit::Error* error) {
    return sharedContext().save(error);
}
