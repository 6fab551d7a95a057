/*
 * Styles and lays out one row of the street-number list. updateWithStreetNumber sets the row's
 * text and, from the closest flag, its detail text and icon, then lays the row out at once.
 * layoutSubviews places everything by hand: the icon at the right edge, the detail text in a
 * fixed-width slot to its left, and the main text across the rest of the row.
 */
#include "addresses/ORVStreetNumberCell.h"

#include "addresses/ORVStreetNumber.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVNearestImage.h"
#include "core/ORVAddress.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"

namespace {
constexpr int kMargin = 16;
// Fixed width of the detail slot; the main text stops kTextGap short of it.
constexpr int kDetailWidth = 58;
constexpr int kDetailGap = 5;
constexpr int kTextGap = 24;
constexpr double kImageAlpha = 0.8;
} // namespace

ORVStreetNumberCell::ORVStreetNumberCell(const QString& reuseIdentifier)
    : kit::TableViewCell(Style::Value1, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::Gray);
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    detailTextLabel()->setTextColor(dark);
    detailTextLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 13));
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
}

void ORVStreetNumberCell::updateWithStreetNumber(const std::shared_ptr<ORVStreetNumber>& streetNumber,
                                                 const std::shared_ptr<ORVAddress>& address, bool isClosest) {
    // The flag is kept so that layoutSubviews, which runs again on later layouts, knows whether to
    // show the icon.
    m_closest = isClosest;
    // A null address or number leaves that part empty; for example, a null address with number 12
    // gives " 12".
    textLabel()->setText(
        QStringLiteral("%1 %2").arg(address ? address->streetName() : QString(),
                                    streetNumber ? streetNumber->displayString() : QString()));
    if (isClosest) {
        detailTextLabel()->setText(ORVTexts::text(QStringLiteral("pick_street_number_closest")));
        const QImage image = ORVNearestImage::image();
        imageView()->setImage(UIImage_OrvantaLibrary::imageOf(image));
        // The icon view is sized in device-independent pixels: a 48-pixel-wide image at ratio 2
        // gets a view 24 wide.
        imageView()->resize(image.size() / image.devicePixelRatio());
        kit::WidgetAlpha::setAlpha(imageView(), kImageAlpha);
    } else {
        // Clearing both the text and the image matters for a cell reused from a closest row, which
        // would otherwise keep its mark.
        detailTextLabel()->setText(QStringLiteral(""));
        imageView()->setImage(kit::Image());
    }
    // Lays out at once so the new closest state shows without waiting for the next layout pass.
    layoutSubviews();
}

void ORVStreetNumberCell::layoutSubviews() {
    // The base layout runs first, and the frames set below replace the positions it gave the
    // labels and the image.
    kit::TableViewCell::layoutSubviews();
    const int width = contentView()->width();
    const int height = contentView()->height();
    int imageWidth = 0;
    if (m_closest) {
        imageWidth = imageView()->width();
        imageView()->show();
        imageView()->move(width - imageWidth - kMargin, (height - imageView()->height()) / 2);
    } else {
        imageView()->hide();
    }
    // The detail label shows only when it has text, which happens only for the closest row.
    const bool detailShown = !detailTextLabel()->text().isEmpty();
    detailTextLabel()->setVisible(detailShown);
    // At least 18 pixels tall, so an empty label still gets a usable frame.
    const int textHeight = std::max(textLabel()->sizeHint().height(), 18);
    int textWidth = width - kMargin;
    if (detailShown) {
        const int detailHeight = detailTextLabel()->sizeHint().height();
        // For a row 320 wide with an icon 24 wide: detailX = 320 - 24 - 16 - 58 - 5 = 217, and the
        // text is 217 - 24 = 193 wide. Without detail text, the text is 320 - 16 = 304 wide.
        const int detailX = width - imageWidth - kMargin - kDetailWidth - kDetailGap;
        detailTextLabel()->setGeometry(detailX, (height - detailHeight) / 2, kDetailWidth, detailHeight);
        textWidth = detailX - kTextGap;
    }
    textLabel()->setGeometry(kMargin, (height - textHeight) / 2, textWidth, textHeight);
}
