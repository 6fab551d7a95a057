/*
 * Sets up the text field of a search bar and paints its look. The constructor fixes the font, the
 * search return key, the clear button while editing, and no autocorrection. textRectForBounds
 * moves the text's left edge past the glass, and paintEvent draws the white box and the glass
 * before TextField paints the text over them.
 */
#include "kit/ui/search/SearchField.h"

#include "kit/ui/Appearance.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

constexpr double kGlassRoom = 28;
const QColor kGlassGrey(142, 142, 147);

} // namespace

SearchField::SearchField(QWidget* parent) : TextField(parent) {
    setObjectName(QStringLiteral("searchField"));
    setFont(Appearance::sharedAppearance().searchField.font);
    setReturnKeyType(TextInputTraits::ReturnKeyType::Search);
    setClearButtonMode(ClearButtonMode::WhileEditing);
    setAutocorrectionType(TextInputTraits::AutocorrectionType::No);
}

QRectF SearchField::textRectForBounds(const QRectF& bounds) const {
    QRectF area = TextField::textRectForBounds(bounds);
    // The glass reaches from x 8.5 (ring centre 13 less radius 4.5) to 19.5 (the handle's end), so
    // text starting at 28 points leaves a gap after it.
    area.setLeft(bounds.left() + kGlassRoom);
    return area;
}

void SearchField::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(box, Qt::white);
        // The magnifying glass: a ring and its handle.
        const double middle = height() / 2.0;
        painter.setPen(QPen(kGlassGrey, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QPointF(13, middle - 1.5), 4.5, 4.5);
        painter.drawLine(QPointF(16.3, middle + 1.8), QPointF(19.5, middle + 5));
    }
    TextField::paintEvent(event);
}

} // namespace kit
