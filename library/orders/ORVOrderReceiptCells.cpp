/*
 * Builds the five receipt cell kinds, each from its layout through newCellFromNib, then fills
 * their labels and images. It does not keep pointers to the widgets; it looks each named child up
 * when needed. Every factory returns null when the layout cannot be made, and every filler
 * tolerates a missing child, so a layout without some widget just leaves that part blank. The
 * address, price and show-more cells also have an update method that the controller calls on an
 * existing cell. It repeats the same filling and decides again which labels are hidden. The
 * show-more cell's icon turns by animation when its state flips.
 */
#include "orders/ORVOrderReceiptCells.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVArrowInCircleImage.h"
#include "core/ORVAppUtil.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QLayout>
#include <numbers>

namespace {

using ORVTexts::text;

// Looks the child up by object name through QObject::findChild, which searches all descendants by
// default and yields null when nothing matches. The names must equal the object names set in each
// layout.
template <class T> T* child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Null-tolerant setter, so fillers need no check of their own for each label.
void setLabel(kit::Label* label, const QString& value) {
    if (label) {
        label->setText(value);
    }
}

/// A row's title begins with a capital, whatever case its text has where it also stands inside a
/// sentence (the car word: "car" in "Alfa Taxi, car 17").
QString capitalizedTitle(const QString& title) {
    // An empty title is returned unchanged, since at(0) would be out of range.
    if (title.isEmpty()) {
        return title;
    }
    // A character beyond the Basic Multilingual Plane takes two UTF-16 units, so both halves are
    // upper-cased together. A lone high surrogate at the end counts as one unit. Example: "car"
    // gives first = 1 and returns "Car".
    const qsizetype first = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return title.left(first).toUpper() + title.mid(first);
}

} // namespace

// ---- info ----

ORVOrderHistoryInfoCell::ORVOrderHistoryInfoCell(QWidget* parent) : ORVInstanceableCell(parent) {}

// Only the title is capitalized; the detail is shown exactly as given.
ORVOrderHistoryInfoCell* ORVOrderHistoryInfoCell::cellTitle(const QString& title, const QString& detail) {
    auto* cell = newCellFromNib<ORVOrderHistoryInfoCell>();
    if (cell) {
        setLabel(cell->titleLabel(), capitalizedTitle(title));
        setLabel(cell->detailLabel(), detail);
    }
    return cell;
}

kit::Label* ORVOrderHistoryInfoCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}

kit::Label* ORVOrderHistoryInfoCell::detailLabel() const {
    return child<kit::Label>(this, "detailLabel");
}

// ---- action ----

ORVOrderHistoryActionCell::ORVOrderHistoryActionCell(QWidget* parent) : ORVInstanceableCell(parent) {}

// The icon comes from the caller; the trailing arrow is always the thin right arrow.
ORVOrderHistoryActionCell* ORVOrderHistoryActionCell::cellWithTitle(const QString& title,
                                                                    const QImage& image) {
    auto* cell = newCellFromNib<ORVOrderHistoryActionCell>();
    if (!cell) {
        return nullptr;
    }
    setLabel(cell->titleLabel(), title);
    if (kit::ImageView* icon = cell->imageView()) {
        icon->setImage(UIImage_OrvantaLibrary::imageOf(image));
    }
    if (kit::ImageView* arrow = cell->arrowImageView()) {
        const QImage picture = ORVArrow::thinRightArrow();
        arrow->setImage(UIImage_OrvantaLibrary::imageOf(picture));
    }
    return cell;
}

kit::ImageView* ORVOrderHistoryActionCell::imageView() const {
    return child<kit::ImageView>(this, "imageView");
}

kit::Label* ORVOrderHistoryActionCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}

kit::ImageView* ORVOrderHistoryActionCell::arrowImageView() const {
    return child<kit::ImageView>(this, "arrowImageView");
}

// ---- address ----

ORVOrderHistoryAddressCell::ORVOrderHistoryAddressCell(QWidget* parent) : ORVInstanceableCell(parent) {}

// The type is stored before filling because updateCellWithAddress reads it to choose the date
// text, and later updates reuse the stored type.
ORVOrderHistoryAddressCell*
ORVOrderHistoryAddressCell::cellWithType(int type, const std::shared_ptr<DbAddress>& address,
                                         const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    auto* cell = newCellFromNib<ORVOrderHistoryAddressCell>();
    if (cell) {
        cell->m_orderHistoryCellType = type;
        setLabel(cell->titleLabel(), titleLabelForType(type));
        cell->updateCellWithAddress(address, dateAndTimeZone);
    }
    return cell;
}

