#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>

class QPainter;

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

    // Clips, gradients, alpha and transparency layers. Every clip, alpha and layer belongs
    // inside a saved state, so that restoring it ends them for later fills.

    /// Saves the current context's state (fill colour, transform, clip, alpha).
    static void saveGState();
    /// Restores the state saved last.
    static void restoreGState();
    /// Moves the origin of the transform by (dx, dy).
    static void translate(qreal dx, qreal dy);
    /// Turns the transform by `radians`, clockwise on the screen for a positive angle.
    static void rotate(qreal radians);

    /// Narrows the clip to `path` (its own fill rule) until the state is restored.
    static void addClip(const QPainterPath& path);

    /// Paints the clipped area with the linear gradient of `stops` from `start` to `end`; the end
    /// colours continue before the start and beyond the end.
    static void drawLinearGradient(const QGradientStops& stops, const QPointF& start, const QPointF& end);

    /// Paints the clipped area with the radial gradient of `stops` from radius 0 to `radius`
    /// about `centre`; the last colour continues beyond the outer circle.
    static void drawRadialGradient(const QGradientStops& stops, const QPointF& centre, qreal radius);

    /// The alpha (0 to 1) every later fill, gradient and layer is composited at.
    static void setAlpha(qreal alpha);

    /// Begins a transparency layer: later drawing goes into a clear layer of the context's size
    /// (same transform, clip and fill colour, full alpha) until `endTransparencyLayer`.
    static void beginTransparencyLayer();
    /// Ends the newest layer: its content is composited onto the context below as one group,
    /// at the alpha that was set when the layer began. Does nothing when no layer is open.
    static void endTransparencyLayer();

    /// Makes a painter that a caller hands over the current context for its lifetime, so that
    /// drawing code draws into it at its current transform. The painter's state is saved first
    /// and restored at the end.
    class CallerContext {
    public:
        explicit CallerContext(QPainter* painter);
        ~CallerContext();
        CallerContext(const CallerContext&) = delete;
        CallerContext& operator=(const CallerContext&) = delete;
    };
};
