#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QMetaType>

class QGeoPositionInfo;

namespace kit {

/// One position of the device: where it was (with altitude when known), how sure the source
/// was, and when. Accuracies are in metres; a negative accuracy means unknown.
class Location {
public:
    Location() = default;
    Location(const QGeoCoordinate& coordinate, double horizontalAccuracy, double verticalAccuracy,
             const QDateTime& timestamp);

    /// The position a positioning source reported; accuracies it left out are unknown.
    static Location fromPositionInfo(const QGeoPositionInfo& info);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    double horizontalAccuracy() const { return m_horizontalAccuracy; }
    double verticalAccuracy() const { return m_verticalAccuracy; }
    QDateTime timestamp() const { return m_timestamp; }

    friend bool operator==(const Location&, const Location&) = default;

private:
    QGeoCoordinate m_coordinate;
    double m_horizontalAccuracy = -1;
    double m_verticalAccuracy = -1;
    QDateTime m_timestamp;
};

} // namespace kit

Q_DECLARE_METATYPE(kit::Location)
