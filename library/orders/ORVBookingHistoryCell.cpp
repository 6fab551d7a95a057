/*
 * Fills a trip-history row from a stored order and keeps its address lines readable at any width.
 * updateInformationWithOrder writes the titles, date, status icon, caption, price and both
 * addresses, keeping each address in a shortened and a whole form. It then marks the cell as
 * showing an order and calls updateMasks. updateMasks also runs on layout and when the fade point
 * changes. It chooses between fading the whole addresses under a gradient mask and tail-truncating
 * the shortened ones. prepareForReuse clears the flag and removes the masks, so a reused cell
 * never keeps the previous order's fade.
 */
#include "orders/ORVBookingHistoryCell.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "artwork/icons/ORVBrandColor.h"
#include "booking/DbOrder.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "orders/ORVStatusImageManager.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LaidOutText.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>

namespace {

using ORVTexts::text;

// Marks the opacity effect that is a fade mask, so it is never taken for another effect.
constexpr char kFadeMaskName[] = "ORVBookingHistoryFadeMask";
// The mask is fully opaque over the first tenth of the label's width, and the fade point is never
// placed before that.
constexpr double kOpaqueUntil = 0.1;

// Writes only when the text differs, so updateMasks, which runs on every layout pass, leaves an
// unchanged label alone.
void setText(kit::Label* label, const QString& value) {
    if (label && label->text() != value) {
        label->setText(value);
    }
}

/// The label keeps one line's height in its font, also without text.
void keepOneLine(kit::Label* label) {
    if (label) {
        // Rounded up so a fractional line spacing still fits the whole line; for example, 16.4
        // becomes 17.
        label->setMinimumHeight(static_cast<int>(std::ceil(QFontMetricsF(label->font()).lineSpacing())));
    }
}

/// The pickup in the zone the order names: the day as "yyyy-MM-dd", then the time of day as
/// every screen writes it in the passenger's language; empty without a time.
QString pickupTimeText(const DbOrder& order) {
    const QDateTime pickup = order.pickupTime();
    // Without a valid pickup time, a finished trip's date line is empty and an active trip's shows
    // only the pickup word.
    if (!pickup.isValid()) {
        return {};
    }
    const QTimeZone zone = NSDate_Helper::timeZoneFromString(order.pickupTimeZoneString());
    return NSDate_Helper::stringWithFormat(pickup, QStringLiteral("yyyy-MM-dd"), zone) +
           QStringLiteral(", ") + NSDate_Helper::timeStringFromDate(pickup, zone);
}

} // namespace

ORVBookingHistoryCell::ORVBookingHistoryCell(QWidget* parent) : kit::TableViewCell(parent) {}

kit::Label* ORVBookingHistoryCell::fromTitleLabel() const {
    // Each outlet is looked up by object name among all descendants on every call, and is null
    // when the loaded row has no child of that name.
    return findChild<kit::Label*>(QStringLiteral("fromTitleLabel"));
}
kit::Label* ORVBookingHistoryCell::fromLabel() const {
    return findChild<kit::Label*>(QStringLiteral("fromLabel"));
}
kit::Label* ORVBookingHistoryCell::toTitleLabel() const {
    return findChild<kit::Label*>(QStringLiteral("toTitleLabel"));
}
kit::Label* ORVBookingHistoryCell::toLabel() const {
    return findChild<kit::Label*>(QStringLiteral("toLabel"));
}
kit::Label* ORVBookingHistoryCell::priceLabel() const {
    return findChild<kit::Label*>(QStringLiteral("priceLabel"));
}
kit::Label* ORVBookingHistoryCell::dateLabel() const {
    return findChild<kit::Label*>(QStringLiteral("dateLabel"));
}
kit::ImageView* ORVBookingHistoryCell::iconImageView() const {
    return findChild<kit::ImageView*>(QStringLiteral("iconImageView"));
}
kit::Label* ORVBookingHistoryCell::iconLabel() const {
    return findChild<kit::Label*>(QStringLiteral("iconLabel"));
}

void ORVBookingHistoryCell::awakeFromNib() {
    // Only the two title labels take the light colour; the value labels keep the colour the layout
    // gives them.
    const QColor light = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight);
    for (kit::Label* label : {fromTitleLabel(), toTitleLabel()}) {
        if (label) {
            label->setTextColor(light);
        }
    }
}

