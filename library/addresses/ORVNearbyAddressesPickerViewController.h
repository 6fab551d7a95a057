#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <memory>

class ORVAddressPickerDelegate;
class ORVNearbyAddressesDataSource;

namespace kit {
struct Notification;
}

/// Lists the street addresses close to a coordinate, normally the passenger's last known
/// position; a pick goes to the delegate, a street with numbers first through its number list.
/// A search runs at each appearance until one has succeeded. Opened before any position is
/// known (the coordinate (0, 0)), it shows its placeholder rows and searches at the first
/// position the location manager reports, never near (0, 0); when none has come after
/// `kPositionWait` seconds, the list empties and the no-position alert says so.
class ORVNearbyAddressesPickerViewController : public ORVBaseViewController, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 60;
    /// How long the list waits for a first position before it gives up showing placeholders.
    static constexpr double kPositionWait = 10;

    ORVNearbyAddressesPickerViewController(std::weak_ptr<ORVAddressPickerDelegate> delegate,
                                           const QGeoCoordinate& coordinate, unsigned addressType);
    ~ORVNearbyAddressesPickerViewController() override;

    std::shared_ptr<ORVAddressPickerDelegate> delegate() const { return m_delegate.lock(); }
    QGeoCoordinate coordinate() const { return m_coordinate; }
    unsigned addressType() const { return m_addressType; }
    kit::TableView* tableView() const { return m_tableView; }
    std::shared_ptr<ORVNearbyAddressesDataSource> dataSource() const { return m_dataSource; }

    void localizeView() override;

    std::optional<kit::IndexPath> tableViewWillSelectRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void search();
    void waitForPosition();
    void positionArrived(const kit::Notification& notification);
    void positionWaitEnded();
    void reloadTable();

    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    QGeoCoordinate m_coordinate;
    unsigned m_addressType = 0;
    std::shared_ptr<ORVNearbyAddressesDataSource> m_dataSource;
    QPointer<kit::TableView> m_tableView;
    bool m_waitingForPosition = false;
    kit::Scheduler::Handle m_positionWait = 0;
};
