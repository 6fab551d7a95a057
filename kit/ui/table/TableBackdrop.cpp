/*
 * Fills a list of hairline rectangles in one colour, letting mouse events pass through to what
 * lies below. setHairlines stores the list and asks for a repaint, and paintEvent fills only the
 * lines that meet the dirty area.
 */
#include "kit/ui/table/TableBackdrop.h"

#include <QPaintEvent>
#include <QPainter>

namespace kit {

TableBackdrop::TableBackdrop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tableBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableBackdrop::setHairlines(std::vector<QRectF> hairlines, const QColor& color) {
    // An unchanged list and colour skip the repaint.
    if (hairlines == m_hairlines && color == m_color) {
        return;
    }
    m_hairlines = std::move(hairlines);
    m_color = color;
    update();
}

void TableBackdrop::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF dirty(event->rect());
    for (const QRectF& line : m_hairlines) {
        if (line.intersects(dirty)) {
            painter.fillRect(line, m_color);
        }
    }
}

} // namespace kit
