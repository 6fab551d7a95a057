#include "artwork/icons/ORVCanvas.h"

#include "artwork/icons/ORVImageContextStack.h"

#include "kit/foundation/SharedRegistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A large square in canvas units, for a painter whose coordinates cannot be mapped back.
constexpr qreal kEverywhere = 1e5;

struct OpenLayer {
    int contextDepth = 0; // the depth of the context stack with the layer on it
    qreal alpha = 1;      // the alpha it is composited at
    QRect drawn;          // the layer's pixels that drawing may have touched; the rest is clear
    QPoint origin;        // where the layer's first pixel lies on the device below
};

struct LayerStack {
    std::vector<OpenLayer> layers;
};

LayerStack& layers() {
    return kit::shared<LayerStack>();
}

// The device's whole area, in the painter's current coordinates, with a pixel to spare on each
// side. Painting past the device changes nothing, but the rasteriser pays for every unit of a
// shape it is handed, so gradients paint this instead of an endless plane.
QRectF deviceArea(const QPainter& context) {
    const QPaintDevice* device = context.device();
    bool invertible = false;
    const QTransform toUser = context.deviceTransform().inverted(&invertible);
    if (device == nullptr || !invertible) {
        return QRectF(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere);
    }
    const QRectF pixels(-1, -1, device->width() + 2, device->height() + 2);
    return toUser.mapRect(pixels);
}

// Notes that drawing within `area` (current coordinates) may touch the newest layer, when that
// layer is the current context, so that ending it composites only that part.
void markDrawn(const QPainter& context, const QRectF& area) {
    auto& open = layers().layers;
    if (open.empty() || open.back().contextDepth != ORVImageContextStack::depth()) {
        return;
    }
    // A pixel to spare for antialiasing on each side.
    const QRect pixels = context.deviceTransform().mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1);
    open.back().drawn |= pixels;
}

void paintEverywhere(const QBrush& brush) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        const QRectF area = deviceArea(*context);
        markDrawn(*context, area);
        context->fillRect(area, brush);
    }
}

// Opens a layer over `pixels` of the device below (its device pixels). The layer is a bitmap of
// just that part, in device pixels, and draws at the below's transform shifted by whole pixels,
// so what lands in it is what would land on the device there. Nothing covered: drawing goes
// nowhere.
void beginLayerOver(const QPainter& below, const QRect& pixels) {
    ORVImageContextStack::beginImageContext(QSizeF(pixels.size()), 1);
    QPainter* layer = ORVImageContextStack::currentContext();
    layer->setTransform(below.deviceTransform() * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    if (below.hasClipping()) {
        layer->setClipPath(below.clipPath());
    }
    layer->setBrush(below.brush());
    layers().layers.push_back({ORVImageContextStack::depth(), below.opacity(), QRect(), pixels.topLeft()});
}

} // namespace

void ORVCanvas::setFillColor(const QColor& color) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context != nullptr && color.isValid()) {
        context->setBrush(color);
    }
}

void ORVCanvas::setStrokeColor(const QColor& color) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context != nullptr && color.isValid()) {
        // The pen only carries the stroke colour; fills never draw an outline.
        QPen pen = context->pen();
        pen.setColor(color);
        context->setPen(pen);
    }
}

void ORVCanvas::fillPath(const QPainterPath& path) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        markDrawn(*context, path.controlPointRect());
        context->fillPath(path, context->brush());
    }
}

void ORVCanvas::strokePath(const QPainterPath& path, qreal lineWidth, qreal miterLimit) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context == nullptr) {
        return;
    }
    // Qt's plain mitre join cuts a long mitre off at a distance; this one turns it into a bevel,
    // with the limit counted in the same way as here.
    QPen pen(context->pen().color(), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    // A mitre reaches no further than the limit's worth of line widths beyond the path.
    const qreal reach = lineWidth * std::max<qreal>(miterLimit, 1);
    markDrawn(*context, path.controlPointRect().adjusted(-reach, -reach, reach, reach));
    context->strokePath(path, pen);
}

void ORVCanvas::saveGState() {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->save();
    }
}

void ORVCanvas::restoreGState() {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->restore();
    }
}

void ORVCanvas::translate(qreal dx, qreal dy) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->translate(dx, dy);
    }
}

void ORVCanvas::rotate(qreal radians) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->rotate(qRadiansToDegrees(radians));
    }
}

void ORVCanvas::scale(qreal sx, qreal sy) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->scale(sx, sy);
    }
}

QColor ORVCanvas::colorWithAlpha(const QColor& color, qreal alpha) {
    if (!color.isValid()) {
        return color;
    }
    QColor result = color;
    result.setAlphaF(std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0));
    return result;
}

ORVCanvas::CallerContext::CallerContext(QPainter* painter) {
    ORVImageContextStack::beginCallerContext(painter);
}

ORVCanvas::CallerContext::~CallerContext() {
    ORVImageContextStack::endImageContext();
}

void ORVCanvas::addClip(const QPainterPath& path) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->setClipPath(path, context->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
}

void ORVCanvas::drawLinearGradient(const QGradientStops& stops, const QPointF& start, const QPointF& end) {
    QLinearGradient gradient(start, end);
    gradient.setStops(stops);
    gradient.setSpread(QGradient::PadSpread);
    paintEverywhere(gradient);
}

void ORVCanvas::drawRadialGradient(const QGradientStops& stops, const QPointF& centre, qreal radius) {
    QRadialGradient gradient(centre, radius, centre);
    gradient.setStops(stops);
    gradient.setSpread(QGradient::PadSpread);
    paintEverywhere(gradient);
}

void ORVCanvas::setAlpha(qreal alpha) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->setOpacity(std::clamp(alpha, 0.0, 1.0));
    }
}

void ORVCanvas::beginTransparencyLayer() {
    QPainter* below = ORVImageContextStack::currentContext();
    if (below == nullptr || below->device() == nullptr) {
        return;
    }
    const QPaintDevice* device = below->device();
    beginLayerOver(*below, QRect(0, 0, device->width(), device->height()));
}

void ORVCanvas::beginTransparencyLayer(const QRectF& bounds) {
    QPainter* below = ORVImageContextStack::currentContext();
    if (below == nullptr || below->device() == nullptr) {
        return;
    }
    const QPaintDevice* device = below->device();
    // A pixel to spare for antialiasing on each side.
    const QRect pixels = below->deviceTransform().mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    beginLayerOver(*below, pixels & QRect(0, 0, device->width(), device->height()));
}

void ORVCanvas::endTransparencyLayer() {
    auto& open = layers().layers;
    if (open.empty() || open.back().contextDepth != ORVImageContextStack::depth()) {
        return;
    }
    const OpenLayer layer = open.back();
    open.pop_back();
    QImage group = ORVImageContextStack::endImageContextTakingImage();
    QPainter* below = ORVImageContextStack::currentContext();
    if (below == nullptr || below->device() == nullptr || group.isNull()) {
        return;
    }
    // Only the part drawing touched: the rest of the group is clear and would change nothing.
    const QRect drawn = layer.drawn & group.rect();
    if (drawn.isEmpty()) {
        return;
    }
    const QRect target = drawn.translated(layer.origin);
    const qreal scale = below->device()->devicePixelRatioF();
    group.setDevicePixelRatio(scale);
    below->save();
    below->resetTransform();
    below->setOpacity(layer.alpha);
    markDrawn(*below, QRectF(QPointF(target.topLeft()) / scale, QSizeF(target.size()) / scale));
    below->drawImage(QPointF(target.topLeft()) / scale, group, QRectF(drawn));
    below->restore();
}
