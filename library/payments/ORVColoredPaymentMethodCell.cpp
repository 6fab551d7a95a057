/*
 * Shows one payment method as a row on the brand's dark band and switches it between a compact
 * layout and a wide one. The layout's outlets are looked up once in awakeFromNib, filled from the
 * payment type in setupWithPaymentType, and then sized by hidePriceDetails. In the wide layout,
 * fitPillsToRow runs again on every layout pass and picks full or narrowed pill widths from the
 * room the row has left. The notice pill and the discount label are removed and nulled when they
 * have nothing to show, so every later step checks them for null first. Touching the pill posts a
 * notification carrying the method's id.
 */
#include "payments/ORVColoredPaymentMethodCell.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/payments/ORVCardExpireSmallIcons.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "payments/ORVCellOutlet.h"
#include "payments/ORVNoticePillFit.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/extensions/ViewTag.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/views/ORVPersistantBackgroundImageView.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// The layout name under which every outlet in awakeFromNib is looked up.
const QString kLayoutName = QStringLiteral("ORVColoredPaymentMethodCell");
// Added to the notice title's measured width for the pill's icon and insets; for example, a
// 57.6-point title gives trunc(89.6) = 89.
constexpr double kPillTitlePadding = 32;
// In the compact layout the pill shrinks to this width and its title is faded to alpha 0, so only
// its icon is left.
constexpr double kCollapsedPillWidth = 20;
constexpr double kDiscountLabelPadding = 16;
constexpr double kDiscountLabelSpace = 8;
constexpr double kPillFontSize = 11;
/// The room beside the discount's title on a row short of room.
constexpr double kNarrowDiscountLabelPadding = 6;
constexpr int kPillHeight = 20;
/// The notice pill on a row short of room, its title on two lines.
constexpr int kTwoLinePillHeight = 30;

using ORVTexts::text;

using UIImage_OrvantaLibrary::imageOf;

// Uses fractional font metrics, so callers truncate the sum after adding their padding rather than
// before.
double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Builds a plain view filled with `colour`, used as the highlight shown behind the row while it is
// selected.
QWidget* selectedBackground(const QColor& colour) {
    auto* view = new kit::View;
    view->setBackgroundColor(colour);
    return view;
}

} // namespace

ORVColoredPaymentMethodCell::ORVColoredPaymentMethodCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVColoredPaymentMethodCell* ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType, bool hidePriceDetails, bool discountEnabled) {
    // Returns null when the layout cannot be loaded, and no set-up runs in that case.
    auto* cell = newCellFromNib<ORVColoredPaymentMethodCell>();
    if (!cell) {
        return nullptr;
    }
    // Set-up must come before hidePriceDetails, because the wide layout measures the pill title
    // that setupError writes.
    cell->setupWithPaymentType(paymentType, discountEnabled);
    cell->hidePriceDetails(hidePriceDetails);
    return cell;
}

// Any outlet may come back null if the layout lacks it, and every later use of an outlet is
// guarded for that.
void ORVColoredPaymentMethodCell::awakeFromNib() {
    using ORVCellOutlet::find;
    m_paymentErrorButton = find<kit::Button>(*this, kLayoutName, QStringLiteral("paymentErrorButton"));
    m_discountLabel = find<kit::Label>(*this, kLayoutName, QStringLiteral("discountLabel"));
    m_paymentTypeTitleLeftMargin =
        find<kit::LayoutConstraint>(*this, kLayoutName, QStringLiteral("paymentTypeTitleLeftMargin"));
    m_expandImageView = find<kit::ImageView>(*this, kLayoutName, QStringLiteral("expandImageView"));
    m_paymentTypeImage =
        find<ORVPersistantBackgroundImageView>(*this, kLayoutName, QStringLiteral("paymentTypeImage"));
    m_paymentTypeTitle = find<kit::Label>(*this, kLayoutName, QStringLiteral("paymentTypeTitle"));
    m_paymentTypeSubtitle = find<kit::Label>(*this, kLayoutName, QStringLiteral("paymentTypeSubtitle"));
    m_expireButtonWidthConstraint =
        find<kit::LayoutConstraint>(*this, kLayoutName, QStringLiteral("expireButtonWidthConstraint"));
    m_discountLabelWidth =
        find<kit::LayoutConstraint>(*this, kLayoutName, QStringLiteral("discountLabelWidth"));
    m_spaceBetweenTextAndDiscountLabel =
        find<kit::LayoutConstraint>(*this, kLayoutName, QStringLiteral("spaceBetweenTextAndDiscountLabel"));
    // The layout's views replace the cell's own.
    contentView()->hide();
    // The touch handler is attached only here, so a pill that is removed later simply never
    // reports a touch.
    if (m_paymentErrorButton) {
        ORVDialogButtons::onTouch(m_paymentErrorButton, this,
                                  [this](QObject* sender) { didTouchPaymentExpireButton(sender); });
    }
}

