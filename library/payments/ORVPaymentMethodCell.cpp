/*
 * Builds and lays out a payment-method row. build creates the icon, the invisible check mark and
 * arrow, and the two hidden notice buttons once. setPaymentType fills the texts and icon and shows
 * at most one notice button. layoutSubviews then puts the icon at the left and the accessory at
 * the right, and lets placeNoticeButtons place the notice and answer where the texts must stop.
 * Padding, accessory and payment-type setters each lay the row out again at once, and every
 * background change goes through setAllBackgroundColorsTo, which repaints the content, the icon,
 * the pill and the error sign together.
 */
#include "payments/ORVPaymentMethodCell.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "artwork/payments/ORVPaymentWarningCircle.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVNoticePillFit.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/ViewTag.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewRow.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

#include <cmath>

namespace {

// The row height that setPaddingX measures the text inset against; cellHeight answers the same 70.
constexpr double kRowHeight = 70;
// Texts start this far right of the icon's width until setPaddingX replaces the inset.
constexpr double kTextInsetBeyondImage = 24;
// Right margins of the notice buttons, measured from the cell's own width: 39 beside a disclosure
// indicator, 46 beside any other base accessory, and 16 when the row may have no right accessory.
constexpr double kMarginBesideDisclosure = 39;
constexpr double kMarginBesideAccessory = 46;
constexpr double kMarginWithoutAccessory = 16;
/// The room between the texts and a notice button.
constexpr double kGapBeforeNotice = 6;
// Point sizes for the title and the detail line, applied in updateCellWithRow.
constexpr qreal kTitlePointSize = 15;
constexpr qreal kDetailPointSize = 13;
const QColor kHighlightedGrey = QColor::fromRgbF(217 / 255.0f, 217 / 255.0f, 217 / 255.0f, 1);

using UIImage_OrvantaLibrary::imageOf;

/// `rect` grown outwards to whole points.
QRect whole(const QRectF& rect) {
    // toAlignedRect floors the top-left corner and ceils the bottom-right one, so (16, 17.5, 50,
    // 35) becomes (16, 17, 50, 36).
    return rect.toAlignedRect();
}

} // namespace

// The table view is not used; both constructors end in the same build.
ORVPaymentMethodCell::ORVPaymentMethodCell(Style style, const QString& reuseIdentifier, ORVTableView*)
    : ORVPaymentMethodCell(style, reuseIdentifier) {}

ORVPaymentMethodCell::ORVPaymentMethodCell(Style style, const QString& reuseIdentifier)
    : ORVTableViewCell(style, reuseIdentifier, nullptr) {
    build();
}

// Sizes the rest of build reads, so this has to run before any view is made: icon 50 × 35, error
// sign 35 square, pill 95 wide and 35 high.
void ORVPaymentMethodCell::setupConstants() {
    m_paymentMethodImageWidth = 50;
    m_paymentMethodImageHeight = 35;
    m_paymentErrorImageHeightAndWidth = 35;
    m_paymentWillExpireInXDaysWidth = 95;
}

void ORVPaymentMethodCell::build() {
    setupConstants();
    m_canHaveRightAccessory = true;
    textLabel()->setBackgroundColor(Qt::transparent);
    if (detailTextLabel()) {
        detailTextLabel()->setBackgroundColor(Qt::transparent);
        // A card's last digits and the end of an e-mail tell the methods apart.
        detailTextLabel()->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateMiddle);
    }
    m_highlightedColor = kHighlightedGrey;
    m_notHighlightedColor = Qt::white;
    m_paddingX = 16;
    // The text start before setPaddingX is called: 50 + 24 = 74.
    m_textLabelX = m_paymentMethodImageWidth + kTextInsetBeyondImage;

    m_paymentMethodImageView = new kit::ImageView(contentView());
    m_paymentMethodImageView->setContentMode(kit::ImageView::ContentMode::Center);

    // The arrow and the check mark are made once and invisible; setPaymentMethodAcessoryType shows
    // one of them by alpha, so both keep their place in the layout.
    m_expandImageView = new kit::ImageView(imageOf(ORVArrow::expandArrow()), contentView());
    m_expandImageView->setContentMode(kit::ImageView::ContentMode::Center);
    m_expandImageView->setAlpha(0);
    m_checkMarkImageView = new kit::ImageView(imageOf(ORVCheckmarkImage::image()), contentView());
    m_checkMarkImageView->setContentMode(kit::ImageView::ContentMode::Center);
    m_checkMarkImageView->setAlpha(0);

    // The error sign gets its image only through setAllBackgroundColorsTo, so it is always drawn
    // on the row's current background.
    m_paymentErrorButton = new kit::Button(contentView());
    m_paymentErrorButton->setGeometry(0, 0, m_paymentErrorImageHeightAndWidth,
                                      m_paymentErrorImageHeightAndWidth);
    m_paymentErrorButton->hide();

    m_paymentWillExpireInXDaysButton = new ORVExpiresInXDaysButton(
        QRect(0, 0, m_paymentWillExpireInXDaysWidth, m_paymentErrorImageHeightAndWidth), contentView());
    m_paymentWillExpireInXDaysButton->hide();
    // The arrow lies above everything else in the row.
    m_expandImageView->raise();

    // Both buttons exist by now, so this first call gets past the guard and paints the error sign.
    setAllBackgroundColorsTo(Qt::white);
}

