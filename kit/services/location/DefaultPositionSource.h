#pragma once

#include <QGeoPositionInfoSource>
#include <QString>
#include <memory>

namespace kit {

/// The environment variable that names a Qt Positioning plugin to take positions from
/// ("geoclue2", ...), for a machine that has a real source.
inline const QString PositionSourceVariable = QStringLiteral("ORVANTA_POSITION_SOURCE");

/// The device's position source. The plugin named by `ORVANTA_POSITION_SOURCE` when it is set
/// and can be made; otherwise the drive recorded in the main bundle's "RecordedRoute.nmea",
/// replayed at the pace of its own time stamps by Qt Positioning's NMEA source; none when
/// there is neither.
std::unique_ptr<QGeoPositionInfoSource> defaultPositionSource();

} // namespace kit
