#pragma once

#include "kit/ui/map/PointAnnotation.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QtGlobal>

/// The car on the order map: where it is, the title and subtitle its marker shows, and the
/// colours and offset of the marker. Beside the title it keeps the company's vehicle number,
/// so the order screen recognises the shown car without reading its localized title back.
class ORVPointAnnotation : public kit::PointAnnotation {
    Q_OBJECT
public:
    QColor carColor() const { return m_carColor; }
    void setCarColor(const QColor& color) { m_carColor = color; }
    QColor ballColor() const { return m_ballColor; }
    void setBallColor(const QColor& color) { m_ballColor = color; }
    /// The marker view's centre offset, in points.
    QPointF offset() const { return m_offset; }
    void setOffset(const QPointF& offset) { m_offset = offset; }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color) { m_labelColor = color; }

    /// The shown vehicle's number: the leading decimal digits of the company's vehicle id
    /// (after any white space),
    /// held at the largest number when longer; 0 when it has none.
    qint64 vehicleNumber() const { return m_vehicleNumber; }
    void setVehicleId(const QString& vehicleId) { m_vehicleNumber = vehicleNumberFromId(vehicleId); }
    static qint64 vehicleNumberFromId(const QString& vehicleId);

private:
    QColor m_carColor = Qt::white;
    QColor m_ballColor;
    QPointF m_offset;
    QColor m_labelColor = Qt::black;
    qint64 m_vehicleNumber = 0;
};
