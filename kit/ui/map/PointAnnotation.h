#pragma once

#include "kit/ui/map/MapAnnotation.h"

namespace kit {

/// An annotation with a settable coordinate, title and subtitle.
class PointAnnotation : public MapAnnotation {
    Q_OBJECT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude)
public:
    QGeoCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate& coordinate);
    QString title() const override { return m_title; }
    void setTitle(const QString& title);
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle);

    /// For animations, which move one number at a time.
    double latitude() const { return m_coordinate.latitude(); }
    void setLatitude(double latitude);
    double longitude() const { return m_coordinate.longitude(); }
    void setLongitude(double longitude);

private:
    QGeoCoordinate m_coordinate{0, 0};
    QString m_title;
    QString m_subtitle;
};

} // namespace kit
