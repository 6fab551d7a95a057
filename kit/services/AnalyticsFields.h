/*
 * Names the parameters and hit types of web-analytics hits as constant texts. The hit builder and
 * the trackers both use them, so each field is spelled in one place.
 */
#pragma once

#include <QString>

namespace kit {

/// The names of a web-analytics hit's parameters, as the analytics service's hits carry them.
namespace AnalyticsFields {

inline const QString TrackingId = QStringLiteral("&tid");
inline const QString HitType = QStringLiteral("&t");
// The screen name is the bare prefix with no number; custom dimensions append their index to the
// same prefix.
inline const QString ScreenName = QStringLiteral("&cd");

inline const QString EventCategory = QStringLiteral("&ec");
inline const QString EventAction = QStringLiteral("&ea");
inline const QString EventLabel = QStringLiteral("&el");
inline const QString EventValue = QStringLiteral("&ev");

inline const QString TransactionId = QStringLiteral("&ti");
inline const QString TransactionAffiliation = QStringLiteral("&ta");
inline const QString TransactionRevenue = QStringLiteral("&tr");
inline const QString TransactionTax = QStringLiteral("&tt");
inline const QString TransactionShipping = QStringLiteral("&ts");
inline const QString ItemName = QStringLiteral("&in");
inline const QString ItemPrice = QStringLiteral("&ip");
inline const QString ItemQuantity = QStringLiteral("&iq");
inline const QString ItemSku = QStringLiteral("&ic");
inline const QString ItemCategory = QStringLiteral("&iv");
inline const QString CurrencyCode = QStringLiteral("&cu");

/// Hit types.
inline const QString ScreenViewHit = QStringLiteral("screenview");
inline const QString EventHit = QStringLiteral("event");
inline const QString TransactionHit = QStringLiteral("transaction");
inline const QString ItemHit = QStringLiteral("item");

/// The field of custom dimension `index` (from 1).
inline QString customDimension(int index) {
    // The index is not checked: customDimension(3) gives "&cd3", and 0 gives "&cd0".
    return QStringLiteral("&cd%1").arg(index);
}

} // namespace AnalyticsFields

} // namespace kit
