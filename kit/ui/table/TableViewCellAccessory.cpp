/*
 * Draws one of three accessory shapes, fixed at construction, inside a widget sized to that
 * shape's hint: a grey chevron, a tinted check mark, or a tinted circled "i". Only the detail
 * button takes mouse presses, and the tint colours only the check mark and the button.
 */
#include "kit/ui/table/TableViewCellAccessory.h"

#include "kit/ui/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

TableViewCellAccessory::TableViewCellAccessory(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // Presses on the chevron or the check mark pass to the widget beneath, so they count as taps
    // on the row.
    setAttribute(Qt::WA_TransparentForMouseEvents, kind != Kind::DetailDisclosureButton);
    resize(sizeHint());
}

void TableViewCellAccessory::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

QSize TableViewCellAccessory::sizeHint() const {
    switch (m_kind) {
    case Kind::DisclosureIndicator:
        return {8, 13};
    case Kind::Checkmark:
        return {14, 11};
    case Kind::DetailDisclosureButton:
        return {22, 22};
    }
    return {};
}

void TableViewCellAccessory::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the 2-wide pens inside the widget: an 8×13 chevron draws in a 6×11
    // area, its tip at (7, 6.5).
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    switch (m_kind) {
    case Kind::DisclosureIndicator: {
        QPainterPath chevron;
        chevron.moveTo(area.left(), area.top());
        chevron.lineTo(area.right(), area.center().y());
        chevron.lineTo(area.left(), area.bottom());
        painter.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(chevron);
        break;
    }
    case Kind::Checkmark: {
        QPainterPath check;
        check.moveTo(area.left(), area.top() + area.height() * 0.55);
        check.lineTo(area.left() + area.width() * 0.35, area.bottom());
        check.lineTo(area.right(), area.top());
        painter.setPen(QPen(m_tint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(check);
        break;
    }
    case Kind::DetailDisclosureButton:
        painter.setPen(QPen(m_tint, 1));
        painter.drawEllipse(area);
        painter.setFont(Font::boldSystemFontOfSize(14));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
}

} // namespace kit