// The payment type is shown first, while the pill and the label still exist, so the notice and the
// label text are filled in before any of them is removed.
void ORVColoredPaymentMethodCell::setupWithPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType,
                                                       bool discountEnabled) {
    setPaymentType(paymentType);
    const QColor band = ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark);
    contentView()->setBackgroundColor(band);
    setBackgroundColor(band);
    if (m_expandImageView) {
        m_expandImageView->setImage(imageOf(ORVArrow::expandArrowColor(Qt::white)));
    }
    if (m_paymentTypeImage) {
        m_paymentTypeImage->setCornerRadius(3);
        m_paymentTypeImage->setClipsToBounds(true);
        m_paymentTypeImage->setPersistentBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.2f));
    }
    // The selected state uses the highlighted variant of the same brand colour as the band.
    setSelectedBackgroundView(
        selectedBackground(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDarkHighlighted)));
    m_discountEnabled = discountEnabled;
    if (m_discountLabel) {
        m_discountLabel->setText(text("discount").toUpper());
    }
    // A method without a notice loses its pill for good, and the pointer is nulled so that the
    // constraint and fitting code treat it as absent.
    if (!hasNotice()) {
        UIView_OrvantaLibrary::removeFromSuperview(m_paymentErrorButton);
        m_paymentErrorButton = nullptr;
    }
    if (!m_discountEnabled) {
        UIView_OrvantaLibrary::removeFromSuperview(m_discountLabel);
        m_discountLabel = nullptr;
    }
}

// A null type clears both texts and the icon and gives the pill tag 0.
void ORVColoredPaymentMethodCell::setPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
    m_paymentType = paymentType;
    if (m_paymentTypeTitle) {
        m_paymentTypeTitle->setText(paymentType ? paymentType->displayTitle() : QString());
    }
    if (m_paymentTypeSubtitle) {
        m_paymentTypeSubtitle->setText(paymentType ? paymentType->displayDetail() : QString());
        // Beside the discount label and the notice a masked card number is shortened at its
        // head, so its last four digits stay in view.
        const bool maskedNumber = paymentType && !paymentType->lastFour().isEmpty() &&
                                  m_paymentTypeSubtitle->text().endsWith(paymentType->lastFour());
        m_paymentTypeSubtitle->setLineBreakMode(maskedNumber ? kit::TextStyle::LineBreakMode::TruncateHead
                                                             : kit::TextStyle::LineBreakMode::TruncateTail);
        // A method without a detail line (pay in car) has its title in the middle of the row.
        m_paymentTypeSubtitle->setHidden(m_paymentTypeSubtitle->text().isEmpty());
    }
    if (m_paymentTypeImage) {
        m_paymentTypeImage->setImage(paymentType ? imageOf(paymentType->smallImageForDarkBackground())
                                                 : kit::Image());
    }
    if (m_paymentErrorButton) {
        m_paymentErrorButton->setVisible(hasNotice());
        // The tag keeps the payment id, cast to int, as a fallback for
        // didTouchPaymentExpireButton.
        ViewTag::setTag(m_paymentErrorButton,
                        paymentType ? static_cast<int>(paymentType->paymentIdValue()) : 0);
    }
    if (hasNotice()) {
        setupError();
    }
}

// True when the type has an error notification, a warning notification or both; false when no type
// is set.
bool ORVColoredPaymentMethodCell::hasNotice() const {
    return m_paymentType && (m_paymentType->hasPaymentTypeNotificationError() ||
                             m_paymentType->hasPaymentTypeNotificationWarning());
}

