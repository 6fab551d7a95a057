#pragma once

#include <QColor>
#include <QPainterPath>

/// The drawing operations of artwork on the current context (`ORVImageContextStack`), in canvas
/// units. Each does nothing when no context is open.
class ORVCanvas {
public:
    ORVCanvas() = delete;

    /// Makes `color` the fill colour of the current context. A missing (invalid) colour sets
    /// nothing, so later fills keep the colour set last, or opaque black in a fresh context.
    static void setFillColor(const QColor& color);

    /// Fills `path` in the current fill colour, with the path's own fill rule.
    static void fillPath(const QPainterPath& path);
};