void ORVBookingHistoryCell::updateWithModel(const QVariant& object) {
    // A model that holds no DbOrder shared pointer, or holds a null one, leaves the cell as it
    // was.
    if (const auto order = object.value<std::shared_ptr<DbOrder>>()) {
        updateInformationWithOrder(*order);
    }
}

void ORVBookingHistoryCell::setCustomGradientFadePoint(double point) {
    m_customGradientFadePoint = point;
    // Before an order is shown, or after reuse, the value is only stored; it takes effect at the
    // next mask update.
    if (m_showsOrder) {
        updateMasks();
    }
}

int ORVBookingHistoryCell::contentKind(const DbOrder& order) {
    // Flags are combined with bitwise or; for example, an active underway order gives DateLine |
    // StatusCaption.
    int kind = 0;
    // A finished trip's date line is its pickup time alone, which is empty without a time; an
    // active trip's always names the pickup.
    if (!order.isCompleted().value_or(false) || order.pickupTime().isValid()) {
        kind |= DateLine;
    }
    // The list caption is non-empty only for underway, noShow and deleted, so only those rows get
    // StatusCaption.
    if (!DbOrder_OrvantaLibrary::statusListDescription(order).isEmpty()) {
        kind |= StatusCaption;
    }
    return kind;
}

bool ORVBookingHistoryCell::labelIsTruncated(const kit::Label* label) {
    // A null label never counts as truncated.
    return label && textIsTruncated(label, label->text());
}

bool ORVBookingHistoryCell::textIsTruncated(const kit::Label* label, const QString& text) {
    if (!label) {
        return false;
    }
    // Measured as one line lays it out: a text longer than a line can show is wider than the
    // label anyway, and measuring all of a long text costs far more than linearly.
    const QString laidOut = kit::LaidOutText::of(text, 1, kit::TextStyle::LineBreakMode::TruncateTail);
    // The result depends on the label's current width, so it is only meaningful after layout has
    // set that width.
    return QFontMetricsF(label->font()).horizontalAdvance(laidOut) > label->width();
}

bool ORVBookingHistoryCell::hasFadeMask(const kit::Label* label) {
    const QGraphicsEffect* effect = label ? label->graphicsEffect() : nullptr;
    // Only an effect carrying the mask's name counts, so another effect is never removed when
    // masks are turned off.
    return effect && effect->objectName() == QLatin1String(kFadeMaskName);
}

void ORVBookingHistoryCell::setupMasks(bool masks, kit::Label* label) {
    if (!label) {
        return;
    }
    // A text that fades out is cut by the fade alone; one that does not is shortened once, at
    // its tail.
    label->setLineBreakMode(masks ? kit::TextStyle::LineBreakMode::Clip
                                  : kit::TextStyle::LineBreakMode::TruncateTail);
    if (!masks) {
        if (hasFadeMask(label)) {
            // Setting a null effect makes the label delete its current one.
            label->setGraphicsEffect(nullptr);
        }
        return;
    }
    const double fadePoint =
        std::clamp(m_customGradientFadePoint == 0 ? 1.0 : m_customGradientFadePoint, kOpaqueUntil, 1.0);
    // Across the label's own bounds, whatever its width becomes.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    // The mask is opaque up to 0.1, fades to fully transparent at the fade point, and stays clear
    // to the edge. With a fade point of 1, the fade spans from a tenth of the width to the right
    // edge.
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(kOpaqueUntil, Qt::black);
    gradient.setColorAt(fadePoint, Qt::transparent);
    gradient.setColorAt(1, Qt::transparent);
    // An existing fade effect is updated in place rather than stacked; a new one is created with
    // the label as its parent.
    auto* effect = hasFadeMask(label) ? static_cast<QGraphicsOpacityEffect*>(label->graphicsEffect())
                                      : new QGraphicsOpacityEffect(label);
    effect->setObjectName(QLatin1String(kFadeMaskName));
    // With opacity at 1, the mask alone decides how visible each part of the text is.
    effect->setOpacity(1);
    effect->setOpacityMask(QBrush(gradient));
    if (label->graphicsEffect() != effect) {
        // The effect is set only when it is new, because setting an effect makes the label delete
        // the one it had.
        label->setGraphicsEffect(effect);
    }
}