// The controller also calls this to refill an existing row. The date label's visibility and the
// title's alignment are worked out again each time, so a time that appears or vanishes moves the
// title. A null address leaves the address label empty.
void ORVOrderHistoryAddressCell::updateCellWithAddress(
    const std::shared_ptr<DbAddress>& address, const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    setLabel(addressLabel(),
             address ? DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*address) : QString());
    setLabel(dateLabel(), dateLabelForType(m_orderHistoryCellType, dateAndTimeZone));
    if (kit::Label* date = dateLabel()) {
        date->setHidden(date->text().isEmpty());
        // The title stays on the address's line: at the top beside two lines, centred beside one.
        if (layout() && titleLabel()) {
            // Example: a pickup with a valid time shows two lines, so the title aligns to the top.
            // A via address has no date, so its date label hides and the title centres.
            layout()->setAlignment(titleLabel(), date->isHidden() ? Qt::AlignVCenter : Qt::AlignTop);
        }
    }
}

// Unknown types get an empty title rather than a failure.
QString ORVOrderHistoryAddressCell::titleLabelForType(int type) {
    switch (type) {
    case Pickup:
        return text("From");
    case Destination:
        return text("To");
    case Via:
        return text("Via");
    default:
        return {};
    }
}

// Only pickup and destination carry a time. The word before it is the "pickup" or "arrival" text,
// followed by the local time in the date's own zone.
QString
ORVOrderHistoryAddressCell::dateLabelForType(int type,
                                             const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    if (type != Pickup && type != Destination) {
        return QString(QLatin1String(""));
    }
    // A destination without an arrival time has no time to tell: the row shows only its address.
    if (!dateAndTimeZone || !dateAndTimeZone->date().isValid()) {
        // A missing value and an invalid date both count as no time.
        return QString(QLatin1String(""));
    }
    return QStringLiteral("%1 %2").arg(text(type == Pickup ? "pickup" : "arrival"),
                                       dateAndTimeZone->localTime());
}

kit::Label* ORVOrderHistoryAddressCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}

kit::Label* ORVOrderHistoryAddressCell::addressLabel() const {
    return child<kit::Label>(this, "addressLabel");
}

kit::Label* ORVOrderHistoryAddressCell::dateLabel() const {
    return child<kit::Label>(this, "dateLabel");
}

// ---- price and payment ----

ORVOrderHistoryPaymentAndPriceCellTableViewCell::ORVOrderHistoryPaymentAndPriceCellTableViewCell(
    QWidget* parent)
    : ORVInstanceableCell(parent) {}

// Styles the payment picture as a white tile with rounded corners and sets the hairline constraint
// to 0.5 before filling. It then activates the layout, so sizes are computed with the final texts.
ORVOrderHistoryPaymentAndPriceCellTableViewCell*
ORVOrderHistoryPaymentAndPriceCellTableViewCell::cellWithPrice(
    double price, const QString& currency, const std::shared_ptr<ORVPaymentType>& paymentMethod) {
    auto* cell = newCellFromNib<ORVOrderHistoryPaymentAndPriceCellTableViewCell>();
    if (!cell) {
        return nullptr;
    }
    if (kit::ImageView* picture = cell->paymentMethodImage()) {
        picture->setBackgroundColor(Qt::white);
        picture->setCornerRadius(3);
    }
    if (kit::LayoutConstraint* hairline = cell->thinLineWidthContraint()) {
        hairline->setConstant(0.5);
    }
    // The filling is shared with updateWithPrice, so a created cell and a refreshed one look the
    // same.
    cell->updateWithPrice(price, currency, paymentMethod);
    if (cell->layout()) {
        cell->layout()->activate();
    }
    return cell;
}

