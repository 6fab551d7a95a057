/*
 * Describes the stored feedback entity by its name and three attributes: an indexed integer order
 * id, a double rating and a comment string whose default is empty.
 */
#include "orders/DbFeedback.h"

using kit::AttributeType;

QString DbFeedback::entityName() {
    return QStringLiteral("DbFeedback");
}

kit::EntityDescription DbFeedback::entityDescription() {
    auto entity = kit::EntityDescription::forClass<DbFeedback>(entityName());
    entity.addAttribute(Key::orderId, AttributeType::Integer, kit::AttributeOptions().indexed())
        .addAttribute(Key::rating, AttributeType::Double)
        .addAttribute(Key::comment, AttributeType::String,
                      kit::AttributeOptions().withDefault(QStringLiteral("")));
    return entity;
}
