/*
 * Drives the receipt table for an order. It is the table's data source and delegate and builds
 * three keyed sections from the order: addresses, info and actions. For later orders it refreshes
 * rows in place and adds or removes the car, extras, passengers, flight, driver-message and
 * feedback rows. The info section folds: while details are hidden, the table sees only the price
 * row and the show-more row, and touching show-more animates the rows between them in or out.
 * Selections go to the weak delegate or open a dialog to book the same trip or the return trip,
 * and the dialog reports back through didConfirmBookingWantedWithType.
 */
#include "orders/ORVOrderReceiptController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "artwork/icons/ORVReceiptMenuItems.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "orders/DbDeliveryStatus_OrvantaLibrary.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "orders/ORVBookTripModalViewController.h"
#include "orders/ORVFeedbackManager.h"
#include "orders/ORVOrderReceiptCells.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using ORVTexts::text;

// An invalid date gives no value, and the address cell then shows a row without a time.
std::optional<ORVDateAndTimeZone> dateAndZone(const QDateTime& date, const QString& zone) {
    if (!date.isValid()) {
        return std::nullopt;
    }
    return ORVDateAndTimeZone::dateAndTimeZoneWithDate(date, zone);
}

// When the order has no payment record, the method is null and the price cell shows no payment
// title, detail or picture.
std::shared_ptr<ORVPaymentType> paymentMethodOf(const DbOrder& order) {
    const auto record = order.orderPaymentType();
    return record ? ORVPaymentType::paymentTypeFromOrderPaymentType(record.get()) : nullptr;
}

// Empty when the order has no id.
QString orderIdText(const DbOrder& order) {
    return order.orderId() ? QString::number(*order.orderId()) : QString();
}

} // namespace

// setup must run after make_shared, because it hands shared_from_this to the table, and that
// cannot work inside the constructor.
std::shared_ptr<ORVOrderReceiptController> ORVOrderReceiptController::orderReceiptControllerWithDelegate(
    const std::weak_ptr<ORVOrderReceiptControllerDelegate>& delegate, ORVTableView* tableView,
    const std::shared_ptr<DbOrder>& order) {
    auto controller = std::make_shared<ORVOrderReceiptController>(delegate, tableView, order);
    controller->setup();
    return controller;
}

ORVOrderReceiptController::ORVOrderReceiptController(
    const std::weak_ptr<ORVOrderReceiptControllerDelegate>& delegate, ORVTableView* tableView,
    const std::shared_ptr<DbOrder>& order)
    : m_delegate(delegate), m_tableView(tableView), m_order(order) {}

ORVOrderReceiptController::~ORVOrderReceiptController() = default;

// Without a table nothing is set up. Data source and delegate are set before rows are built, so
// the reloadData at the end of building already queries this controller.
void ORVOrderReceiptController::setup() {
    if (!m_tableView) {
        return;
    }
    m_tableView->setDataSource(shared_from_this());
    m_tableView->setDelegate(shared_from_this());
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        m_tableView->setSeparatorColor(brand->lineColor());
    }
    // A null order leaves the table with no sections, only the footer.
    if (m_order) {
        setupCellsForOrder(*m_order);
    }
    setupTableFooter();
}

// ---- building ----

