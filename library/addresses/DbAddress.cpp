/*
 * Describes the stored address entity to the store and reads its relationships back as typed
 * lists. entityDescription registers each attribute with its type, and links the three order
 * relationships to DbOrder's fromAddress, toAddress and viaAddress keys and the favourites
 * relationship to DbFavorite's address key, so each side names its inverse. The accessors below
 * read those relationships by the same Key names.
 */
#include "addresses/DbAddress.h"

#include "addresses/DbFavorite.h"
#include "booking/DbOrder.h"

using kit::AttributeType;

QString DbAddress::entityName() {
    return QStringLiteral("DbAddress");
}

// New rows read a street id of 0 until it is set. The indexed street id is what the address
// manager's fetches by street id filter on.
kit::EntityDescription DbAddress::entityDescription() {
    auto entity = kit::EntityDescription::forClass<DbAddress>(entityName());
    // Indexed: every stored order looks its addresses up by street id.
    entity
        .addAttribute(Key::streetId, AttributeType::Integer, kit::AttributeOptions().withDefault(0).indexed())
        .addAttribute(Key::streetName, AttributeType::String)
        .addAttribute(Key::streetNumber, AttributeType::Integer)
        .addAttribute(Key::streetLetter, AttributeType::String)
        .addAttribute(Key::city, AttributeType::String)
        .addAttribute(Key::zipcode, AttributeType::Integer)
        .addAttribute(Key::latitude, AttributeType::Double)
        .addAttribute(Key::longitude, AttributeType::Double)
        .addAttribute(Key::type, AttributeType::String)
        .addAttribute(Key::subType, AttributeType::String)
        .addAttribute(Key::lastTraveled, AttributeType::Date)
        .addToManyRelationship(Key::ordersFrom, DbOrder::entityName(), DbOrder::Key::fromAddress)
        .addToManyRelationship(Key::ordersTo, DbOrder::entityName(), DbOrder::Key::toAddress)
        .addToManyRelationship(Key::ordersVia, DbOrder::entityName(), DbOrder::Key::viaAddress)
        // A favourite is nothing without its address.
        .addToManyRelationship(Key::favorites, DbFavorite::entityName(), DbFavorite::Key::address,
                               kit::DeleteRule::Cascade);
    return entity;
}

// Each list comes from the relationship declared in entityDescription, cast to DbOrder because
// that relationship's destination is DbOrder's entity.
QList<std::shared_ptr<DbOrder>> DbAddress::ordersFrom() const {
    return relatedObjectsAs<DbOrder>(Key::ordersFrom);
}

QList<std::shared_ptr<DbOrder>> DbAddress::ordersTo() const {
    return relatedObjectsAs<DbOrder>(Key::ordersTo);
}

QList<std::shared_ptr<DbOrder>> DbAddress::ordersVia() const {
    return relatedObjectsAs<DbOrder>(Key::ordersVia);
}

// Deleting this address deletes these favourites too, by the cascade rule declared above.
QList<std::shared_ptr<DbFavorite>> DbAddress::favorites() const {
    return relatedObjectsAs<DbFavorite>(Key::favorites);
}
