/*
 * Turns a stored order's status text and completed flag into what the screens show and decide: an
 * icon style, a colour taken from that style, titles, a banner picture and several yes/no rules.
 * The local helpers count a missing completed flag as false, so an external order without the flag
 * counts as running. Every function only reads the order it is given.
 */
#include "orders/DbOrder_OrvantaLibrary.h"

#include "artwork/icons/ORVBrandColor.h"
#include "booking/DbOrder.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "kit/foundation/Bundle.h"
#include "ui/extensions/Hex.h"

namespace {

namespace Status = DbOrder_OrvantaLibrary::Status;

bool completed(const DbOrder& order) {
    return order.isCompleted().value_or(false);
}

// An external order counts as running until its stored flag says completed. The style, title and
// completion rules all use this one test, so they agree on such orders.
bool externalAndRunning(const DbOrder& order) {
    return order.status() == Status::external && !completed(order);
}

using ORVTexts::text;

} // namespace

namespace DbOrder_OrvantaLibrary {

// The checks run in order, so a status that none of them match falls through to Completed. That
// includes an empty status and a completed external order.
int iconStyle(const DbOrder& order) {
    const QString status = order.status();
    if (status == Status::underway || status == Status::searchingNewCab || status == Status::withCustomer) {
        return Running;
    }
    if (status == Status::noShow || status == Status::deleted) {
        return Failed;
    }
    if (externalAndRunning(order) || status == Status::pending) {
        return Pending;
    }
    return Completed;
}

QColor statusColor(const DbOrder& order) {
    // The colour depends only on the icon style, so a status gets its colour by being mapped in
    // iconStyle.
    switch (iconStyle(order)) {
    case Running:
        return Hex::colorWithHexString(QStringLiteral("#FFB435"));
    case Failed:
        return ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor);
    case Pending:
        return QColor::fromRgbF(0.557f, 0.559f, 0.543f, 1);
    default:
        return QColor::fromRgbF(0.422f, 0.71f, 0.394f, 1);
    }
}

QString statusDescription(const DbOrder& order) {
    const QString status = order.status();
    if (status == Status::underway) {
        return text("booking_status_underway");
    }
    // A completed external order matches none of the tests below, so it gets the completed title.
    if (externalAndRunning(order)) {
        return text("booking_status_external");
    }
    if (status == Status::withCustomer) {
        return text("booking_status_with_customer");
    }
    if (status == Status::noShow) {
        return text("booking_status_no_show");
    }
    // searchingNewCab gets the accepted title here, though iconStyle shows it as Running.
    if (status == Status::pending || status == Status::searchingNewCab) {
        return text("view_booking_booking_accepted");
    }
    if (status == Status::deleted) {
        return text("booking_status_deleted");
    }
    return text("booking_status_completed");
}

QString statusListDescription(const DbOrder& order) {
    const QString status = order.status();
    if (status == Status::underway) {
        return text("booking_status_underway").toUpper();
    }
    if (status == Status::noShow) {
        return text("booking_status_no_show").toUpper();
    }
    if (status == Status::deleted) {
        return text("booking_status_deleted").toUpper();
    }
    return QStringLiteral("");
}

kit::Image largeStatusImage(const DbOrder& order) {
    const QString name = order.status() == Status::underway ? QStringLiteral("status_onway_big")
                                                            : QStringLiteral("status_waiting_big");
    // Without the library bundle the result is a default-constructed image.
    kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    return bundle ? kit::Image::named(name, *bundle) : kit::Image();
}

bool orderIsCompleted(const DbOrder& order) {
    const QString status = order.status();
    // This is not the opposite of isFinished. withCustomer, and any unknown or empty status, count
    // as completed here but not as finished there.
    return status != Status::underway && status != Status::searchingNewCab && status != Status::pending &&
           !externalAndRunning(order);
}

bool isFinished(const DbOrder& order) {
    const QString status = order.status();
    return status == Status::completed || status == Status::noShow || status == Status::deleted ||
           (status == Status::external && completed(order));
}

bool sendsReceipt(const DbOrder& order) {
    // Both flags must be stored and true.
    return completed(order) && order.canRequestReceiptIfCompleted().value_or(false);
}

bool isBookNowTrip(const DbOrder& order) {
    // A trip whose order or pickup time is not known is not known to be booked for now.
    if (!order.orderDate().isValid() || !order.pickupTime().isValid()) {
        return false;
    }
    const QString status = order.status();
    // For example, an order at 10:00:00 with pickup at 10:04:59 is 299 000 ms apart and counts as
    // book-now, while a pickup at 10:05:00 is 300 000 ms and does not. A pickup before the order
    // time gives a negative difference and also passes.
    return order.orderDate().msecsTo(order.pickupTime()) < 300 * 1000 && status != Status::withCustomer &&
           status != Status::noShow && status != Status::deleted && !completed(order);
}

} // namespace DbOrder_OrvantaLibrary
