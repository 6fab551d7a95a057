/*
 * Describes the stored order entity to the kit store and implements its relationship accessors.
 * The description declares the scalar attributes with their store types, indexing orderId and
 * ownerEmail. It also declares three to-one address links, plus to-many delivery statuses and a
 * to-one payment record that cascade on delete. Each relationship names its inverse key on the
 * other entity, so both sides must keep matching names. The accessors below resolve or change
 * these links by key through ManagedObject's related-object calls.
 */
#include "booking/DbOrder.h"

#include "addresses/DbAddress.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrderPaymentType.h"

using kit::AttributeType;

QString DbOrder::entityName() {
    return QStringLiteral("DbOrder");
}

kit::EntityDescription DbOrder::entityDescription() {
    // The shared options make the store index orderId and ownerEmail. These two are the attributes
    // an order is looked up by.
    const auto indexed = kit::AttributeOptions().indexed();
    auto entity = kit::EntityDescription::forClass<DbOrder>(entityName());
    // The attribute types here must fit the header's accessors: Integer for qint64 values, Double
    // for double values, Boolean for bool values, Date for QDateTime and String for QString.
    entity.addAttribute(Key::orderId, AttributeType::Integer, indexed)
        .addAttribute(Key::ownerEmail, AttributeType::String, indexed)
        .addAttribute(Key::orderDate, AttributeType::Date)
        .addAttribute(Key::pickupTime, AttributeType::Date)
        .addAttribute(Key::pickupTimeZoneString, AttributeType::String)
        .addAttribute(Key::arrivalTime, AttributeType::Date)
        .addAttribute(Key::arrivalTimeZoneString, AttributeType::String)
        .addAttribute(Key::status, AttributeType::String)
        .addAttribute(Key::canModify, AttributeType::Boolean)
        .addAttribute(Key::canCancel, AttributeType::Boolean)
        .addAttribute(Key::price, AttributeType::Double)
        .addAttribute(Key::currency, AttributeType::String)
        .addAttribute(Key::driverMessage, AttributeType::String)
        .addAttribute(Key::carEta, AttributeType::Integer)
        .addAttribute(Key::carLatitude, AttributeType::Double)
        .addAttribute(Key::carLongitude, AttributeType::Double)
        .addAttribute(Key::extras, AttributeType::String)
        .addAttribute(Key::passengersOption, AttributeType::String)
        .addAttribute(Key::flightNo, AttributeType::String)
        .addAttribute(Key::paymentType, AttributeType::String)
        .addAttribute(Key::isCompleted, AttributeType::Boolean)
        .addAttribute(Key::canRequestReceiptIfCompleted, AttributeType::Boolean)
        .addToOneRelationship(Key::fromAddress, DbAddress::entityName(), DbAddress::Key::ordersFrom)
        .addToOneRelationship(Key::toAddress, DbAddress::entityName(), DbAddress::Key::ordersTo)
        .addToOneRelationship(Key::viaAddress, DbAddress::entityName(), DbAddress::Key::ordersVia)
        // The handling companies and the payment record belong to their order alone.
        .addToManyRelationship(Key::deliveryStatus, DbDeliveryStatus::entityName(),
                               DbDeliveryStatus::Key::order, kit::DeleteRule::Cascade)
        .addToOneRelationship(Key::orderPaymentType, DbOrderPaymentType::entityName(),
                              DbOrderPaymentType::Key::order, kit::DeleteRule::Cascade);
    return entity;
}

std::shared_ptr<DbAddress> DbOrder::fromAddress() const {
    return relatedObjectAs<DbAddress>(Key::fromAddress);
}

void DbOrder::setFromAddress(const std::shared_ptr<DbAddress>& address) {
    setRelatedObject(address, Key::fromAddress);
}

std::shared_ptr<DbAddress> DbOrder::toAddress() const {
    return relatedObjectAs<DbAddress>(Key::toAddress);
}

void DbOrder::setToAddress(const std::shared_ptr<DbAddress>& address) {
    setRelatedObject(address, Key::toAddress);
}

std::shared_ptr<DbAddress> DbOrder::viaAddress() const {
    return relatedObjectAs<DbAddress>(Key::viaAddress);
}

void DbOrder::setViaAddress(const std::shared_ptr<DbAddress>& address) {
    setRelatedObject(address, Key::viaAddress);
}

// Returns every delivery status linked to this order, each as a DbDeliveryStatus pointer.
QList<std::shared_ptr<DbDeliveryStatus>> DbOrder::deliveryStatus() const {
    return relatedObjectsAs<DbDeliveryStatus>(Key::deliveryStatus);
}

// Adds the record to the to-many relation rather than replacing the list. Each delivery status
// names this order as its inverse.
void DbOrder::addDeliveryStatusObject(const std::shared_ptr<DbDeliveryStatus>& status) {
    addRelatedObject(status, Key::deliveryStatus);
}

// Unlinks the record from this order. Deleting it is left to the store's rules.
void DbOrder::removeDeliveryStatusObject(const std::shared_ptr<DbDeliveryStatus>& status) {
    removeRelatedObject(status, Key::deliveryStatus);
}

std::shared_ptr<DbOrderPaymentType> DbOrder::orderPaymentType() const {
    return relatedObjectAs<DbOrderPaymentType>(Key::orderPaymentType);
}

void DbOrder::setOrderPaymentType(const std::shared_ptr<DbOrderPaymentType>& paymentType) {
    setRelatedObject(paymentType, Key::orderPaymentType);
}
