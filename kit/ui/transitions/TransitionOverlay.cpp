#include "kit/ui/transitions/TransitionOverlay.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

TransitionOverlay::TransitionOverlay(QWidget* view, Painter painter)
    : QWidget(view), m_painter(std::move(painter)) {
    setAttribute(Qt::WA_NoSystemBackground);
    refresh();
    show();
}

void TransitionOverlay::refresh() {
    if (parentWidget() && geometry() != parentWidget()->rect()) {
        setGeometry(parentWidget()->rect());
    }
    raise();
    update();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, QRectF(rect()));
}

void TransitionOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept(); // nothing under a running transition takes touches
}

} // namespace kit
