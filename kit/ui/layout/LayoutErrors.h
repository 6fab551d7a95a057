#pragma once

#include <QString>
#include <functional>

namespace kit {

/// Where layout problems go: a layout that cannot be read, an unknown class, a constraint
/// that fits nothing, a missing or mistyped outlet. By default each is a critical log line
/// naming the layout and the item; tests install a handler that fails the test.
class LayoutErrors {
public:
    using Handler = std::function<void(const QString& message)>;

    static void report(const QString& message);
    /// Replaces the handler until shared instances are reset; an empty one restores the log.
    static void setHandler(Handler handler);
};

} // namespace kit
