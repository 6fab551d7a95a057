#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "kit/ui/table/TableView.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <memory>

class ORVAddressPickerDelegate;

/// Lists the street addresses close to a coordinate, normally the passenger's last known
/// position; a pick goes to the delegate.
class ORVNearbyAddressesPickerViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    ORVNearbyAddressesPickerViewController(std::weak_ptr<ORVAddressPickerDelegate> delegate,
                                           const QGeoCoordinate& coordinate, unsigned addressType);
    ~ORVNearbyAddressesPickerViewController() override;

    std::shared_ptr<ORVAddressPickerDelegate> delegate() const { return m_delegate.lock(); }
    QGeoCoordinate coordinate() const { return m_coordinate; }
    unsigned addressType() const { return m_addressType; }
    kit::TableView* tableView() const { return m_tableView; }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    QGeoCoordinate m_coordinate;
    unsigned m_addressType = 0;
    QPointer<kit::TableView> m_tableView;
};
