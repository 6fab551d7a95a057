#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>

class QPainter;

/// The drawing operations of artwork on the current context (`ORVImageContextStack`), in canvas
/// units. Each does nothing when no context is open.
///
/// The platform's drawing defaults live here, in one place: strokes have butt caps and mitre
/// joins with a mitre limit of 10, the fill and the stroke colour are opaque black in a fresh
/// context, and paths fill with their own rule (non-zero unless a drawing says even-odd).
class ORVCanvas {
public:
    ORVCanvas() = delete;

    /// The mitre limit of a stroke when a drawing names none: the longest mitre, measured from
    /// the inner to the outer corner, in line widths.
    static constexpr qreal kDefaultMiterLimit = 10;

    /// Makes `color` the fill colour of the current context. A missing (invalid) colour sets
    /// nothing, so later fills keep the colour set last, or opaque black in a fresh context.
    static void setFillColor(const QColor& color);
    /// Makes `color` the stroke colour of the current context; a missing colour sets nothing.
    static void setStrokeColor(const QColor& color);

    /// Fills `path` in the current fill colour, with the path's own fill rule. The clear colour
    /// is an ordinary fill: it adds nothing and erases nothing.
    static void fillPath(const QPainterPath& path);
    /// Strokes `path` in the current stroke colour with `lineWidth`, butt caps and mitre joins.
    /// Where a mitre would be longer than `miterLimit` line widths the join is bevelled.
    static void strokePath(const QPainterPath& path, qreal lineWidth, qreal miterLimit = kDefaultMiterLimit);

    /// Saves the current context's graphics state (colours, transform); `restoreGState` brings
    /// back the state saved last. Saves and restores pair up within one drawing.
    static void saveGState();
    static void restoreGState();
    /// Moves, turns (clockwise on the screen for positive angles) or scales the coordinates of
    /// everything drawn afterwards.
    static void translate(qreal dx, qreal dy);
    static void rotate(qreal radians);
    static void scale(qreal sx, qreal sy);

    /// `color` with its alpha replaced by `alpha`, held within 0 to 1 (not a number counts as
    /// 0); a missing colour stays missing.
    static QColor colorWithAlpha(const QColor& color, qreal alpha);

    // Clips, gradients, alpha and transparency layers. Every clip, alpha and layer belongs
    // inside a saved state, so that restoring it ends them for later fills.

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
    /// Begins a transparency layer that drawing touches only within `bounds` (current
    /// coordinates): the layer covers just that part of the context, so a small group on a large
    /// picture costs only its own pixels. Drawing beyond the bounds is cut off.
    static void beginTransparencyLayer(const QRectF& bounds);
    /// Ends the newest layer: its content is composited onto the context below as one group,
    /// at the alpha that was set when the layer began. Does nothing when no layer is open.
    static void endTransparencyLayer();

    /// Makes a painter that a caller hands over the current context for its lifetime, so that
    /// drawing code draws into it at its current transform. The painter's state is saved first
    /// and restored at the end, so the caller finds it as it was; nothing is cleared. Without an
    /// active painter the drawing goes nowhere (never into another open context).
    class CallerContext {
    public:
        explicit CallerContext(QPainter* painter);
        ~CallerContext();
        CallerContext(const CallerContext&) = delete;
        CallerContext& operator=(const CallerContext&) = delete;
    };
};
