/*
 * Draws the position mark on a kDiameter square: a faint shadow one point lower, a white disc of
 * radius 9, then a blue disc of radius 6 on top, which leaves a white ring 3 points wide.
 */
#include "kit/ui/map/UserLocationView.h"

#include <QPainter>

namespace kit {

UserLocationView::UserLocationView(std::shared_ptr<MapAnnotation> annotation, QWidget* parent)
    : AnnotationView(std::move(annotation), QString(), parent) {
    resize(static_cast<int>(kDiameter), static_cast<int>(kDiameter));
}

void UserLocationView::drawContent(QPainter& painter, const QRectF& bounds) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = bounds.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(centre + QPointF(0, 1), kDiameter / 2 - 1, kDiameter / 2 - 1);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, kDiameter / 2 - 2, kDiameter / 2 - 2);
    painter.setBrush(QColor(0x0a, 0x84, 0xff));
    painter.drawEllipse(centre, kDiameter / 2 - 5, kDiameter / 2 - 5);
}

} // namespace kit
