/*
 * Gives the company's name alone when its vehicle id is empty, otherwise the name, a comma, the
 * localized car word and the vehicle id.
 */
#include "orders/DbDeliveryStatus_OrvantaLibrary.h"

#include "booking/DbDeliveryStatus.h"
#include "core/ORVTexts.h"

namespace DbDeliveryStatus_OrvantaLibrary {

QString displayString(const DbDeliveryStatus& status) {
    const QString vehicleId = status.vehicleId();
    if (vehicleId.isEmpty()) {
        return status.name();
    }
    return status.name() + QStringLiteral(", ") + ORVTexts::text(QStringLiteral("view_booking_map_car")) +
           u' ' + vehicleId;
}

} // namespace DbDeliveryStatus_OrvantaLibrary