void ORVOrderReceiptController::setupCellsForOrder(const DbOrder& order) {
    // All three sections are created empty up front, because addCellAndCalculateHeight drops any
    // cell whose section key is not found.
    auto& sections = m_tableView->sections();
    sections.addSections(
        {ORVTableViewSection::sectionWithKey(AddressSection, std::vector<ORVTableViewSection::Row>{}),
         ORVTableViewSection::sectionWithKey(InfoSection, std::vector<ORVTableViewSection::Row>{}),
         ORVTableViewSection::sectionWithKey(ActionSection, std::vector<ORVTableViewSection::Row>{})});

    // Pickup and destination rows are always added; a null address just shows an empty address
    // line.
    addCellAndCalculateHeight(ORVOrderHistoryAddressCell::cellWithType(
                                  ORVOrderHistoryAddressCell::Pickup, order.fromAddress(),
                                  dateAndZone(order.pickupTime(), order.pickupTimeZoneString())),
                              TravelFromCell, AddressSection);
    addCellAndCalculateHeight(ORVOrderHistoryAddressCell::cellWithType(
                                  ORVOrderHistoryAddressCell::Destination, order.toAddress(),
                                  dateAndZone(order.arrivalTime(), order.arrivalTimeZoneString())),
                              TravelToCell, AddressSection);
    // The via row exists only if the order has a via address when the table is built. Later
    // updates refill that row but never add it.
    if (order.viaAddress()) {
        addCellAndCalculateHeight(ORVOrderHistoryAddressCell::cellWithType(ORVOrderHistoryAddressCell::Via,
                                                                           order.viaAddress(), std::nullopt),
                                  TravelViaCell, AddressSection);
    }

    // Price must be the first info row: the folded view maps row 0 to PriceCell, and unfolding
    // inserts rows from index 1 on. A missing price becomes 0, which the cell shows as the
    // taximeter text.
    addCellAndCalculateHeight(ORVOrderHistoryPaymentAndPriceCellTableViewCell::cellWithPrice(
                                  order.price().value_or(0), order.currency(), paymentMethodOf(order)),
                              PriceCell, InfoSection);
    // Each optional text row is added only when its text is non-empty. The results are ignored
    // because reloadData follows anyway.
    updateOrderExtrasForOrder(order);
    updatePassengersOptionForOrder(order);
    updateFlightNumberForOrder(order);
    updateDriverMessageForOrder(order);
    // The booking-number row gets no named key, so no later update looks it up.
    addCellAndCalculateHeight(ORVOrderHistoryInfoCell::cellTitle(text("booking_number"), orderIdText(order)),
                              QString(), InfoSection);
    // Show-more is the last info row when the table is built; unfolding inserts every row between
    // the first row and this one.
    addCellAndCalculateHeight(ORVShowMoreInfoCell::newShowMoreInfoCell(), ShowMoreInfoCell, InfoSection);
    // Starts folded, matching the two rows the table is given for this section.
    m_isShowingDetails = false;

    // The action section is still empty here, so an admitted rating row comes before the booking
    // and email rows.
    updateFeedbackForOrder(order);

    addCellAndCalculateHeight(ORVOrderHistoryActionCell::cellWithTitle(
                                  text("book_trip_again"), ORVReceiptMenuItems::rightArrowImage()),
                              BookSameTripCell, ActionSection);
    addCellAndCalculateHeight(ORVOrderHistoryActionCell::cellWithTitle(text("book_returntrip"),
                                                                       ORVReceiptMenuItems::leftArrowImage()),
                              BookHomeTripCell, ActionSection);
    addCellAndCalculateHeight(
        ORVOrderHistoryActionCell::cellWithTitle(emailRowTitle(order), ORVReceiptMenuItems::mailImage()),
        EmailDetailsCell, ActionSection);
    m_tableView->reloadData();
}

// A white view the size of the screen fills the space below the last row.
void ORVOrderReceiptController::setupTableFooter() {
    auto* footer = new kit::View();
    footer->setBackgroundColor(Qt::white);
    footer->resize(static_cast<int>(ORVAppUtil::screenWidth()), static_cast<int>(ORVAppUtil::screenHeight()));
    m_tableView->setTableFooterView(footer);
}

// This method owns the cell until the cell is added, and deletes a cell that has no section. The
// layout is activated so the cell's geometry is settled, but the row gets the fixed kRowHeight
// rather than a measured height.
void ORVOrderReceiptController::addCellAndCalculateHeight(kit::TableViewCell* cell, const QString& key,
                                                          const QString& sectionKey) {
    const auto section = m_tableView->sections().sectionWithKey(sectionKey);
    if (!cell || !section) {
        delete cell;
        return;
    }
    if (QLayout* layout = cell->layout()) {
        layout->activate();
    }
    section->rows().addRow(ORVTableViewRow::rowWithKey(key, cell, kRowHeight));
}

