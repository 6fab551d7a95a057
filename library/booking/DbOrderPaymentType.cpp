/*
 * Describes the stored payment-method record to the kit store and reaches its order. The
 * description declares five string attributes, an integer paymentId and a to-one link whose
 * inverse is DbOrder's orderPaymentType. The order side deletes this record in cascade.
 */
#include "booking/DbOrderPaymentType.h"

#include "booking/DbOrder.h"

using kit::AttributeType;

QString DbOrderPaymentType::entityName() {
    return QStringLiteral("DbOrderPaymentType");
}

kit::EntityDescription DbOrderPaymentType::entityDescription() {
    auto entity = kit::EntityDescription::forClass<DbOrderPaymentType>(entityName());
    // Attribute types must match the header accessors. paymentId is Integer because the accessor
    // reads a qint64.
    entity.addAttribute(Key::name, AttributeType::String)
        .addAttribute(Key::type, AttributeType::String)
        .addAttribute(Key::brand, AttributeType::String)
        .addAttribute(Key::lastFour, AttributeType::String)
        .addAttribute(Key::emailAddress, AttributeType::String)
        .addAttribute(Key::paymentId, AttributeType::Integer)
        .addToOneRelationship(Key::order, DbOrder::entityName(), DbOrder::Key::orderPaymentType);
    return entity;
}

// Resolves the single owning order through the order key.
std::shared_ptr<DbOrder> DbOrderPaymentType::order() const {
    return relatedObjectAs<DbOrder>(Key::order);
}

void DbOrderPaymentType::setOrder(const std::shared_ptr<DbOrder>& order) {
    setRelatedObject(order, Key::order);
}