void ORVPaymentMethodCell::updateCellWithRow(ORVTableViewRow& row) {
    // This also resets the colour the row returns to after selection to white, because
    // setBackgroundColor stores it.
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTitlePointSize));
    if (kit::Label* detail = detailTextLabel()) {
        detail->setTextColor(dark);
        detail->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, kDetailPointSize));
    }
    // A row whose data holds no shared ORVPaymentType gives an empty pointer, and setPaymentType
    // then clears the title, the detail and the icon.
    const auto paymentType = row.data().value<std::shared_ptr<ORVPaymentType>>();
    setPaymentType(paymentType.get());
    setSelectionStyle(SelectionStyle::Gray);
}

void ORVPaymentMethodCell::setPaymentType(const ORVPaymentType* paymentType) {
    textLabel()->setText(paymentType ? paymentType->displayTitle() : QString());
    if (kit::Label* detail = detailTextLabel()) {
        detail->setText(paymentType ? paymentType->displayDetail() : QString());
    }
    m_paymentMethodImageView->setImage(paymentType ? imageOf(paymentType->imageForPaymentType())
                                                   : kit::Image());
    setPaymentMethodImageBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));

    // The shown button carries the method's id as its tag; with no method the tag is 0.
    const int tag = paymentType ? static_cast<int>(paymentType->paymentIdValue()) : 0;
    // An error outranks a warning: a method with both shows only the error sign.
    if (paymentType && paymentType->hasPaymentTypeNotificationError()) {
        ViewTag::setTag(m_paymentErrorButton, tag);
        m_paymentErrorButton->show();
        m_paymentWillExpireInXDaysButton->hide();
        m_paymentErrorButton->raise();
    } else if (paymentType && paymentType->hasPaymentTypeNotificationWarning()) {
        ViewTag::setTag(m_paymentWillExpireInXDaysButton, tag);
        m_paymentWillExpireInXDaysButton->show();
        m_paymentErrorButton->hide();
        const auto notice = paymentType->paymentTypeNotification();
        // The days count fills the text's placeholder; with no notice object it is 0.
        m_paymentWillExpireInXDaysButton->setTitle(NSString_OrvantaLibrary::stringByFillingPlaceholder(
                                                       ORVTexts::text(QStringLiteral("expires_in_x_days")),
                                                       QString::number(notice ? notice->daysLeft() : 0)),
                                                   kit::Control::Normal);
        m_paymentWillExpireInXDaysButton->raise();
    } else {
        m_paymentErrorButton->hide();
        m_paymentWillExpireInXDaysButton->hide();
    }
    // Lays the row out again so the texts end before whichever button is now shown, or run to
    // their full limit when none is.
    layoutSubviews();
}

void ORVPaymentMethodCell::setPaddingX(double paddingX) {
    m_paddingX = paddingX;
    // Whole-number division, as the row's height and the image's are whole points.
    const int verticalRoom = (static_cast<int>(kRowHeight) - m_paymentMethodImageHeight) / 2;
    m_textLabelX = m_paymentMethodImageWidth + paddingX + verticalRoom;
    layoutSubviews();
}