// DbOrder_OrvantaLibrary::sendsReceipt decides between the receipt wording and the details
// wording.
QString ORVOrderReceiptController::emailRowTitle(const DbOrder& order) const {
    return text(DbOrder_OrvantaLibrary::sendsReceipt(order) ? "send_receipt" : "send_details");
}

// ---- updating ----

void ORVOrderReceiptController::updateReceiptWithOrder(const std::shared_ptr<DbOrder>& order) {
    // Does nothing without an order or a table. Otherwise the order is stored for later booking
    // dialogs.
    if (!order || !m_tableView) {
        return;
    }
    m_order = order;
    updateAddressesForOrder(*order);
    updatePriceForOrder(*order);
    updateEmailButtonForOrder(*order);
    // Each call sits left of ||, so it always runs. Writing changed || f() would skip the
    // remaining updates once one row had changed. Only added or removed rows need reloadData; the
    // other updates change text in existing cells.
    bool changed = updateCarInfoForOrder(*order);
    changed = updateOrderExtrasForOrder(*order) || changed;
    changed = updatePassengersOptionForOrder(*order) || changed;
    changed = updateFlightNumberForOrder(*order) || changed;
    changed = updateDriverMessageForOrder(*order) || changed;
    changed = updateFeedbackForOrder(*order) || changed;
    if (changed) {
        m_tableView->reloadData();
    }
}

// Refills existing address cells only. A row whose key is missing, or whose cell is another type,
// is skipped.
void ORVOrderReceiptController::updateAddressesForOrder(const DbOrder& order) {
    const auto& sections = m_tableView->sections();
    const auto refill = [&sections](const QString& key, const std::shared_ptr<DbAddress>& address,
                                    const std::optional<ORVDateAndTimeZone>& date) {
        if (const auto row = sections.rowWithKey(key)) {
            if (auto* cell = qobject_cast<ORVOrderHistoryAddressCell*>(row->cellInstance())) {
                cell->updateCellWithAddress(address, date);
            }
        }
    };
    refill(TravelFromCell, order.fromAddress(),
           dateAndZone(order.pickupTime(), order.pickupTimeZoneString()));
    refill(TravelToCell, order.toAddress(), dateAndZone(order.arrivalTime(), order.arrivalTimeZoneString()));
    // If the row exists and the order's via address is now null, the row's address is emptied.
    refill(TravelViaCell, order.viaAddress(), std::nullopt);
}

void ORVOrderReceiptController::updatePriceForOrder(const DbOrder& order) {
    if (const auto row = m_tableView->sections().rowWithKey(PriceCell)) {
        if (auto* cell =
                qobject_cast<ORVOrderHistoryPaymentAndPriceCellTableViewCell*>(row->cellInstance())) {
            cell->updateWithPrice(order.price().value_or(0), order.currency(), paymentMethodOf(order));
        }
    }
}

// When the email row is missing, it was removed earlier and stays removed.
void ORVOrderReceiptController::updateEmailButtonForOrder(const DbOrder& order) {
    auto& sections = m_tableView->sections();
    const auto row = sections.rowWithKey(EmailDetailsCell);
    if (!row) {
        return;
    }
    // An order with a completion flag and the deleted status loses its email row. The table is
    // reloaded here because this step does not feed the caller's changed flag.
    if (order.isCompleted().has_value() && order.status() == DbOrder_OrvantaLibrary::Status::deleted) {
        sections.removeRowsWithKeys({EmailDetailsCell});
        m_tableView->reloadData();
        return;
    }
    if (auto* cell = qobject_cast<ORVOrderHistoryActionCell*>(row->cellInstance())) {
        if (kit::Label* title = cell->titleLabel()) {
            title->setText(emailRowTitle(order));
        }
    }
}