void ORVOrderHistoryPaymentAndPriceCellTableViewCell::updateWithPrice(
    double price, const QString& currency, const std::shared_ptr<ORVPaymentType>& paymentMethod) {
    // Example: 0, which the controller passes when the order has no price, and 0.01 both show the
    // taximeter text; 0.02 is formatted with the currency.
    setLabel(priceLabel(), price <= kTaximeterPrice ? text("taximeter")
                                                    : ORVLocalization::priceStringForPrice(price, currency));
    setLabel(paymentMethodTitle(), paymentMethod ? paymentMethod->displayTitle() : QString());
    setLabel(paymentMethodDetail(), paymentMethod ? paymentMethod->displayDetail() : QString());
    // An empty detail gives its line to the title, which then stands in the middle.
    if (kit::Label* detail = paymentMethodDetail()) {
        // The label is hidden rather than left empty, so the layout can close the gap.
        detail->setHidden(detail->text().isEmpty());
    }
    if (kit::ImageView* picture = paymentMethodImage()) {
        if (paymentMethod) {
            const QImage image = paymentMethod->smallImageForBrightBackground();
            picture->setImage(UIImage_OrvantaLibrary::imageOf(image));
        } else {
            // Cleared as well as hidden, so no earlier method's picture lingers when an update
            // removes the payment method.
            picture->setImage(kit::Image());
        }
        picture->setHidden(!paymentMethod);
    }
}

kit::Label* ORVOrderHistoryPaymentAndPriceCellTableViewCell::priceLabel() const {
    return child<kit::Label>(this, "priceLabel");
}

kit::ImageView* ORVOrderHistoryPaymentAndPriceCellTableViewCell::paymentMethodImage() const {
    return child<kit::ImageView>(this, "paymentMethodImage");
}

kit::Label* ORVOrderHistoryPaymentAndPriceCellTableViewCell::paymentMethodTitle() const {
    return child<kit::Label>(this, "paymentMethodTitle");
}

kit::Label* ORVOrderHistoryPaymentAndPriceCellTableViewCell::paymentMethodDetail() const {
    return child<kit::Label>(this, "paymentMethodDetail");
}

kit::LayoutConstraint* ORVOrderHistoryPaymentAndPriceCellTableViewCell::thinLineWidthContraint() const {
    return child<kit::LayoutConstraint>(this, "thinLineWidthContraint");
}

// ---- show more ----

ORVShowMoreInfoCell::ORVShowMoreInfoCell(QWidget* parent) : ORVInstanceableCell(parent) {}

// Sets the arrow-in-circle icon and the "show_details" title, then restyles the title if a brand
// delegate exists.
ORVShowMoreInfoCell* ORVShowMoreInfoCell::newShowMoreInfoCell() {
    auto* cell = newCellFromNib<ORVShowMoreInfoCell>();
    if (!cell) {
        return nullptr;
    }
    if (kit::ImageView* icon = cell->imageView()) {
        const QImage image = ORVArrowInCircleImage::image();
        icon->setImage(UIImage_OrvantaLibrary::imageOf(image));
    }
    if (kit::Label* title = cell->titleLabel()) {
        title->setText(text("show_details"));
        // The new semi-bold font keeps the old size. QFont::pixelSize is -1 when the size was set
        // in points, so the point size is passed instead. Two apps get a fixed text colour; all
        // others take the brand's dark icon colour.
        if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
            title->setFont(brand->standardSemiBoldFontWithSize(
                title->font().pixelSize() > 0 ? title->font().pixelSize() : title->font().pointSizeF()));
            title->setTextColor(ORVAppUtil::isBrisvaneApp() || ORVAppUtil::isVelmoraApp()
                                    ? QColor(QStringLiteral("#077A22"))
                                    : brand->primaryIconColorDark());
        }
    }
    return cell;
}

// Showing details pairs the "hide_details" text with a rotation of pi; hiding pairs "show_details"
// with 0.
void ORVShowMoreInfoCell::showDetails(bool showDetails) {
    changeToText(text(showDetails ? "hide_details" : "show_details"), showDetails ? std::numbers::pi : 0.0);
}

// The rotation arrives in radians and is converted to degrees for the animator: pi becomes 180.
// The text changes at once; only the icon is animated, over kTurnSeconds.
void ORVShowMoreInfoCell::changeToText(const QString& value, double rotation) {
    setLabel(titleLabel(), value);
    if (kit::ImageView* icon = imageView()) {
        kit::AnimationOptions options;
        options.duration = kTurnSeconds;
        kit::Animator::shared().animate(
            options, {kit::AnimatedChange::rotation(icon, rotation * 180.0 / std::numbers::pi)});
    }
}

kit::ImageView* ORVShowMoreInfoCell::imageView() const {
    return child<kit::ImageView>(this, "imageView");
}

kit::Label* ORVShowMoreInfoCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}
