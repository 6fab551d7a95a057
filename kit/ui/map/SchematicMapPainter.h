#pragma once

#include "kit/ui/map/MapGeometry.h"

class QPainter;

namespace kit {

/// Paints a plain map where no map pictures are available: land, lakes and parks from a noise
/// field, and a grid of streets, all fixed to map points so that they move with the map and
/// look the same every time. The level of detail follows the zoom.
class SchematicMapPainter {
public:
    /// Paints the map area around `centre` at `scale` map points per view point into `bounds`.
    static void paint(QPainter& painter, const QRectF& bounds, const MapPoint& centre, double scale);

private:
    struct Frame {
        QRectF bounds;
        MapPoint centre;
        double scale;
        QPointF toView(const MapPoint& point) const;
        MapPoint toMap(const QPointF& point) const;
    };

    static void paintArea(QPainter& painter, const Frame& frame, double cellSize, unsigned seed,
                          double threshold, const QColor& colour);
    static void paintStreets(QPainter& painter, const Frame& frame, double spacing, bool major);
};

} // namespace kit
