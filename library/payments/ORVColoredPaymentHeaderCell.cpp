/*
 * Builds the booking confirmation's payment header cell from its layout. awakeFromNib finds the
 * title label, its left-margin constraint and the thin line by name. setup colours the cell and
 * sets its selected background, and hidePriceDetails switches the title between the method cell's
 * two insets. Any outlet can be null when the layout lacks it, so each use checks it first.
 */
#include "payments/ORVColoredPaymentHeaderCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVTexts.h"
#include "payments/ORVCellOutlet.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "ui/views/ORVPersistantBackgroundImageView.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

namespace {

const QString kLayoutName = QStringLiteral("ORVColoredPaymentHeaderCell");

} // namespace

ORVColoredPaymentHeaderCell::ORVColoredPaymentHeaderCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVColoredPaymentHeaderCell* ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell() {
    // Null when the cell cannot be made; setup runs only on a cell that was made.
    auto* cell = newCellFromNib<ORVColoredPaymentHeaderCell>();
    if (cell) {
        cell->setup();
    }
    return cell;
}

void ORVColoredPaymentHeaderCell::awakeFromNib() {
    using ORVCellOutlet::find;
    m_paymentTypesTitleLabel = find<kit::Label>(*this, kLayoutName, QStringLiteral("paymentTypesTitleLabel"));
    m_paymentTypesTitleLableLeftMargin =
        find<kit::LayoutConstraint>(*this, kLayoutName, QStringLiteral("paymentTypesTitleLableLeftMargin"));
    m_thinLine = find<ORVPersistantBackgroundImageView>(*this, kLayoutName, QStringLiteral("thinLine"));
    contentView()->hide();
}

void ORVColoredPaymentHeaderCell::setup() {
    // The cell and its content view get the same band colour, so the whole cell reads as one dark
    // band.
    const QColor band = ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark);
    contentView()->setBackgroundColor(band);
    setBackgroundColor(band);
    if (m_paymentTypesTitleLabel) {
        m_paymentTypesTitleLabel->setAlpha(0.7);
    }
    if (m_thinLine) {
        m_thinLine->setPersistentBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.2f));
    }
    auto* selected = new kit::View;
    selected->setBackgroundColor(
        ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDarkHighlighted));
    setSelectedBackgroundView(selected);
    // The text is set after styling; localizeCell can also be called alone to refresh it.
    localizeCell();
}

void ORVColoredPaymentHeaderCell::localizeCell() {
    if (m_paymentTypesTitleLabel) {
        m_paymentTypesTitleLabel->setText(ORVTexts::text(QStringLiteral("confirm_booking_payment_type")));
    }
}

void ORVColoredPaymentHeaderCell::hidePriceDetails(bool hide) {
    if (m_paymentTypesTitleLableLeftMargin) {
        m_paymentTypesTitleLableLeftMargin->setConstant(
            hide ? ORVColoredPaymentMethodCell::kWideTitleInset
                 : ORVColoredPaymentMethodCell::kCompactTitleInset);
    }
}
