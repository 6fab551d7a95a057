#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <optional>

namespace sim::HttpDate {

/// "Sun, 06 Nov 1994 08:49:37 GMT".
QByteArray format(const QDateTime& time);

/// Reads the dates of RFC 1123, RFC 822 (two-digit years, zones GMT, UT, UTC, Z or +hhmm) and
/// RFC 850 ("Sunday, 06-Nov-94 08:49:37 GMT"); nothing when the text is none of them.
std::optional<QDateTime> parse(QByteArrayView text);

} // namespace sim::HttpDate