void ORVColoredPaymentMethodCell::setupError() {
    kit::Button* button = m_paymentErrorButton;
    if (!button) {
        return;
    }
    button->setBackgroundColor(Qt::white);
    button->setTitleAlignment(Qt::AlignCenter);
    // Makes the pill fully round at its current height; for example, a height of 21 gives
    // round(10.5) = 11. setNoticeOnTwoLines later redoes this for the height it sets.
    button->setCornerRadius(std::round(button->height() / 2.0));
    button->setClipsToBounds(true);
    button->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kPillFontSize));
    button->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::Left);
    button->setImageEdgeInsets(QMarginsF(2, 0, 0, 0));
    button->setTitleEdgeInsets(QMarginsF(7, 0, 0, 0));
    // An error takes precedence over a warning, so a type with both shows the error icon and the
    // "information" title.
    if (m_paymentType->hasPaymentTypeNotificationError()) {
        button->setImage(imageOf(ORVCardExpireSmallIcons::errorIcon()), kit::Control::Normal);
        button->setTitle(text("information"), kit::Control::Normal);
    } else {
        const auto notice = m_paymentType->paymentTypeNotification();
        button->setImage(imageOf(ORVCardExpireSmallIcons::expireIcon()), kit::Control::Normal);
        // A warning without a notification object shows 0 days.
        button->setTitle(NSString_OrvantaLibrary::stringByFillingPlaceholder(
                             text("expires_in_x_days"), QString::number(notice ? notice->daysLeft() : 0)),
                         kit::Control::Normal);
    }
}

void ORVColoredPaymentMethodCell::hidePriceDetails(bool hide) {
    // Remembers the layout so that layoutSubviews refits the pills only while the layout is wide.
    m_wide = hide;
    if (hide) {
        if (m_paymentTypeTitleLeftMargin) {
            m_paymentTypeTitleLeftMargin->setConstant(kWideTitleInset);
        }
        // Sets provisional full widths from the texts; fitPillsToRow then replaces them with full
        // or narrowed widths for the row.
        expandExpireButton();
        showDiscountLabel();
        if (m_expandImageView) {
            m_expandImageView->setAlpha(0);
        }
        if (m_discountLabel) {
            m_discountLabel->setAlpha(m_discountEnabled ? 1 : 0);
        }
        fitPillsToRow();
        return;
    }
    // The narrowing is reset before the arrow is re-evaluated, so in the compact layout only the
    // owner's choice hides it.
    m_pillsNarrowed = false;
    hideExpandImageView(m_expandHiddenByOwner);
    // Restores the single-line, 20-point pill that a narrowed wide layout may have left behind.
    setNoticeOnTwoLines(false);
    collapseExpireButton();
    hideDiscountLabel();
    if (m_paymentTypeTitleLeftMargin) {
        m_paymentTypeTitleLeftMargin->setConstant(kCompactTitleInset);
    }
    if (m_expandImageView) {
        // A row with a notice keeps the arrow transparent so that the pill stands in its place.
        m_expandImageView->setAlpha(hasNotice() ? 0 : 1);
    }
    if (m_discountLabel) {
        m_discountLabel->setAlpha(0);
    }
}

// Visible only when the owner does not hide it and the pills are not narrowed. The owner's wish is
// stored separately so that it survives narrowing and roomForTextsAndPills can count it.
void ORVColoredPaymentMethodCell::hideExpandImageView(bool hide) {
    m_expandHiddenByOwner = hide;
    if (m_expandImageView) {
        m_expandImageView->setHidden(hide || m_pillsNarrowed);
    }
}

// Sizes the pill to its title plus padding and makes the title opaque again.
void ORVColoredPaymentMethodCell::expandExpireButton() {
    if (!m_paymentErrorButton) {
        return;
    }
    const double width =
        textWidth(m_paymentErrorButton->font(), m_paymentErrorButton->titleForState(kit::Control::Normal));
    if (m_expireButtonWidthConstraint) {
        m_expireButtonWidthConstraint->setConstant(std::trunc(width + kPillTitlePadding));
    }
    setPaymentErrorButtonTitleAlpha(1);
}

