#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

namespace kit {

/// Something shown at a place on a map. Keep annotations with `kit::makeShared`; a change of
/// the coordinate moves its view at once.
class MapAnnotation : public QObject {
    Q_OBJECT
public:
    virtual QGeoCoordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }

Q_SIGNALS:
    /// The coordinate, title or subtitle changed.
    void changed();
};

} // namespace kit
