#pragma once

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainterPath>
#include <QTransform>
#include <memory>

namespace testsupport {

/// A paint device that draws nothing and records every fill in order: its path, brush, fill
/// rule, clip and opacity, in device pixels. Images composited onto it (transparency layers)
/// are recorded as fills of their target rectangle with the image kept. Tests make it the
/// current context of the artwork canvas, so a drawing can be compared with its design tables.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Fill {
        QPainterPath path;    // device pixels
        QBrush brush;         // as the painter set it, in logical coordinates
        QTransform transform; // logical coordinates to device pixels at the fill
        Qt::FillRule fillRule = Qt::WindingFill;
        bool clipped = false;
        QPainterPath clip; // device pixels
        qreal opacity = 1;
        QImage image; // a composited image; null for a path fill

        /// The closed figures of the path.
        int figures() const;
        /// The bounds of the path.
        QRectF bounds() const;
        /// The brush's colour; invalid for gradients and images.
        QColor colour() const;
    };

    explicit RecordingPaintDevice(const QSize& pixels);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    const QList<Fill>& fills() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_pixels;
    std::unique_ptr<Engine> m_engine;
};

} // namespace testsupport
