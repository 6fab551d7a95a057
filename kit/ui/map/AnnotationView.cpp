/*
 * Holds one annotation's view on a map: its picture, the offset from the annotation's place to the
 * view's centre, and two flags. Changing the picture or the offset emits placementChanged so the
 * owner can move the view again. The standard pin picture is drawn here at the device scale.
 */
#include "kit/ui/map/AnnotationView.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/map/MapAnnotation.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

AnnotationView::AnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                               QWidget* parent)
    : View(parent), m_annotation(std::move(annotation)), m_reuseIdentifier(reuseIdentifier) {}

void AnnotationView::setAnnotation(std::shared_ptr<MapAnnotation> annotation) {
    m_annotation = std::move(annotation);
    update();
}

void AnnotationView::setImage(const Image& image) {
    m_image = image;
    if (!image.isNull()) {
        // A non-null picture sets the view's size to the picture's size; a null picture leaves the
        // old size.
        resize(image.size().toSize());
    }
    update();
    // Emitted after the resize so a listener places the view using its new width and height.
    Q_EMIT placementChanged();
}

void AnnotationView::setCenterOffset(const QPointF& offset) {
    m_centerOffset = offset;
    Q_EMIT placementChanged();
}

void AnnotationView::drawContent(QPainter& painter, const QRectF& bounds) {
    if (!m_image.isNull()) {
        m_image.draw(painter, bounds);
    }
}

Image AnnotationView::standardPinImage() {
    const qreal scale = DeviceProfile::current().scale;
    // The picture is drawn in 24×38 logical points. The bitmap has scale times as many pixels, and
    // painter.scale lets the drawing below use logical points.
    const QSizeF size(24, 38);
    QImage bitmap((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 2, Qt::SolidLine, Qt::RoundCap));
    // The needle runs down the middle (x 12, half of 24) to y 37, so its tip is at the bottom
    // centre.
    painter.drawLine(QPointF(12, 20), QPointF(12, 37));
    QRadialGradient head(QPointF(9, 8), 12);
    head.setColorAt(0, QColor(0xff, 0x6b, 0x5e));
    head.setColorAt(1, QColor(0xd9, 0x2b, 0x1f));
    painter.setPen(QPen(QColor(0xa8, 0x1e, 0x14), 1));
    painter.setBrush(head);
    painter.drawEllipse(QPointF(12, 11), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(9, 8), 3, 3);
    painter.end();
    // The bitmap is passed with its scale, so the Image can relate its pixels to logical points.
    return Image(bitmap, scale);
}

} // namespace kit
