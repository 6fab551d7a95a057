/*
 * Describes the stored delivery-status entity to the kit store and reaches its order. The
 * description lists seven string attributes and a to-one link to DbOrder. That link names
 * DbOrder's deliveryStatus as its inverse, so the two sides of the relation describe each other.
 */
#include "booking/DbDeliveryStatus.h"

#include "booking/DbOrder.h"

using kit::AttributeType;

QString DbDeliveryStatus::entityName() {
    return QStringLiteral("DbDeliveryStatus");
}

kit::EntityDescription DbDeliveryStatus::entityDescription() {
    auto entity = kit::EntityDescription::forClass<DbDeliveryStatus>(entityName());
    // Each attribute key here must match a key that the header's accessors read and write.
    // Otherwise a getter asks for an attribute the entity never declared.
    entity.addAttribute(Key::name, AttributeType::String)
        .addAttribute(Key::identifier, AttributeType::String)
        .addAttribute(Key::vehicleId, AttributeType::String)
        .addAttribute(Key::status, AttributeType::String)
        .addAttribute(Key::phoneNr, AttributeType::String)
        .addAttribute(Key::color, AttributeType::String)
        .addAttribute(Key::shortName, AttributeType::String)
        .addToOneRelationship(Key::order, DbOrder::entityName(), DbOrder::Key::deliveryStatus);
    return entity;
}

// Resolves the related object through the order key and returns it as a DbOrder pointer.
std::shared_ptr<DbOrder> DbDeliveryStatus::order() const {
    return relatedObjectAs<DbOrder>(Key::order);
}

void DbDeliveryStatus::setOrder(const std::shared_ptr<DbOrder>& order) {
    setRelatedObject(order, Key::order);
}
