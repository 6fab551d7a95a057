/*
 * Records what a QPainter draws instead of drawing it. The private Engine claims every
 * paint-engine feature, so the painter hands it paths, rectangles, polygons and images as they are
 * instead of breaking them down first. Each of these becomes a Fill through record, which keeps
 * the shape in device pixels along with the painter's brush, transform, clip and opacity at that
 * moment. The device reports its own pixel size, 72 dpi and a pixel ratio of 1, so only the
 * painter's transform separates logical coordinates from device pixels.
 */
#include "support/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>

namespace testsupport {

class RecordingPaintDevice::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState&) override {}

    void drawPath(const QPainterPath& path) override { record(path, {}); }

    void drawRects(const QRectF* rects, int count) override {
        for (int index = 0; index < count; ++index) {
            QPainterPath path;
            path.addRect(rects[index]);
            record(path, {});
        }
    }
    // Integer rectangles go through the QRectF overload one at a time, so both overloads record
    // their fills the same way.
    void drawRects(const QRect* rects, int count) override {
        for (int index = 0; index < count; ++index) {
            const QRectF rect(rects[index]);
            drawRects(&rect, 1);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        // The polygon is closed so it counts as one figure. OddEvenMode keeps the odd-even rule,
        // and every other mode fills with the winding rule.
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        record(path, {});
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        // A pixmap is turned into an image, so pixmaps and images are both recorded by drawImage.
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        QPainterPath path;
        path.addRect(target);
        // Only the drawn source part of the image is kept. toRect rounds the fractional source
        // rectangle to whole pixels.
        record(path, image.copy(source.toRect()));
    }

    QList<Fill> fills;

private:
    void record(const QPainterPath& path, const QImage& image) {
        QPainter* painter = this->painter();
        // The combined transform (world and view) takes the shape from logical coordinates to
        // device pixels.
        const QTransform transform = painter->combinedTransform();
        Fill fill;
        fill.path = transform.map(path);
        // The fill rule is copied again from the untransformed path, so the recorded figure fills
        // the way it was drawn.
        fill.path.setFillRule(path.fillRule());
        fill.fillRule = path.fillRule();
        fill.brush = painter->brush();
        fill.transform = transform;
        fill.clipped = painter->hasClipping();
        // The clip is read only while clipping is on. Otherwise it stays an empty path and clipped
        // is false.
        if (fill.clipped) {
            fill.clip = transform.map(painter->clipPath());
        }
        fill.opacity = painter->opacity();
        fill.image = image;
        fills.append(fill);
    }
};

int RecordingPaintDevice::Fill::figures() const {
    int count = 0;
    for (int index = 0; index < path.elementCount(); ++index) {
        // Each move-to starts a new figure. Two rectangles added to one path give 2, and a polygon
        // from drawPolygon gives 1.
        if (path.elementAt(index).isMoveTo()) {
            ++count;
        }
    }
    return count;
}

QRectF RecordingPaintDevice::Fill::bounds() const {
    return path.boundingRect();
}

QColor RecordingPaintDevice::Fill::colour() const {
    // Gradients, textures and NoBrush all give an invalid colour.
    return brush.style() == Qt::SolidPattern ? brush.color() : QColor();
}

RecordingPaintDevice::RecordingPaintDevice(const QSize& pixels)
    : m_pixels(pixels), m_engine(std::make_unique<Engine>()) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return m_engine.get();
}

const QList<RecordingPaintDevice::Fill>& RecordingPaintDevice::fills() const {
    return m_engine->fills;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_pixels.width();
    case PdmHeight:
        return m_pixels.height();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // Logical and physical dpi are both 72, so font point sizes map the same on every machine
        // that runs the tests.
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace testsupport
