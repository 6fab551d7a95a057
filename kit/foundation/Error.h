#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

namespace kit {

/// An error value: a domain naming the layer that failed, a code within that domain and user
/// information (a description, a reply's status, a server's answer, ...).
struct Error {
    /// The user-information key of a short human-readable description.
    static inline const QString LocalizedDescriptionKey = QStringLiteral("localizedDescription");

    QString domain;
    qint64 code = 0;
    QVariantMap userInfo;

    QString localizedDescription() const { return userInfo.value(LocalizedDescriptionKey).toString(); }

    friend bool operator==(const Error&, const Error&) = default;
};

} // namespace kit
