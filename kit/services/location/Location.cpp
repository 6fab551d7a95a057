/*
 * Builds a Location from a Qt position update, turning each accuracy the update left out into -1.
 */
#include "kit/services/location/Location.h"

#include <QGeoPositionInfo>

namespace kit {

namespace {

double accuracy(const QGeoPositionInfo& info, QGeoPositionInfo::Attribute attribute) {
    // An update carrying only horizontal accuracy therefore gives a vertical accuracy of -1.
    return info.hasAttribute(attribute) ? info.attribute(attribute) : -1;
}

} // namespace

Location::Location(const QGeoCoordinate& coordinate, double horizontalAccuracy, double verticalAccuracy,
                   const QDateTime& timestamp)
    : m_coordinate(coordinate), m_horizontalAccuracy(horizontalAccuracy),
      m_verticalAccuracy(verticalAccuracy), m_timestamp(timestamp) {}

Location Location::fromPositionInfo(const QGeoPositionInfo& info) {
    return Location(info.coordinate(), accuracy(info, QGeoPositionInfo::HorizontalAccuracy),
                    accuracy(info, QGeoPositionInfo::VerticalAccuracy), info.timestamp());
}

} // namespace kit
