#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <optional>

namespace sim {

/// The decoded path and query of a request target in origin form ("/path?query").
struct RequestTarget {
    /// Percent-decoded, relative to the root (no leading "/").
    QString path;
    QMap<QString, QString> query;

    /// Decodes `target`; nothing (and `error` says why) when it is not an origin-form target,
    /// holds bad percent-encoding or text that is not UTF-8, control characters, or path
    /// segments that step outside the root ("." and "..", encoded slashes).
    static std::optional<RequestTarget> decode(QByteArrayView target, QString* error);
};

} // namespace sim
