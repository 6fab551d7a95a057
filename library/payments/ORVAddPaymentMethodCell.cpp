/*
 * A table row that callers obtain from newAddPaymentMethodCell. The cell is built from its layout,
 * and awakeFromNib finds the picture and title outlets by name and sets the drawn card picture.
 * setup then colours the row with the brand's dark icon colour and picks the title according to
 * whether the client configuration enables PayPal payments.
 */
#include "payments/ORVAddPaymentMethodCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "artwork/payments/ORVAddCardImage.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVTexts.h"
#include "payments/ORVCellOutlet.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

namespace {

const QString kLayoutName = QStringLiteral("ORVAddPaymentMethodCell");
// The largest size the card picture may be drawn at: 35 wide, 20 high.
const QSizeF kPictureSize(35, 20);

} // namespace

ORVAddPaymentMethodCell::ORVAddPaymentMethodCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVAddPaymentMethodCell* ORVAddPaymentMethodCell::newAddPaymentMethodCell() {
    // A null cell from the layout is returned as it is, with setup skipped.
    auto* cell = newCellFromNib<ORVAddPaymentMethodCell>();
    if (cell) {
        cell->setup();
    }
    return cell;
}

void ORVAddPaymentMethodCell::awakeFromNib() {
    using ORVCellOutlet::find;
    m_imageView = find<kit::ImageView>(*this, kLayoutName, QStringLiteral("imageView"));
    m_titleLabel = find<kit::Label>(*this, kLayoutName, QStringLiteral("titleLabel"));
    contentView()->hide();
    // The layout's picture: the drawn card with its plus badge.
    if (m_imageView) {
        const QImage picture = ORVAddCardImage::imageWithMaxSize(kPictureSize);
        m_imageView->setImage(UIImage_OrvantaLibrary::imageOf(picture));
    }
}

void ORVAddPaymentMethodCell::setup() {
    setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark));
    if (m_titleLabel) {
        // PayPal enabled gives the "add_card_or_paypal" text; otherwise the title uses
        // "card_submit_title".
        m_titleLabel->setText(ORVTexts::text(ORVClientConfigManager::sharedManager().payPalPaymentsEnabled()
                                                 ? QStringLiteral("add_card_or_paypal")
                                                 : QStringLiteral("card_submit_title")));
    }
    // The highlighted shade of the same brand colour becomes the row's selected background view,
    // so a selected row stands out against the dark band.
    auto* selected = new kit::View;
    selected->setBackgroundColor(
        ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDarkHighlighted));
    setSelectedBackgroundView(selected);
}
