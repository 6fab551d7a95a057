/*
 * Describes the favourite entity to the store: a user name, a label, the date it was added, and a
 * to-one address whose inverse is DbAddress's favorites relationship. The accessors set and read
 * that address through the same key.
 */
#include "addresses/DbFavorite.h"

#include "addresses/DbAddress.h"

using kit::AttributeType;

QString DbFavorite::entityName() {
    return QStringLiteral("DbFavorite");
}

kit::EntityDescription DbFavorite::entityDescription() {
    auto entity = kit::EntityDescription::forClass<DbFavorite>(entityName());
    // Indexed because the address manager fetches favourites by equality on the user name.
    entity.addAttribute(Key::username, AttributeType::String, kit::AttributeOptions().indexed())
        .addAttribute(Key::label, AttributeType::String,
                      kit::AttributeOptions().withDefault(QStringLiteral("")))
        .addAttribute(Key::dateAdded, AttributeType::Date)
        .addToOneRelationship(Key::address, DbAddress::entityName(), DbAddress::Key::favorites);
    return entity;
}

std::shared_ptr<DbAddress> DbFavorite::address() const {
    return relatedObjectAs<DbAddress>(Key::address);
}

void DbFavorite::setAddress(const std::shared_ptr<DbAddress>& address) {
    setRelatedObject(address, Key::address);
}
