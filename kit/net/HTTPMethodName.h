/*
 * Method names as Qt strings, compared by the request operation and serializer to pick how a
 * request is sent.
 */
#pragma once

#include <QString>

namespace kit::HTTPMethodName {

inline const QString Get = QStringLiteral("GET");
inline const QString Head = QStringLiteral("HEAD");
inline const QString Post = QStringLiteral("POST");
inline const QString Put = QStringLiteral("PUT");
inline const QString Delete = QStringLiteral("DELETE");

} // namespace kit::HTTPMethodName
