/*
 * Setters for a point annotation's coordinate, title and subtitle; each stores the value and emits
 * changed, and the latitude and longitude setters rebuild the coordinate while keeping the other
 * component.
 */
#include "kit/ui/map/PointAnnotation.h"

namespace kit {

void PointAnnotation::setCoordinate(const QGeoCoordinate& coordinate) {
    m_coordinate = coordinate;
    Q_EMIT changed();
}

void PointAnnotation::setTitle(const QString& title) {
    m_title = title;
    Q_EMIT changed();
}

void PointAnnotation::setSubtitle(const QString& subtitle) {
    m_subtitle = subtitle;
    Q_EMIT changed();
}

void PointAnnotation::setLatitude(double latitude) {
    setCoordinate(QGeoCoordinate(latitude, m_coordinate.longitude()));
}

void PointAnnotation::setLongitude(double longitude) {
    setCoordinate(QGeoCoordinate(m_coordinate.latitude(), longitude));
}

} // namespace kit