void ORVBookingHistoryCell::updateMasks() {
    QWidget* content = contentView();
    // The layout is activated first so the labels have their final widths before truncation is
    // measured. The content view's layout is used when there is one; otherwise the cell's own
    // layout is used.
    if (QLayout* rows = content && content->layout() ? content->layout() : layout()) {
        rows->activate();
    }
    const kit::Label* caption = iconLabel();
    // Masks are used only when a whole address would not fit and the status caption shows text. An
    // example is an underway trip with a long destination. Without a caption, the shortened texts
    // are tail-truncated instead.
    const bool masks =
        (textIsTruncated(fromLabel(), m_fromText.whole) || textIsTruncated(toLabel(), m_toText.whole)) &&
        caption && !caption->text().isEmpty();
    // The whole address goes in when it will fade, since the fade is what cuts it; otherwise the
    // shortened form goes in.
    setText(fromLabel(), masks ? m_fromText.whole : m_fromText.shortened);
    setText(toLabel(), masks ? m_toText.whole : m_toText.shortened);
    // The date line follows the same choice, so all three lines either fade or truncate together.
    for (kit::Label* label : {dateLabel(), fromLabel(), toLabel()}) {
        setupMasks(masks, label);
    }
}

void ORVBookingHistoryCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    if (m_showsOrder) {
        updateMasks();
    }
}

void ORVBookingHistoryCell::prepareForReuse() {
    kit::TableViewCell::prepareForReuse();
    // Cleared first so that a layout pass during reuse does not apply masks using the previous
    // order's texts.
    m_showsOrder = false;
    for (kit::Label* label : {dateLabel(), fromLabel(), toLabel()}) {
        setupMasks(false, label);
    }
}

void ORVBookingHistoryCell::updateInformationWithOrder(const DbOrder& order) {
    setText(fromTitleLabel(), text("from"));
    setText(toTitleLabel(), text("to"));
    // An address line keeps its height when the address shows empty, so that the row's kind
    // need not know whether it does.
    keepOneLine(fromLabel());
    keepOneLine(toLabel());
    const QString time = pickupTimeText(order);
    // A missing completed flag counts as active, so the date line then starts with the pickup
    // word.
    const bool completed = order.isCompleted().value_or(false);
    setText(dateLabel(), completed ? time
                                   : NSString_OrvantaLibrary::stringByFillingPlaceholders(
                                         QStringLiteral("%@ %@"), {text("pickup"), time}));
    const auto from = order.fromAddress();
    // The from line is shortened to a length of 36. A missing from address leaves both forms
    // empty.
    m_fromText =
        from ? AddressText{DbAddress_OrvantaLibrary::addressDisplayStringWithCityWithMaxLength(*from, 36),
                           DbAddress_OrvantaLibrary::wholeAddressDisplayStringWithCity(*from)}
             : AddressText{};
    setText(fromLabel(), m_fromText.shortened);
    if (kit::ImageView* icon = iconImageView()) {
        // The same icon style picks the small status picture here and the caption colour below.
        const QImage picture =
            ORVStatusImageManager::smallStatusImageForStyle(DbOrder_OrvantaLibrary::iconStyle(order));
        icon->setImage(UIImage_OrvantaLibrary::imageOf(picture));
    }
    if (kit::Label* caption = iconLabel()) {
        caption->setText(DbOrder_OrvantaLibrary::statusListDescription(order));
        caption->setTextColor(DbOrder_OrvantaLibrary::statusColor(order));
    }
    // A missing price counts as 0, and only the whole part decides. For example, 0.75 truncates to
    // 0 and shows the taximeter text, while 12.5 shows as a price. NaN and infinity also fall back
    // to the taximeter text.
    const double price = order.price().value_or(0);
    const bool hasPrice = std::isfinite(price) && std::trunc(price) != 0;
    // An empty currency code falls back to SEK.
    const QString currency = order.currency().isEmpty() ? QStringLiteral("SEK") : order.currency();
    setText(priceLabel(),
            hasPrice ? ORVLocalization::priceStringForPrice(price, currency) : text("taximeter"));
    const auto to = order.toAddress();
    // Unlike the from line, the to line's shortened form has no length limit. A missing to address
    // shows "-" in both forms.
    m_toText = to ? AddressText{DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*to),
                                DbAddress_OrvantaLibrary::wholeAddressDisplayStringWithCity(*to)}
                  : AddressText{QStringLiteral("-"), QStringLiteral("-")};
    setText(toLabel(), m_toText.shortened);
    // Set before updateMasks so the mask decision runs now with the new texts; later layout passes
    // repeat it.
    m_showsOrder = true;
    updateMasks();
}
