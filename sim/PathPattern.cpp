/*
 * Matches request paths against route patterns segment by segment. The constructor drops a leading
 * slash and splits the pattern once. match then needs the same number of segments, compares
 * literal segments exactly, and collects each placeholder's segment under its bracket-free name.
 */
#include "sim/PathPattern.h"

namespace sim {

namespace {

// A placeholder needs at least one character between the brackets, so "<>" is compared literally.
bool isPlaceholder(const QString& segment) {
    return segment.size() > 2 && segment.startsWith(u'<') && segment.endsWith(u'>');
}

} // namespace

QString relativePath(const QString& path) {
    return path.startsWith(u'/') ? path.sliced(1) : path;
}

PathPattern::PathPattern(const QString& pattern)
    : m_pattern(relativePath(pattern)), m_segments(m_pattern.split(u'/')) {}

std::optional<QMap<QString, QString>> PathPattern::match(const QString& path) const {
    // No leading slash is stripped here, so "/booking/42" splits into three segments and fails
    // against "booking/<id>".
    const QStringList segments = path.split(u'/');
    if (segments.size() != m_segments.size()) {
        return std::nullopt;
    }
    QMap<QString, QString> arguments;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (isPlaceholder(m_segments[i])) {
            if (segments[i].isEmpty()) {
                return std::nullopt;
            }
            arguments.insert(m_segments[i].sliced(1, m_segments[i].size() - 2), segments[i]);
        } else if (segments[i] != m_segments[i]) {
            return std::nullopt;
        }
    }
    return arguments;
}

} // namespace sim
