#pragma once

#include "sim/PathPattern.h"
#include "sim/Reply.h"

#include <QList>
#include <optional>

namespace sim {

/// Whether a scripted reply answers one request or every one.
enum class Repeat { Once, Always };

/// Replies that tests script per method and path pattern, ahead of the endpoints. One-shot
/// replies answer first, in the order they were scripted; then the standing reply, if any.
class ScriptBook {
public:
    /// Adds a reply; a standing reply replaces the standing reply of the same method and pattern.
    void add(const QString& method, const QString& pattern, const Reply& reply, Repeat repeat);
    /// The scripted reply for a request, using up a one-shot reply; nothing when none matches.
    std::optional<Reply> take(const QString& method, const QString& path);
    void clear() { m_scripts.clear(); }

private:
    struct Script {
        QString method;
        PathPattern pattern;
        Reply reply;
        Repeat repeat;
    };

    QList<Script> m_scripts;
};

} // namespace sim
