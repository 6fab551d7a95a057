/*
 * Paints a transition's frames over its view. `refresh` sets the geometry to the view's area plus
 * margins, raises the widget above its siblings and asks for a repaint. `paintEvent` hands the
 * Painter callback a smoothed, antialiased painter and the view's rectangle.
 */
#include "kit/ui/transitions/TransitionOverlay.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

TransitionOverlay::TransitionOverlay(QWidget* view, const QMargins& margins, Painter painter)
    : QWidget(view->parentWidget() ? view->parentWidget() : view), m_view(view),
      m_margins(view->parentWidget() ? margins : QMargins()), m_painter(std::move(painter)) {
    setAttribute(Qt::WA_NoSystemBackground);
    refresh();
    show();
}

void TransitionOverlay::refresh() {
    if (!m_view) {
        return;
    }
    // As a sibling the view's area is its geometry in the shared parent; as a child it is the
    // view's own rect.
    const QRect area = m_view->parentWidget() == parentWidget() ? m_view->geometry() : m_view->rect();
    const QRect wanted = area.marginsAdded(m_margins);
    if (geometry() != wanted) {
        setGeometry(wanted);
    }
    raise();
    update();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter,
              QRectF(QPointF(m_margins.left(), m_margins.top()), QSizeF(m_view ? m_view->size() : size())));
}

void TransitionOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept(); // nothing under a running transition takes touches
}

} // namespace kit