void ORVColoredPaymentMethodCell::collapseExpireButton() {
    if (m_expireButtonWidthConstraint) {
        m_expireButtonWidthConstraint->setConstant(kCollapsedPillWidth);
    }
    setPaymentErrorButtonTitleAlpha(0);
}

// The alpha is clamped to 0 to 1 (for example, 1.4 becomes 1) and applied to the dark text colour.
// Only the title fades, while the white pill and its icon stay.
void ORVColoredPaymentMethodCell::setPaymentErrorButtonTitleAlpha(qreal alpha) {
    if (!m_paymentErrorButton) {
        return;
    }
    QColor colour = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    colour.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    m_paymentErrorButton->setTitleColor(colour, kit::Control::Normal);
}

// Reads the alpha back from the title colour; it is 0 when the pill was removed.
qreal ORVColoredPaymentMethodCell::paymentErrorButtonTitleAlpha() const {
    return m_paymentErrorButton ? m_paymentErrorButton->titleColor(kit::Control::Normal).alphaF() : 0;
}

void ORVColoredPaymentMethodCell::showDiscountLabel() {
    if (!m_discountLabel) {
        return;
    }
    if (m_discountLabelWidth) {
        // The width is the title plus 16 points of padding, and an 8-point gap separates the label
        // from the texts.
        m_discountLabelWidth->setConstant(
            std::trunc(textWidth(m_discountLabel->font(), m_discountLabel->text()) + kDiscountLabelPadding));
    }
    m_discountLabel->setAlpha(1);
    if (m_spaceBetweenTextAndDiscountLabel) {
        m_spaceBetweenTextAndDiscountLabel->setConstant(kDiscountLabelSpace);
    }
}

// A zero width and a zero gap let the texts take the label's place while the label stays in the
// view tree.
void ORVColoredPaymentMethodCell::hideDiscountLabel() {
    if (m_discountLabelWidth) {
        m_discountLabelWidth->setConstant(0);
    }
    if (m_spaceBetweenTextAndDiscountLabel) {
        m_spaceBetweenTextAndDiscountLabel->setConstant(0);
    }
}

void ORVColoredPaymentMethodCell::layoutSubviews() {
    ORVInstanceableCell::layoutSubviews();
    // The row's width can change after set-up, so the wide layout refits on each layout pass.
    if (m_wide) {
        fitPillsToRow();
    }
}

void ORVColoredPaymentMethodCell::fitPillsToRow() {
    using ORVNoticePillFit::twoLineWidth;
    using ORVNoticePillFit::wholeWidth;
    const QString notice =
        m_paymentErrorButton ? m_paymentErrorButton->titleForState(kit::Control::Normal) : QString();
    const QFont noticeFont = m_paymentErrorButton ? m_paymentErrorButton->font() : QFont();
    // Full notice width: the one-line title plus 32 points. Narrow width: the widest line when the
    // title is split in two, plus the same padding. Both are 0 when the pill was removed.
    const int noticeFull =
        m_paymentErrorButton ? static_cast<int>(std::trunc(textWidth(noticeFont, notice) + kPillTitlePadding))
                             : 0;
    const int noticeNarrow =
        m_paymentErrorButton ? twoLineWidth(noticeFont, notice) + static_cast<int>(kPillTitlePadding) : 0;
    const QString discount = m_discountLabel ? m_discountLabel->text() : QString();
    // Full discount width is the title plus 16 points; narrow is the title's whole width plus only
    // 6.
    const int discountFull = m_discountLabel
                                 ? static_cast<int>(std::trunc(textWidth(m_discountLabel->font(), discount) +
                                                               kDiscountLabelPadding))
                                 : 0;
    const int discountNarrow = m_discountLabel ? wholeWidth(m_discountLabel->font(), discount) +
                                                     static_cast<int>(kNarrowDiscountLabelPadding)
                                               : 0;
    // The first candidate is the pair of full widths and the second the pair of narrowed ones. Any
    // index above 0 means the full widths did not fit beside the texts' needs in the room that is
    // left.
    const bool narrow =
        ORVNoticePillFit::firstFitting({noticeFull + discountFull, noticeNarrow + discountNarrow},
                                       textsNeed(), roomForTextsAndPills()) > 0;
    if (m_expireButtonWidthConstraint && m_paymentErrorButton) {
        // These widths replace the provisional ones that expandExpireButton and showDiscountLabel
        // set.
        m_expireButtonWidthConstraint->setConstant(narrow ? noticeNarrow : noticeFull);
    }
    if (m_discountLabelWidth && m_discountLabel) {
        m_discountLabelWidth->setConstant(narrow ? discountNarrow : discountFull);
    }
    setNoticeOnTwoLines(narrow);
    // The wide layout never shows the arrow; a narrowed row gives its place to the texts too.
    m_pillsNarrowed = narrow;
    // Re-applies the arrow's visibility with the new narrowing while keeping the owner's choice.
    hideExpandImageView(m_expandHiddenByOwner);
}