// A car row is shown only when there is exactly one delivery status; with none or several, an
// existing car row is removed. Returns true only when a row was added or removed.
bool ORVOrderReceiptController::updateCarInfoForOrder(const DbOrder& order) {
    auto& sections = m_tableView->sections();
    const auto companies = order.deliveryStatus();
    const auto existing = sections.rowWithKey(CarInfoCell);
    if (companies.size() == 1) {
        const QString detail = DbDeliveryStatus_OrvantaLibrary::displayString(*companies.first());
        if (existing) {
            if (auto* cell = qobject_cast<ORVOrderHistoryInfoCell*>(existing->cellInstance())) {
                if (kit::Label* label = cell->detailLabel()) {
                    label->setText(detail);
                }
            }
            return false;
        }
        // The title is the car word; cellTitle capitalizes it.
        auto* cell = ORVOrderHistoryInfoCell::cellTitle(text("view_booking_map_car"), detail);
        const auto section = sections.sectionWithKey(InfoSection);
        if (!cell || !section) {
            delete cell;
            return false;
        }
        if (QLayout* layout = cell->layout()) {
            layout->activate();
        }
        // The new row goes in before the section's current last row. Example: with price, extras,
        // booking number and show-more (count 4), the car row goes to index 3, just ahead of
        // show-more. An empty section gets index 0.
        const quint64 count = section->rows().count();
        section->rows().insertRow(ORVTableViewRow::rowWithKey(CarInfoCell, cell, kRowHeight),
                                  count > 0 ? count - 1 : 0);
        return true;
    }
    if (existing) {
        sections.removeRowsWithKeys({CarInfoCell});
        return true;
    }
    return false;
}

// Shared by the four text rows. An empty text neither adds nor removes a row, and an existing row
// gets its new text in place. Returns true only when a row was appended to the info section.
bool ORVOrderReceiptController::updateInfoRowWithKey(const QString& key, const char* titleKey,
                                                     const QString& detail) {
    if (detail.isEmpty()) {
        return false;
    }
    if (const auto row = m_tableView->sections().rowWithKey(key)) {
        if (auto* cell = qobject_cast<ORVOrderHistoryInfoCell*>(row->cellInstance())) {
            if (kit::Label* label = cell->detailLabel()) {
                label->setText(detail);
            }
        }
        return false;
    }
    addCellAndCalculateHeight(ORVOrderHistoryInfoCell::cellTitle(text(titleKey), detail), key, InfoSection);
    return true;
}

bool ORVOrderReceiptController::updateOrderExtrasForOrder(const DbOrder& order) {
    return updateInfoRowWithKey(OrderExtrasCell, "view_booking_extras_header", order.extras());
}

bool ORVOrderReceiptController::updatePassengersOptionForOrder(const DbOrder& order) {
    return updateInfoRowWithKey(PassengersOptionCell, "passengers", order.passengersOption());
}

bool ORVOrderReceiptController::updateFlightNumberForOrder(const DbOrder& order) {
    return updateInfoRowWithKey(FlightNumberCell, "view_booking_extra_flight_number", order.flightNo());
}

bool ORVOrderReceiptController::updateDriverMessageForOrder(const DbOrder& order) {
    return updateInfoRowWithKey(DriverMessageCell, "view_booking_extra_comment", order.driverMessage());
}

// All of these must hold: the order has an id, no feedback is stored for it (a negative value),
// its status is completed or with customer, its pickup time is valid, and the pickup lies no more
// than the configured number of days in the past.
bool ORVOrderReceiptController::orderMayBeRated(const DbOrder& order) {
    if (!order.orderId() || ORVFeedbackManager::feedbackForOrderId(*order.orderId()) >= 0) {
        return false;
    }
    const QString status = order.status();
    if (status != DbOrder_OrvantaLibrary::Status::completed &&
        status != DbOrder_OrvantaLibrary::Status::withCustomer) {
        return false;
    }
    const QDateTime pickup = order.pickupTime();
    if (!pickup.isValid()) {
        return false;
    }
    // Whole days times whole seconds, in 64 bits and saturated: a huge configured interval admits
    // every past pickup, a negative one admits nothing.
    const qint64 days = ORVClientConfigManager::sharedManager().feedbackMaxIntervalInDays();
    if (days < 0) {
        return false;
    }
    // Example: if days is so large that days times kSecondsPerDay would exceed qint64, the limit
    // clamps to the maximum and every past pickup is admitted.
    const qint64 limit = days > std::numeric_limits<qint64>::max() / kSecondsPerDay
                             ? std::numeric_limits<qint64>::max()
                             : days * kSecondsPerDay;
    // A pickup in the future gives a negative elapsed time, which always passes.
    const qint64 elapsed = pickup.secsTo(kit::Clock::now());
    return elapsed <= limit;
}

