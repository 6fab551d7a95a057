/*
 * Picks the position source. It uses a Qt Positioning plugin named by an environment variable, or
 * else an NMEA recording from the main bundle replayed in simulation mode. It returns a null
 * pointer when neither can be had.
 */
#include "kit/services/location/DefaultPositionSource.h"

#include "kit/foundation/Bundle.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

namespace kit {

namespace {

// What a consumer receiver's dilution of precision is multiplied by to give metres.
constexpr double ReceiverRangeErrorMetres = 5.0;

std::unique_ptr<QGeoPositionInfoSource> recordedRoute() {
    const QString path =
        Bundle::mainBundle().pathForResource(QStringLiteral("RecordedRoute"), QStringLiteral("nmea"));
    if (path.isEmpty()) {
        return nullptr;
    }
    auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
    // The file is parented to the source and is deleted with it, also when the open fails and the
    // pointer is dropped.
    auto* file = new QFile(path, source.get());
    if (!file->open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    source->setDevice(file);
    // The NMEA source multiplies dilution of precision by this, so an HDOP of 1.2 reports 6
    // metres.
    source->setUserEquivalentRangeError(ReceiverRangeErrorMetres);
    return source;
}

} // namespace

std::unique_ptr<QGeoPositionInfoSource> defaultPositionSource() {
    const QString plugin = qEnvironmentVariable(qPrintable(PositionSourceVariable));
    if (!plugin.isEmpty()) {
        if (QGeoPositionInfoSource* source = QGeoPositionInfoSource::createSource(plugin, nullptr)) {
            return std::unique_ptr<QGeoPositionInfoSource>(source);
        }
        qWarning().noquote() << "no position source" << plugin << "- replaying the recorded route";
    }
    return recordedRoute();
}

} // namespace kit