void ORVColoredPaymentMethodCell::setNoticeOnTwoLines(bool twoLines) {
    if (!m_paymentErrorButton) {
        return;
    }
    // The height goes from 20 to 30 for two lines, with the corner radius at half the height (10
    // or 15) so the pill stays round.
    const int height = twoLines ? kTwoLinePillHeight : kPillHeight;
    m_paymentErrorButton->setTitleNumberOfLines(twoLines ? 2 : 1);
    m_paymentErrorButton->setFixedHeight(height);
    m_paymentErrorButton->setCornerRadius(std::round(height / 2.0));
}

// The answer is the larger of the title's width and the width of the subtitle's end; a hidden
// subtitle counts nothing.
int ORVColoredPaymentMethodCell::textsNeed() const {
    int need = m_paymentTypeTitle
                   ? ORVNoticePillFit::wholeWidth(m_paymentTypeTitle->font(), m_paymentTypeTitle->text())
                   : 0;
    if (m_paymentTypeSubtitle && !m_paymentTypeSubtitle->isHidden()) {
        // A masked card number needs its last four digits behind the ellipsis; any other detail
        // its end, which a narrower pill cannot win back.
        const QString lastFour = m_paymentType ? m_paymentType->lastFour() : QString();
        // For a masked number only an ellipsis and the last four digits have to stay visible,
        // since head truncation drops the rest. For any other detail, the whole text is measured.
        const QString end = !lastFour.isEmpty() && m_paymentTypeSubtitle->text().endsWith(lastFour)
                                ? QStringLiteral("\u2026") + lastFour
                                : m_paymentTypeSubtitle->text();
        need = std::max(need, ORVNoticePillFit::wholeWidth(m_paymentTypeSubtitle->font(), end));
    }
    return need;
}

int ORVColoredPaymentMethodCell::roomForTextsAndPills() const {
    // Without a box layout the whole cell width counts as room.
    auto* row = qobject_cast<QBoxLayout*>(layout());
    if (!row) {
        return width();
    }
    const QMargins margins = row->contentsMargins();
    int room = width() - margins.left() - margins.right();
    // Nested layouts and the two pills are skipped, and every other visible item uses its minimum
    // width (or its size hint if it is not a widget). For example: width 375 minus margins 16 +
    // 16, an icon of 40 and an arrow of 20 gives 283.
    for (int index = 0; index < row->count(); ++index) {
        QLayoutItem* item = row->itemAt(index);
        QWidget* widget = item->widget();
        if (item->layout() || (widget && (widget == m_paymentErrorButton || widget == m_discountLabel))) {
            continue;
        }
        // The arrow counts as its owner left it, before a narrowed row took its place.
        const bool hidden =
            widget && (widget == m_expandImageView ? m_expandHiddenByOwner : widget->isHidden());
        if (!hidden) {
            room -= widget ? widget->minimumWidth() : item->sizeHint().width();
        }
    }
    return room;
}

void ORVColoredPaymentMethodCell::didTouchPaymentExpireButton(QObject* sender) {
    // The method's own id wins; the sender's tag is used only when no type is set.
    const qint64 paymentId = m_paymentType ? m_paymentType->paymentIdValue() : ViewTag::tag(sender);
    kit::NotificationCenter::defaultCenter().postNotification(TouchedPaymentExpireButtonNotification,
                                                              QVariant::fromValue(paymentId));
}
