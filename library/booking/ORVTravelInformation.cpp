#include "booking/ORVTravelInformation.h"

#include "core/ORVAddress.h"
#include "core/ORVPassengerOption.h"

namespace {

void insertAddress(QJsonObject& body, const QString& key, const std::shared_ptr<ORVAddress>& address) {
    if (address) {
        body.insert(key, address->toJSONDictionary());
    }
}

void insertTime(QJsonObject& body, const QString& key, const std::optional<ORVDateAndTimeZone>& time) {
    if (time && time->date().isValid()) {
        body.insert(key, time->localTime());
    }
}

} // namespace

QJsonObject ORVTravelInformation::toJSONDictionary() const {
    QJsonObject body;
    insertAddress(body, QStringLiteral("From"), m_fromAddress);
    insertAddress(body, QStringLiteral("Via"), m_viaAddress);
    insertAddress(body, QStringLiteral("To"), m_toAddress);
    insertTime(body, QStringLiteral("PickupTime"), m_pickupTime);
    insertTime(body, QStringLiteral("DestinationTime"), m_destinationTime);
    if (m_passengerOption && m_passengerOption->value()) {
        body.insert(QStringLiteral("PassengersOption"), *m_passengerOption->value());
    }
    return body;
}
