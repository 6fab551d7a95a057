/*
 * Draws a grey disc with a white cross and reports a tap only when a press is released over it;
 * the field listens to tapped and decides what clearing does. It starts hidden, at a fixed size.
 */
#include "kit/ui/text/TextFieldClearButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

TextFieldClearButton::TextFieldClearButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("clearButton"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::ArrowCursor);
    hide();
}

void TextFieldClearButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The darker grey shows only while pressed.
    painter.setBrush(m_pressed ? QColor(110, 110, 115) : QColor(142, 142, 147));
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawEllipse(circle);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = circle.center();
    // Example: at 19 px the circle is 16 px across, so each arm reaches 3.2 px from the centre.
    const double arm = circle.width() * 0.2;
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
}

void TextFieldClearButton::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    update();
    event->accept();
}

void TextFieldClearButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt delivers the release to the widget that got the press even off it, so a release outside
    // clears the pressed look without a tap.
    const bool inside = rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    event->accept();
    if (inside) {
        Q_EMIT tapped();
    }
}

} // namespace kit
