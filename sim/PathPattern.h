#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace sim {

/// A path relative to the root in which a segment written "<name>" stands for any one non-empty
/// segment: "booking/<id>" matches "booking/42" with id "42". Other segments match exactly.
class PathPattern {
public:
    explicit PathPattern(const QString& pattern);

    QString pattern() const { return m_pattern; }
    /// The placeholder values when `path` matches; nothing otherwise.
    std::optional<QMap<QString, QString>> match(const QString& path) const;

private:
    QString m_pattern;
    QStringList m_segments;
};

/// `path` without a leading "/", as paths are kept here.
QString relativePath(const QString& path);

} // namespace sim
