/*
 * Paints the base view of the kit controls. Each setter stores its value and calls update();
 * negative sizes are clamped to 0 first. paintEvent then rotates the painter and draws the
 * background clipped to the rounded bounds. It then draws the subclass content, clipped only on
 * request, and last the border.
 */
#include "kit/ui/controls/View.h"

#include <algorithm>

#include "kit/ui/controls/WidgetAlpha.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

/// Lays `pattern` over `area` from its top left corner, repeated where the area is larger.
/// The picture is drawn as it is kept (a palette picture stays 8 bits a pixel), so a paint
/// makes no converted copy of it.
void drawTiled(QPainter& painter, const Image& pattern, const QRectF& area) {
    // The tile has the picture's size, not its bitmap's, so a bitmap with more pixels than points
    // is scaled into each tile. An empty size returns here, because a step of 0 would never end
    // the loops.
    const QSizeF tile = pattern.size();
    if (tile.isEmpty()) {
        return;
    }
    const QImage& pixels = pattern.bitmap();
    const QRectF source(QPointF(), QSizeF(pixels.size()));
    for (qreal y = area.top(); y < area.bottom(); y += tile.height()) {
        for (qreal x = area.left(); x < area.right(); x += tile.width()) {
            painter.drawImage(QRectF(QPointF(x, y), tile), pixels, source);
        }
    }
}

} // namespace

View::View(QWidget* parent) : QWidget(parent) {}

void View::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void View::setBackgroundPattern(const Image& pattern) {
    m_backgroundPattern = pattern;
    update();
}

void View::setCornerRadius(qreal radius) {
    // Negative radii, border widths and hairline thicknesses all become 0.
    m_cornerRadius = std::max<qreal>(0, radius);
    update();
}

void View::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void View::setBorderWidth(qreal width) {
    m_borderWidth = std::max<qreal>(0, width);
    update();
}

void View::setClipsToBounds(bool clips) {
    m_clipsToBounds = clips;
    update();
}

qreal View::alpha() const {
    return WidgetAlpha::alpha(this);
}

void View::setAlpha(qreal alpha) {
    WidgetAlpha::setAlpha(this, alpha);
}

void View::setRotation(qreal degrees) {
    m_rotation = degrees;
    update();
}

qreal View::hairlineThickness(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? m_hairlineHeight : m_hairlineWidth;
}

void View::setHairlineThickness(Qt::Orientation orientation, qreal points) {
    (orientation == Qt::Vertical ? m_hairlineHeight : m_hairlineWidth) = std::max<qreal>(0, points);
    update();
}

QPainterPath View::boundsPath() const {
    // A hairline thickness trims the rect from its top left corner. In a view 1 point tall with a
    // vertical thickness of 0.5, only the top half is filled and clipped. The min keeps a
    // thickness larger than the view from growing the rect.
    QRectF bounds(rect());
    if (m_hairlineHeight > 0) {
        bounds.setHeight(std::min(bounds.height(), m_hairlineHeight));
    }
    if (m_hairlineWidth > 0) {
        bounds.setWidth(std::min(bounds.width(), m_hairlineWidth));
    }
    QPainterPath path;
    path.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    return path;
}

void View::hideEvent(QHideEvent* event) {
    m_backgroundPattern.releasePixels();
    QWidget::hideEvent(event);
}

void View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translate, rotate, translate back turns the drawing about the centre; everything below, the
    // border too, is drawn rotated.
    if (m_rotation != 0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(m_rotation);
        painter.translate(-centre);
    }
    const QPainterPath bounds = boundsPath();

    // The background's clip is kept between save and restore, so it cuts neither the content nor
    // the border.
    painter.save();
    painter.setClipPath(bounds, Qt::IntersectClip);
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0) {
        painter.fillPath(bounds, m_backgroundColor);
    }
    if (!m_backgroundPattern.isNull()) {
        drawTiled(painter, m_backgroundPattern, QRectF(rect()));
    }
    painter.restore();

    painter.save();
    if (m_clipsToBounds) {
        painter.setClipPath(bounds, Qt::IntersectClip);
    }
    drawContent(painter, QRectF(rect()));
    painter.restore();

    // The stroke is centred on its path, so the rect is inset by half the width and the radius
    // reduced by as much. Width 2 and radius 8 give a rect inset 1 with radius 7.
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        const qreal inset = m_borderWidth / 2;
        QPainterPath border;
        border.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                              std::max<qreal>(0, m_cornerRadius - inset),
                              std::max<qreal>(0, m_cornerRadius - inset));
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(border);
    }
}

void View::drawContent(QPainter&, const QRectF&) {}

} // namespace kit
