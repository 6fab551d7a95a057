#include "sim/OrderRoutes.h"

#include "sim/BookingService.h"

namespace sim {

void OrderRoutes::install(BookingService& service) {
    service.route(QStringLiteral("GET"), QStringLiteral("booking/<id>"),
                  [this](const Request& request) { return order(request); });
}

void OrderRoutes::add(const QJsonObject& order) {
    m_orders.insert(order.value("OrderId").toInteger(), order);
}

Reply OrderRoutes::order(const Request& request) const {
    if (request.query.value("u").isEmpty()) {
        return Reply::empty(401).withHeader(WarningHeader, "invalidcredentials");
    }
    bool isNumber = false;
    const qint64 id = request.arguments.value("id").toLongLong(&isNumber);
    const auto found = isNumber ? m_orders.constFind(id) : m_orders.constEnd();
    if (found == m_orders.constEnd()) {
        return Reply::message(404, QStringLiteral("There is no such order."));
    }
    return Reply::json(*found);
}

} // namespace sim
