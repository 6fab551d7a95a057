/*
 * Fills and shapes the current-order banner. The texts, status picture and arrow come from the
 * passenger's active orders, which ORVOrderManager returns sorted ascending, so the first one is
 * treated as the earliest. updateViewTextsAndImages does the refilling. updateMask clips the view
 * so that only the top corners are round; it runs once at set-up and again on every resize.
 * awakeFromNib must run before a refill, because it binds the child views by object name. Any
 * child that is not found stays null and is skipped.
 */
#include "orders/ORVCurrentOrderView.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "artwork/icons/ORVArrow.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVTexts.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "ui/constraints/ORVDeviceScreen.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/foundation/TimeZones.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPainterPath>
#include <QRegion>

namespace {

using ORVTexts::text;

// Puts the entries of `values` into the placeholders of `format`, such as the two in "%@: %@".
QString fill(const QString& format, const QStringList& values) {
    return NSString_OrvantaLibrary::stringByFillingPlaceholders(format, values);
}

/// The pickup time in the zone the order names (the brand's when it names none or only an offset).
QString pickupText(const DbOrder& order) {
    // An empty zone string gives a default QTimeZone instead of a lookup by abbreviation.
    const QString zoneText = order.pickupTimeZoneString();
    const QTimeZone zone =
        zoneText.isEmpty() ? QTimeZone() : kit::TimeZones::timeZoneWithAbbreviation(zoneText);
    return NSDate_Helper::stringForDisplayFromDate(order.pickupTime(), zone, true);
}

} // namespace

// All set-up happens in awakeFromNib, not here.
ORVCurrentOrderView::ORVCurrentOrderView(QWidget* parent) : ORVChangeBackgroundColorOnTouchView(parent) {}

void ORVCurrentOrderView::awakeFromNib() {
    // The banner's own set-up: no touch colour of the base, so a touch shows white.
    m_currentBookingStatusImageView =
        findChild<kit::ImageView*>(QStringLiteral("currentBookingStatusImageView"));
    m_currentBookingTitleLabel = findChild<kit::Label*>(QStringLiteral("currentBookingTitleLabel"));
    m_currentBookingDescriptionLabel =
        findChild<kit::Label*>(QStringLiteral("currentBookingDescriptionLabel"));
    m_currentBookingArrowImageView =
        findChild<kit::ImageView*>(QStringLiteral("currentBookingArrowImageView"));
    // The image-gap constraint is looked up from the top-level window rather than from this view.
    // When there is no window, or no such constraint, it stays null and the gap is not set.
    QWidget* root = window();
    m_spaceBetweenStatusImageAndText =
        root ? root->findChild<kit::LayoutConstraint*>(QStringLiteral("spaceBetweenStatusImageAndText"))
             : nullptr;
    // The arrow is drawn as an image at set-up and is never changed by a refill.
    if (m_currentBookingArrowImageView) {
        const QImage arrow = ORVArrow::thinRightArrow();
        m_currentBookingArrowImageView->setImage(UIImage_OrvantaLibrary::imageOf(arrow));
    }
    // The mask depends on the height the banner already has. resizeEvent redoes it whenever that
    // height changes.
    updateMask();
    if (m_spaceBetweenStatusImageAndText) {
        // Short phones get a gap of 10 between the status picture and the texts; all others get
        // 16.
        m_spaceBetweenStatusImageAndText->setConstant(
            ORVDeviceScreen::isShortPhone(kit::DeviceProfile::current()) ? kShortPhoneImageGap : kImageGap);
    }
}

void ORVCurrentOrderView::resizeEvent(QResizeEvent* event) {
    // The base handles the event first, so height() below already reads the new size.
    ORVChangeBackgroundColorOnTouchView::resizeEvent(event);
    updateMask();
}

void ORVCurrentOrderView::updateMask() {
    // Only the top corners are rounded.
    const int width = static_cast<int>(ORVAppUtil::screenWidth()) - kSideInsets;
    const QRectF bounds(0, 0, std::max(width, 0), height());
    QPainterPath path;
    // The rounded rectangle has a radius of 5 at all four corners.
    path.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    QPainterPath bottom;
    // A plain rectangle over the lower half covers the two bottom round corners, so the union is
    // square at the bottom. At a height of 60 it spans y 30 to 60.
    bottom.addRect(QRectF(0, bounds.height() / 2, bounds.width(), bounds.height() / 2));
    setMask(QRegion(path.united(bottom).toFillPolygon().toPolygon()));
}

void ORVCurrentOrderView::updateViewTextsAndImages() {
    const auto orders = ORVOrderManager::sharedManager().activeOrdersForCurrentUserSortedAscending();
    // With no active orders the method returns at once, and the labels and picture keep whatever
    // they showed before.
    const std::shared_ptr<DbOrder> first = orders.isEmpty() ? nullptr : orders.first();
    if (!first) {
        return;
    }
    const QString time = pickupText(*first);
    QString title;
    QString description;
    // With one order, the title carries that order's pickup time. With more, the title carries the
    // count and the description carries the earliest pickup; three orders fill "3" into the plural
    // title.
    if (orders.size() <= 1) {
        title = fill(text("current_order_title_single"), {time});
        const auto to = first->toAddress();
        const auto from = first->fromAddress();
        // The destination is preferred. Only without one does the line show the pickup address,
        // and with neither it reads the "from" word, a colon and nothing after it.
        if (to) {
            description = fill(QStringLiteral("%@: %@"),
                               {text("to"), DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*to)});
        } else {
            description =
                fill(QStringLiteral("%@: %@"),
                     {text("from"),
                      from ? DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*from) : QString()});
        }
    } else {
        title = fill(text("current_order_title_plural"), {QString::number(orders.size())});
        description = fill(text("current_order_description_plural"), {time});
    }
    if (m_currentBookingTitleLabel) {
        m_currentBookingTitleLabel->setText(title);
    }
    if (m_currentBookingDescriptionLabel) {
        m_currentBookingDescriptionLabel->setText(description);
    }
    if (m_currentBookingStatusImageView) {
        // The status picture always belongs to the earliest order, even when several are counted.
        m_currentBookingStatusImageView->setImage(DbOrder_OrvantaLibrary::largeStatusImage(*first));
    }
}
