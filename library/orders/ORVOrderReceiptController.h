#pragma once

#include "orders/ORVBookTripModalViewControllerDelegate.h"
#include "orders/ORVOrderReceiptControllerDelegate.h"
#include "ui/table/ORVKeyedTableDataSource.h"

#include <QPointer>
#include <QString>
#include <memory>

class DbAddress;
class DbOrder;
class ORVTableView;
class ORVTableViewRow;

namespace kit {
class TableViewCell;
}

/// The order screen's receipt: the trip's addresses, the price and payment method, details that
/// fold away behind a show-more row, and the actions (rate, book again, book the return trip,
/// mail). Built once from the stored order, brought up to date in place at every refresh, and
/// the table's data source and delegate.
class ORVOrderReceiptController : public ORVKeyedTableDataSource,
                                  public kit::TableViewDelegate,
                                  public ORVBookTripModalViewControllerDelegate,
                                  public std::enable_shared_from_this<ORVOrderReceiptController> {
public:
    static inline const QString AddressSection = QStringLiteral("addressSection");
    static inline const QString InfoSection = QStringLiteral("infoSection");
    static inline const QString ActionSection = QStringLiteral("actionSection");
    static inline const QString TravelFromCell = QStringLiteral("travelFromCell");
    static inline const QString TravelToCell = QStringLiteral("travelToCell");
    static inline const QString TravelViaCell = QStringLiteral("travelViaCell");
    static inline const QString PriceCell = QStringLiteral("priceAndPaymentMethodCell");
    static inline const QString OrderExtrasCell = QStringLiteral("orderExtras");
    static inline const QString PassengersOptionCell = QStringLiteral("passengersOption");
    static inline const QString FlightNumberCell = QStringLiteral("flightNumberCell");
    static inline const QString DriverMessageCell = QStringLiteral("driverMessageCell");
    static inline const QString CarInfoCell = QStringLiteral("carInfoCell");
    static inline const QString ShowMoreInfoCell = QStringLiteral("showMoreInfoCellKey");
    static inline const QString RatingActionCell = QStringLiteral("ratingActionCell");
    static inline const QString BookSameTripCell = QStringLiteral("bookSameTripCellKey");
    static inline const QString BookHomeTripCell = QStringLiteral("bookHomeTripCellKey");
    static inline const QString EmailDetailsCell = QStringLiteral("emailDetailsCell");
    static constexpr double kRowHeight = 54;
    static constexpr qint64 kSecondsPerDay = 86400;

    static std::shared_ptr<ORVOrderReceiptController>
    orderReceiptControllerWithDelegate(const std::weak_ptr<ORVOrderReceiptControllerDelegate>& delegate,
                                       ORVTableView* tableView, const std::shared_ptr<DbOrder>& order);
    ORVOrderReceiptController(const std::weak_ptr<ORVOrderReceiptControllerDelegate>& delegate,
                              ORVTableView* tableView, const std::shared_ptr<DbOrder>& order);
    ~ORVOrderReceiptController() override;

    /// Brings every row up to date with `order` (the order screen calls it at each refresh).
    void updateReceiptWithOrder(const std::shared_ptr<DbOrder>& order);

    bool isShowingDetails() const { return m_isShowingDetails; }
    ORVTableView* tableView() const { return m_tableView; }
    std::shared_ptr<ORVTableViewRow> rowAtIndexPath(const kit::IndexPath& indexPath) const;
    void moreInfoCellTouched();
    void showBookSameTripModalViewController();
    void showBookReturnTripViewController();

    /// Whether the order may be rated now: not rated yet, "completed" or "withCustomer", and
    /// picked up at most the configured number of days ago.
    static bool orderMayBeRated(const DbOrder& order);

    // kit::TableViewDataSource
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    // kit::TableViewDelegate
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    // ORVBookTripModalViewControllerDelegate
    void didConfirmBookingWantedWithType(int type) override;

    /// Installs this controller as the table's data source and delegate and builds the rows;
    /// the factory calls it once the controller is shared.
    void setup();

private:
    void setupCellsForOrder(const DbOrder& order);
    void setupTableFooter();
    void updateAddressesForOrder(const DbOrder& order);
    void updatePriceForOrder(const DbOrder& order);
    void updateEmailButtonForOrder(const DbOrder& order);
    bool updateCarInfoForOrder(const DbOrder& order);
    bool updateOrderExtrasForOrder(const DbOrder& order);
    bool updatePassengersOptionForOrder(const DbOrder& order);
    bool updateFlightNumberForOrder(const DbOrder& order);
    bool updateDriverMessageForOrder(const DbOrder& order);
    bool updateFeedbackForOrder(const DbOrder& order);
    bool updateInfoRowWithKey(const QString& key, const char* titleKey, const QString& detail);
    void addCellAndCalculateHeight(kit::TableViewCell* cell, const QString& key, const QString& sectionKey);
    void showBookTripModalViewControllerWithType(int type, const std::shared_ptr<DbAddress>& fromAddress,
                                                 const std::shared_ptr<DbAddress>& toAddress,
                                                 const std::shared_ptr<DbAddress>& viaAddress);
    QString emailRowTitle(const DbOrder& order) const;
    int infoSectionIndex() const;

    std::weak_ptr<ORVOrderReceiptControllerDelegate> m_delegate;
    QPointer<ORVTableView> m_tableView;
    std::shared_ptr<DbOrder> m_order;
    bool m_isShowingDetails = false;
};