// Removes the rating row once feedback exists, and adds it when it is absent and rating is
// allowed. An existing row stays if rating is no longer allowed but no feedback is stored.
bool ORVOrderReceiptController::updateFeedbackForOrder(const DbOrder& order) {
    auto& sections = m_tableView->sections();
    const auto existing = sections.rowWithKey(RatingActionCell);
    const bool rated = order.orderId() && ORVFeedbackManager::feedbackForOrderId(*order.orderId()) >= 0;
    if (rated && existing) {
        sections.removeRowsWithKeys({RatingActionCell});
        return true;
    }
    if (!existing && orderMayBeRated(order)) {
        auto* cell = ORVOrderHistoryActionCell::cellWithTitle(text("feedback_give_feedback"),
                                                              ORVReceiptMenuItems::ratingImage());
        const auto section = sections.sectionWithKey(ActionSection);
        if (!cell || !section) {
            delete cell;
            return false;
        }
        // Unlike the other rows, this height is measured, floored to a whole number and never
        // below kRowHeight.
        const double height =
            std::max(kRowHeight, std::floor(ORVTableViewStyler::calculateHeightForCell(cell, true)));
        section->rows().addRow(ORVTableViewRow::rowWithKey(RatingActionCell, cell, height));
        return true;
    }
    return false;
}

// ---- the table ----

int ORVOrderReceiptController::infoSectionIndex() const {
    return static_cast<int>(m_tableView->sections().indexOfSectionWithKey(InfoSection));
}

// Sections out of range have zero rows. While folded, the info section reports 2 rows whatever it
// holds.
int ORVOrderReceiptController::tableViewNumberOfRowsInSection(kit::TableView&, int section) {
    if (!m_tableView || section < 0 || static_cast<quint64>(section) >= m_tableView->sections().count()) {
        return 0;
    }
    if (section == infoSectionIndex() && !m_isShowingDetails) {
        return 2;
    }
    return static_cast<int>(
        m_tableView->sections().sectionAtIndex(static_cast<quint64>(section))->rows().count());
}

// While folded, row 0 of the info section is the price row and any other index is the show-more
// row. Everywhere else, the index addresses the stored rows directly.
std::shared_ptr<ORVTableViewRow>
ORVOrderReceiptController::rowAtIndexPath(const kit::IndexPath& indexPath) const {
    if (!m_tableView) {
        return nullptr;
    }
    const auto& sections = m_tableView->sections();
    if (indexPath.section == infoSectionIndex() && !m_isShowingDetails) {
        return sections.rowWithKey(indexPath.row == 0 ? PriceCell : ShowMoreInfoCell);
    }
    return sections.rowAtIndexPath(indexPath);
}

kit::TableViewCell*
ORVOrderReceiptController::tableViewCellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto row = rowAtIndexPath(indexPath);
    return row ? row->cellInstance() : nullptr;
}

double ORVOrderReceiptController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                                   const kit::IndexPath& indexPath) {
    const auto row = rowAtIndexPath(indexPath);
    // A missing row gets height 0.
    return row ? row->height() : 0;
}

void ORVOrderReceiptController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                         const kit::IndexPath&) {
    // Removes the separator inset from every cell as it appears.
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVOrderReceiptController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                 const kit::IndexPath& indexPath) {
    // Deselected with animation before anything else, so the row never stays highlighted.
    tableView.deselectRow(indexPath, true);
    const auto row = rowAtIndexPath(indexPath);
    if (!row) {
        return;
    }
    const QString key = row->key();
    const auto delegate = m_delegate.lock();
    // The delegate handles email and rating, booking rows open a dialog here, and show-more folds
    // or unfolds; info and address rows do nothing.
    if (key == EmailDetailsCell) {
        if (delegate) {
            delegate->didSelectEmailRow();
        }
    } else if (key == RatingActionCell) {
        if (delegate) {
            delegate->didSelectRatingRow();
        }
    } else if (key == BookSameTripCell) {
        showBookSameTripModalViewController();
    } else if (key == BookHomeTripCell) {
        showBookReturnTripViewController();
    } else if (key == ShowMoreInfoCell) {
        moreInfoCellTouched();
    }
}