void ORVPaymentMethodCell::setPaymentMethodAcessoryType(unsigned type) {
    m_paymentMethodAcessoryType = type;
    // A value other than 1 or 2 hides both views, yet layoutSubviews still reserves accessory room
    // for every value except NoAccessory.
    m_checkMarkImageView->setAlpha(type == CheckmarkAccessory ? 1 : 0);
    m_expandImageView->setAlpha(type == ExpandArrowAccessory ? 1 : 0);
    layoutSubviews();
}

void ORVPaymentMethodCell::setPaymentMethodImageBorderColor(const QColor& color) {
    m_paymentMethodImageBorderColor = color;
    // An invalid QColor, the default, removes the border; the corner radius is left as it was.
    if (color.isValid()) {
        m_paymentMethodImageView->setBorderColor(color);
        m_paymentMethodImageView->setBorderWidth(1);
        m_paymentMethodImageView->setCornerRadius(3);
    } else {
        m_paymentMethodImageView->setBorderWidth(0);
    }
}

void ORVPaymentMethodCell::setBackgroundColor(const QColor& color) {
    ORVTableViewCell::setBackgroundColor(color);
    // Stored so that unselecting or unhighlighting returns to this colour rather than to white.
    m_notHighlightedColor = color;
    setAllBackgroundColorsTo(color);
}

void ORVPaymentMethodCell::setSelected(bool selected, bool animated) {
    ORVTableViewCell::setSelected(selected, animated);
    setAllBackgroundColorsTo(selected ? m_highlightedColor : m_notHighlightedColor);
}

void ORVPaymentMethodCell::setHighlighted(bool highlighted, bool animated) {
    ORVTableViewCell::setHighlighted(highlighted, animated);
    setAllBackgroundColorsTo(highlighted ? m_highlightedColor : m_notHighlightedColor);
}

void ORVPaymentMethodCell::setAllBackgroundColorsTo(const QColor& color) {
    // Called from the base's setters while the cell is still being made.
    if (!m_paymentErrorButton || !m_paymentWillExpireInXDaysButton) {
        return;
    }
    contentView()->setBackgroundColor(color);
    m_paymentMethodImageView->setBackgroundColor(color);
    m_paymentWillExpireInXDaysButton->setBackgroundColor(color);
    // The sign is drawn again for each colour so that its circle matches the row's background.
    const QImage sign = ORVPaymentWarningCircle::imageWithBackgroundColor(color);
    m_paymentErrorButton->setImage(imageOf(sign), kit::Control::Normal);
}

void ORVPaymentMethodCell::layoutSubviews() {
    ORVTableViewCell::layoutSubviews();
    // Until build has made the buttons there is nothing of this cell's own to place.
    if (!m_paymentErrorButton || !m_paymentWillExpireInXDaysButton) {
        return;
    }
    const double contentWidth = contentView()->width();
    const double cellHeight = height();

    // In a 70-point row the icon's y is (70 − 35) / 2 = 17.5, which whole widens to y 17 and
    // height 36.
    m_paymentMethodImageView->setGeometry(
        whole(QRectF(m_paddingX, (cellHeight - m_paymentMethodImageHeight) / 2, m_paymentMethodImageWidth,
                     m_paymentMethodImageHeight)));

    const QSizeF arrow = m_expandImageView->image().size();
    // The arrow's right edge sits paddingX inside the content's right edge; the check mark takes
    // the same x.
    const double accessoryX = contentWidth - arrow.width() - m_paddingX;
    m_expandImageView->setGeometry(
        whole(QRectF(accessoryX, (cellHeight - arrow.height()) / 2, arrow.width(), arrow.height())));
    const QSizeF check = m_checkMarkImageView->image().size();
    m_checkMarkImageView->setGeometry(
        whole(QRectF(accessoryX, (cellHeight - arrow.height()) / 2, check.width(), check.height())));

    // The room the accessory takes is the arrow's width plus paddingX, or nothing without an
    // accessory.
    const double reserved = m_paymentMethodAcessoryType == NoAccessory ? 0 : contentWidth - accessoryX;
    double margin = kMarginWithoutAccessory;
    // Turning m_canHaveRightAccessory off pulls the notice buttons to 16 points from the cell's
    // edge, whatever the base accessory is.
    if (m_canHaveRightAccessory) {
        margin = accessoryType() == AccessoryType::DisclosureIndicator ? kMarginBesideDisclosure
                                                                       : kMarginBesideAccessory;
    }
    // The texts' own limit is the content width less the accessory room, the padding and the check
    // mark's width: with no accessory and a 20-point check mark, 375 − 0 − 16 − 20 = 339.
    // placeNoticeButtons may lower it.
    const double textsEnd = placeNoticeButtons(margin, contentWidth - reserved - m_paddingX - check.width());
    const double textWidth = textsEnd - m_textLabelX;
    // Widths are clamped at 0, so a row narrower than the text start gives the labels no width
    // instead of a negative one.
    if (kit::Label* detail = detailTextLabel()) {
        detail->setGeometry(
            whole(QRectF(m_textLabelX, detail->y(), std::max(0.0, textWidth), detail->height())));
    }
    textLabel()->setGeometry(
        whole(QRectF(m_textLabelX, textLabel()->y(), std::max(0.0, textWidth), textLabel()->height())));
}

