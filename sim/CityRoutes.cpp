/*
 * Installs the booking form's city endpoints on the service, each a handler that turns the
 * request's JSON or path argument into a question for the city and wraps the answer in a reply.
 * Each handler holds references to the service and its city, so the routes must not outlive that
 * service. Coordinates go through positionOf, and addresses through the city's own locating.
 */
#include "sim/CityRoutes.h"

#include "sim/BookingService.h"

namespace sim {

namespace {

constexpr char Get[] = "GET";
constexpr char Post[] = "POST";

/// A position of {"Lat", "Lon"}; nothing when either is missing or out of range.
std::optional<Position> positionOf(const QJsonObject& object) {
    // A missing key yields an undefined value and a number sent as text is not a double, so both
    // fail here. The bounds are inclusive: "Lat" 90 passes, 90.5 does not.
    const QJsonValue latitude = object.value("Lat");
    const QJsonValue longitude = object.value("Lon");
    if (!latitude.isDouble() || !longitude.isDouble() || std::abs(latitude.toDouble()) > 90 ||
        std::abs(longitude.toDouble()) > 180) {
        return std::nullopt;
    }
    return Position{latitude.toDouble(), longitude.toDouble()};
}

Reply unsigned401() {
    return Reply::empty(401).withHeader(WarningHeader, "invalidcredentials");
}

} // namespace

void CityRoutes::install(BookingService& service) {
    const City& city = service.city();
    service.route(Post, QStringLiteral("addresses"), [&city](const Request& request) {
        const QJsonObject body = request.jsonObject();
        std::optional<Position> near = positionOf(body.value("CloseToCoordinates").toObject());
        // An object "CloseTo" overrides "CloseToCoordinates" even when the city cannot locate it,
        // leaving no position at all.
        if (body.value("CloseTo").isObject()) {
            near = city.locate(body.value("CloseTo").toObject());
        }
        const QString term = body.value("SearchTerm").toString();
        // A term of only spaces with no position gets an empty list. With a position, the
        // untrimmed term goes on to the search.
        if (term.trimmed().isEmpty() && !near) {
            return Reply::json(QJsonArray{});
        }
        return Reply::json(city.search(term, near));
    });
    service.route(Post, QStringLiteral("streetnumbers"), [&city](const Request& request) {
        const std::optional<Position> position = positionOf(request.jsonObject());
        if (!position) {
            return Reply::message(400, QStringLiteral("A position needs \"Lat\" and \"Lon\"."));
        }
        return Reply::json(city.closestAddress(*position));
    });
    service.route(Get, QStringLiteral("streetnumbers/<id>"), [&city](const Request& request) {
        // A missing or non-numeric id becomes 0, which names no street and so gets the 404.
        const QJsonArray numbers = city.streetNumbers(request.arguments.value("id").toInt());
        return numbers.isEmpty() ? Reply::message(404, QStringLiteral("There is no such street."))
                                 : Reply::json(numbers);
    });
    service.route(Post, QStringLiteral("tripcalculation"), [&city, &service](const Request& request) {
        // Only the presence of "u" is checked here; whether its password or token is right is left
        // to other checks.
        if (request.query.value("u").isEmpty()) {
            return unsigned401();
        }
        // The service's clock is used rather than the system's, so "now" follows the service.
        const std::optional<QJsonObject> price = city.price(request.jsonObject(), service.now());
        return price ? Reply::json(*price)
                     : Reply::message(400, QStringLiteral("The pickup address is unknown."));
    });
    service.route(Post, QStringLiteral("vehicles"), [&city](const Request& request) {
        if (request.query.value("u").isEmpty()) {
            return unsigned401();
        }
        const std::optional<QJsonObject> vehicle = city.closestVehicle(request.jsonObject());
        return vehicle ? Reply::json(*vehicle)
                       : Reply::message(400, QStringLiteral("The address is unknown."));
    });
}

} // namespace sim