// Scrolling is only passed on to the delegate.
void ORVOrderReceiptController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (const auto delegate = m_delegate.lock()) {
        delegate->scrollViewDidScroll(scrollView);
    }
}

void ORVOrderReceiptController::moreInfoCellTouched() {
    if (!m_tableView) {
        return;
    }
    // The flag flips before the table is changed, so the table's next queries already see the new
    // row count.
    m_isShowingDetails = !m_isShowingDetails;
    if (const auto row = m_tableView->sections().rowWithKey(ShowMoreInfoCell)) {
        if (auto* cell = qobject_cast<ORVShowMoreInfoCell*>(row->cellInstance())) {
            cell->showDetails(m_isShowingDetails);
        }
    }
    const int section = infoSectionIndex();
    const auto info = m_tableView->sections().sectionWithKey(InfoSection);
    // With two rows or fewer there is nothing between price and show-more to move.
    if (!info || info->rows().count() <= 2) {
        return;
    }
    std::vector<kit::IndexPath> paths;
    // Rows 1 to count-2 are those hidden while folded. Example: 5 rows give paths 1, 2 and 3,
    // leaving price at 0 and show-more at 4.
    for (int row = 1; row <= static_cast<int>(info->rows().count()) - 2; ++row) {
        paths.push_back(kit::IndexPath::forRow(row, section));
    }
    if (m_isShowingDetails) {
        m_tableView->insertRows(paths, kit::TableRowAnimation::Bottom);
    } else {
        m_tableView->deleteRows(paths, kit::TableRowAnimation::Bottom);
    }
}

// ---- book again ----

void ORVOrderReceiptController::showBookSameTripModalViewController() {
    if (m_order) {
        showBookTripModalViewControllerWithType(ORVBookTripModalViewController::BookSameTrip,
                                                m_order->fromAddress(), m_order->toAddress(),
                                                m_order->viaAddress());
    }
}

// A return trip swaps pickup and destination; the via address stays.
void ORVOrderReceiptController::showBookReturnTripViewController() {
    if (m_order) {
        showBookTripModalViewControllerWithType(ORVBookTripModalViewController::BookReturnTrip,
                                                m_order->toAddress(), m_order->fromAddress(),
                                                m_order->viaAddress());
    }
}

// Addresses are converted to the dialog's type, and null stays null. The dialog gets a weak
// pointer back, so it does not keep this controller alive. It is shown only if the delegate still
// exists.
void ORVOrderReceiptController::showBookTripModalViewControllerWithType(
    int type, const std::shared_ptr<DbAddress>& fromAddress, const std::shared_ptr<DbAddress>& toAddress,
    const std::shared_ptr<DbAddress>& viaAddress) {
    const auto convert = [](const std::shared_ptr<DbAddress>& address) {
        return address ? DbAddress_OrvantaLibrary::toAddress(*address) : nullptr;
    };
    auto dialog = ORVBookTripModalViewController::newbookTripModalViewControllerWithDelegate(
        weak_from_this(), type, convert(fromAddress), convert(toAddress), convert(viaAddress));
    if (const auto delegate = m_delegate.lock()) {
        delegate->presentModalViewController(dialog);
    }
}

// Nothing is reported once the delegate is gone.
void ORVOrderReceiptController::didConfirmBookingWantedWithType(int type) {
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    // Any type other than BookSameTrip is reported as the home trip.
    if (type == ORVBookTripModalViewController::BookSameTrip) {
        delegate->didSelectBookSameTripRow();
    } else {
        delegate->didSelectBookHomeTripRow();
    }
}
