/*
 * Keeps routes in the order they were added and answers with the first one whose method matches
 * exactly and whose pattern matches the path.
 */
#include "sim/Router.h"

namespace sim {

void Router::add(const QString& method, const QString& pattern, Handler handler) {
    Route route{method, PathPattern(pattern), std::move(handler)};
    for (Route& existing : m_routes) {
        // The pattern texts are compared, not what they match. A replacement therefore only hits a
        // route written the same way, and it keeps that route's place in the order.
        if (existing.method == method && existing.pattern.pattern() == route.pattern.pattern()) {
            existing = std::move(route);
            return;
        }
    }
    m_routes.append(std::move(route));
}

std::optional<Reply> Router::answer(const Request& request) const {
    for (const Route& route : m_routes) {
        if (route.method != request.method) {
            continue;
        }
        if (const auto arguments = route.pattern.match(request.path)) {
            Request routed = request;
            routed.arguments = *arguments;
            return route.handler(routed);
        }
    }
    return std::nullopt;
}

} // namespace sim
