/*
 * Builds the default method's row on top of the base cell's layout: the constructor makes a small
 * grey default label once, and each layout pass either hides it, when a notice button shows, or
 * pins it to the content's right edge and narrows the title and detail so they end before it.
 */
#include "payments/ORVDefaultPaymentMethodCell.h"

#include "core/ORVTexts.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

namespace {

constexpr qreal kLabelPointSize = 11;
constexpr double kTitleRiseWithoutDetail = 2;

} // namespace

// The table view argument is ignored; both constructors make the same cell.
ORVDefaultPaymentMethodCell::ORVDefaultPaymentMethodCell(Style style, const QString& reuseIdentifier,
                                                         ORVTableView*)
    : ORVDefaultPaymentMethodCell(style, reuseIdentifier) {}

ORVDefaultPaymentMethodCell::ORVDefaultPaymentMethodCell(Style style, const QString& reuseIdentifier)
    : ORVPaymentMethodCell(style, reuseIdentifier) {
    m_defaultPaymentMethodLabel = new kit::Label(contentView());
    m_defaultPaymentMethodLabel->setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kLabelPointSize));
    m_defaultPaymentMethodLabel->setTextColor(QColor::fromRgbF(186 / 255.0f, 186 / 255.0f, 192 / 255.0f, 1));
    m_defaultPaymentMethodLabel->setText(ORVTexts::text(QStringLiteral("default_payment_type")));
    m_defaultPaymentMethodLabel->resize(m_defaultPaymentMethodLabel->sizeHint());
}

void ORVDefaultPaymentMethodCell::layoutSubviews() {
    ORVPaymentMethodCell::layoutSubviews();
    if (!m_defaultPaymentMethodLabel) {
        return;
    }
    // A visible error or expiry button takes the label's place, so the label is hidden and the
    // title and detail keep the frames the base layout gave them.
    if (!paymentErrorButton()->isHidden() || !paymentWillExpireInXDaysButton()->isHidden()) {
        m_defaultPaymentMethodLabel->hide();
        return;
    }
    const double contentWidth = contentView()->width();
    const double contentHeight = contentView()->height();
    const QSize label = m_defaultPaymentMethodLabel->sizeHint();
    // The label is right-aligned and vertically centred: a 320×54 content view and a 60×14 label
    // give x 260, y 20.
    m_defaultPaymentMethodLabel->setGeometry(static_cast<int>(contentWidth - label.width()),
                                             static_cast<int>((contentHeight - label.height()) / 2),
                                             label.width(), label.height());
    m_defaultPaymentMethodLabel->show();
    // The label goes above the other subviews, and the two notice buttons are raised after it so
    // they stay on top of it.
    m_defaultPaymentMethodLabel->raise();
    paymentErrorButton()->raise();
    paymentWillExpireInXDaysButton()->raise();

    // The text width stops short of the label and the padding and is clamped at zero: content 320,
    // textLabelX 60, label 60 and padding 10 give 190.
    const double width = std::max(0.0, contentWidth - textLabelX() - label.width() - paddingX());
    kit::Label* detail = detailTextLabel();
    if (detail) {
        detail->setGeometry(QRectF(textLabelX(), detail->y(), width, detail->height()).toAlignedRect());
    }
    const bool noDetail = !detail || detail->text().isEmpty();
    // With no detail text the title rises 2 points from where the base layout put it.
    const double titleY = textLabel()->y() - (noDetail ? kTitleRiseWithoutDetail : 0);
    textLabel()->setGeometry(QRectF(textLabelX(), titleY, width, textLabel()->height()).toAlignedRect());
}
