/*
 * Holds all scripted replies in one list. `take` searches it twice: first from the front for a
 * one-shot reply, then from the back for a standing one.
 */
#include "sim/ScriptBook.h"

namespace sim {

void ScriptBook::add(const QString& method, const QString& pattern, const Reply& reply, Repeat repeat) {
    Script script{method, PathPattern(pattern), reply, repeat};
    if (repeat == Repeat::Always) {
        // Keeps at most one standing reply per method and pattern text; queued one-shot replies
        // for the same route stay.
        m_scripts.removeIf([&](const Script& existing) {
            return existing.repeat == Repeat::Always && existing.method == method &&
                   existing.pattern.pattern() == script.pattern.pattern();
        });
    }
    m_scripts.append(std::move(script));
}

std::optional<Reply> ScriptBook::take(const QString& method, const QString& path) {
    const auto matches = [&](const Script& script) {
        return script.method == method && script.pattern.match(path).has_value();
    };
    for (qsizetype i = 0; i < m_scripts.size(); ++i) {
        if (m_scripts[i].repeat == Repeat::Once && matches(m_scripts[i])) {
            return m_scripts.takeAt(i).reply;
        }
    }
    // By now no one-shot reply matches, so the first match from the back is the newest standing
    // reply.
    for (qsizetype i = m_scripts.size() - 1; i >= 0; --i) {
        if (matches(m_scripts[i])) {
            return m_scripts[i].reply;
        }
    }
    return std::nullopt;
}

} // namespace sim