// Both buttons are placed on every call, shown or not, so a button that appears later is already
// in place. Only a shown button limits the texts, and the error sign is checked first.
double ORVPaymentMethodCell::placeNoticeButtons(double rightMargin, double textsEnd) {
    // right comes from the cell's width, not the content view's. For a 375-point row with a 46
    // margin it is 329, so the error sign's x is 329 − 35 = 294 and the texts end by 288.
    const double right = width() - rightMargin;
    const double contentHeight = contentView()->height();
    const QSize errorSize = m_paymentErrorButton->size();
    m_paymentErrorButton->move(static_cast<int>(right - errorSize.width()),
                               static_cast<int>(std::ceil((contentHeight - errorSize.height()) / 2)));

    // The pill's forms, widest first: its title on one line, on two in the pill's own width, and
    // with less room beside it. It takes the first the texts fit beside (their measures are whole
    // points, so one more keeps a rounded-down text whole).
    ORVExpiresInXDaysButton* pill = m_paymentWillExpireInXDaysButton;
    int widestText = textLabel()->sizeHint().width();
    if (kit::Label* detail = detailTextLabel()) {
        widestText = std::max(widestText, detail->sizeHint().width());
    }
    // For example, texts at 74 with a widest text of 120 need ceil(74 + 6) + 120 + 1 = 201 points
    // before the pill's left edge.
    const int textsNeed = static_cast<int>(std::ceil(m_textLabelX + kGapBeforeNotice)) + widestText + 1;
    // The one-line form is never narrower than the pill's set width of 95, even for a short title.
    const int oneLine =
        std::max(m_paymentWillExpireInXDaysWidth,
                 ORVNoticePillFit::wholeWidth(pill->font(), pill->titleForState(kit::Control::Normal)) +
                     2 * ORVExpiresInXDaysButton::kTitleSideInset);
    // The last form is 95 less twice the difference between the normal and the narrow title inset,
    // which is the room the narrow insets give back.
    const QList<int> forms = {
        oneLine, m_paymentWillExpireInXDaysWidth,
        m_paymentWillExpireInXDaysWidth -
            2 * (ORVExpiresInXDaysButton::kTitleSideInset - ORVExpiresInXDaysButton::kNarrowTitleSideInset)};
    // A hidden pill skips the fitting and keeps the one-line width, so it is never made narrow.
    const qsizetype form =
        pill->isHidden() ? 0 : ORVNoticePillFit::firstFitting(forms, textsNeed, static_cast<int>(right));
    // Only the last, narrowest form switches the pill to its narrow title insets.
    pill->setNarrow(form == forms.size() - 1);
    const int pillWidth = forms.at(form);
    // The pill is centred vertically with the fraction cut off, while the error sign's y is
    // rounded up.
    pill->setGeometry(static_cast<int>(std::trunc(right - pillWidth)),
                      static_cast<int>(std::trunc((contentHeight - pill->height()) / 2)), pillWidth,
                      pill->height());

    if (!m_paymentErrorButton->isHidden()) {
        return std::min(textsEnd, m_paymentErrorButton->x() - kGapBeforeNotice);
    }
    if (!pill->isHidden()) {
        return std::min(textsEnd, pill->x() - kGapBeforeNotice);
    }
    // With no button shown, the texts keep the limit layoutSubviews passed in.
    return textsEnd;
}
