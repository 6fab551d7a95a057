#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

namespace sim {

/// HTTP header fields in the order they were sent, names as written.
using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

inline constexpr char ContentTypeHeader[] = "Content-Type";
inline constexpr char ContentLengthHeader[] = "Content-Length";
inline constexpr char ConnectionHeader[] = "Connection";
/// What the service names as the reason of a refusal ("invalidcredentials", "duplicate-email").
inline constexpr char WarningHeader[] = "Warning";

/// The value of the field `name` (compared without regard to case); several fields of that name
/// are joined with ", ". Empty when there is none.
QByteArray headerValue(const HeaderList& headers, QByteArrayView name);

} // namespace sim
