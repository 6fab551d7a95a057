#pragma once

#include "sim/PathPattern.h"
#include "sim/Reply.h"
#include "sim/Request.h"

#include <QList>
#include <functional>
#include <optional>

namespace sim {

/// The booking service's endpoints: a method and a path pattern each, with the handler that
/// answers them.
class Router {
public:
    /// Gets the request with `arguments` filled from the pattern's placeholders.
    using Handler = std::function<Reply(const Request&)>;

    /// Adds a route; one with the same method and pattern is replaced.
    void add(const QString& method, const QString& pattern, Handler handler);
    /// The answer of the first route that matches, or nothing.
    std::optional<Reply> answer(const Request& request) const;

private:
    struct Route {
        QString method;
        PathPattern pattern;
        Handler handler;
    };

    QList<Route> m_routes;
};

} // namespace sim
