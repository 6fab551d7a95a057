/*
 * Shows a modal table of the passenger's active orders, one booking-history cell per order. The
 * base modal table holds the orders and the row-selection action. This class only fills each
 * dequeued cell from the order at its row.
 */
#include "booking/dialogs/ORVActiveOrdersModalViewController.h"

#include "booking/DbOrder.h"
#include "orders/ORVBookingHistoryCell.h"
#include "ui/constraints/ORVDeviceScreen.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"

namespace {

// Wraps each order in a QVariant, keeping the list order, because the base table stores its rows
// as generic objects.
QVariantList objectsOf(const QList<std::shared_ptr<DbOrder>>& orders) {
    QVariantList objects;
    for (const auto& order : orders) {
        objects << QVariant::fromValue(order);
    }
    return objects;
}

} // namespace

// Hands the base class the "close" title, the active-bookings title key, the history cell class,
// the wrapped orders and kRowsVisible; the other arguments are passed as shown.
ORVActiveOrdersModalViewController::ORVActiveOrdersModalViewController(
    const QList<std::shared_ptr<DbOrder>>& orders, SelectAction didSelectRowAction)
    : ORVModalTableViewController(
          QStringLiteral("close"), QString(), nullptr, nullptr, std::move(didSelectRowAction),
          QStringLiteral("booking_history_active_bookings"),
          ORVModalTableViewCellClass::of<ORVBookingHistoryCell>(), objectsOf(orders), kRowsVisible) {}

kit::TableViewCell*
ORVActiveOrdersModalViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                   const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell =
        tableView.dequeueReusableCell(ORVBookingHistoryCell::cellIdentifier(), indexPath);
    // A cell of another class is returned as dequeued, with nothing set on it.
    if (auto* historyCell = qobject_cast<ORVBookingHistoryCell*>(cell)) {
        // Short phones get kShortPhoneFadePoint for the gradient fade, and every other screen gets
        // 1.0.
        historyCell->setCustomGradientFadePoint(
            ORVDeviceScreen::isShortPhone(kit::DeviceProfile::current()) ? kShortPhoneFadePoint : 1.0);
        // A row past the end of the objects keeps whatever content the reused cell had.
        if (indexPath.row < objects().size()) {
            historyCell->updateWithModel(objects().at(indexPath.row));
        }
    }
    return cell;
}
