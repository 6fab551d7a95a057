/*
 * Paints a card: the path is filled, optionally outlined, and then the stored lines are drawn.
 */
#include "ui/table/ORVCardBackgroundView.h"

#include <QPainter>

ORVCardBackgroundView::ORVCardBackgroundView(QWidget* parent) : kit::View(parent) {
    setBackgroundColor(Qt::transparent);
    // Touches fall through to the views beneath, so the card never takes them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ORVCardBackgroundView::setPath(const QPainterPath& path, const QColor& fillColor,
                                    const QColor& strokeColor) {
    m_path = path;
    m_fillColor = fillColor;
    m_strokeColor = strokeColor;
    update();
}

void ORVCardBackgroundView::addLine(const QPointF& from, const QPointF& to, const QColor& color) {
    m_lines.push_back({from, to});
    // Every line is drawn in the colour of the most recent addLine call.
    m_lineColor = color;
    update();
}

void ORVCardBackgroundView::drawContent(QPainter& painter, const QRectF&) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(m_path, m_fillColor);
    // An invalid stroke colour, such as a default QColor, skips the outline.
    if (m_strokeColor.isValid()) {
        painter.strokePath(m_path, QPen(m_strokeColor, 1));
    }
    painter.setPen(QPen(m_lineColor, 1));
    for (const Line& line : m_lines) {
        painter.drawLine(line.from, line.to);
    }
}
