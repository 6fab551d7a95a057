#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QJsonObject>
#include <QMap>

namespace sim {

class BookingService;

/// The passengers' orders the service knows. GET "booking/<id>" answers the order object with
/// that "OrderId" to a signed passenger (401 "invalidcredentials" otherwise), 404 with a
/// "Message" for an id it does not know.
class OrderRoutes {
public:
    void install(BookingService& service);

    /// Adds or replaces the order with the object's "OrderId".
    void add(const QJsonObject& order);
    int count() const { return static_cast<int>(m_orders.size()); }

    Reply order(const Request& request) const;

private:
    QMap<qint64, QJsonObject> m_orders;
};

} // namespace sim
