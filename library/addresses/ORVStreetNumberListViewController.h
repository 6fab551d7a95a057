#pragma once

#include "addresses/ORVStreetNumberManualViewDelegate.h"
#include "kit/ui/table/TableView.h"
#include "ui/base/ORVBaseViewController.h"

#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class ORVAddress;
class ORVAddressPickerDelegate;
class ORVRetryRequestHandler;
class ORVStreetNumberManualViewController;
class ORVStreetNumbersDataSource;

/// Every number the booking service knows for a street, the one closest to the passenger
/// marked, and a panel at the bottom to type a number by hand. The pick writes the number and
/// letter into the address and goes straight to the delegate; the list stays on the stack.
class ORVStreetNumberListViewController : public ORVBaseViewController,
                                          public kit::TableViewDelegate,
                                          public ORVStreetNumberManualViewDelegate {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kPanelSlideDuration = 0.15;

    ORVStreetNumberListViewController(std::weak_ptr<ORVAddressPickerDelegate> delegate,
                                      std::shared_ptr<ORVAddress> address, unsigned addressType);
    ~ORVStreetNumberListViewController() override;

    std::shared_ptr<ORVAddressPickerDelegate> delegate() const { return m_delegate.lock(); }
    std::shared_ptr<ORVAddress> address() const { return m_address; }
    unsigned addressType() const { return m_addressType; }
    bool scrollToClosestAddress() const { return m_scrollToClosestAddress; }
    void setScrollToClosestAddress(bool scroll) { m_scrollToClosestAddress = scroll; }
    std::shared_ptr<ORVStreetNumbersDataSource> dataSource() const { return m_dataSource; }
    kit::TableView* tableView() const { return m_tableView; }
    std::shared_ptr<ORVStreetNumberManualViewController> manualNumberViewController() const {
        return m_manualNumberViewController;
    }
    std::shared_ptr<ORVRetryRequestHandler> retryRequestHandler() const { return m_retryRequestHandler; }

    /// Fetches the numbers unless they are here already.
    void updateIfNeeded();
    void showManualNumberView();

    void localizeView() override;

    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> tableViewWillSelectRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) override;

    /// Writes the typed number and letter into the address and hands it on; a text that is no
    /// street number (`ORVStreetNumberManualViewController::isStreetNumber`) is ignored.
    void pickManualStreetNumber(const QString& text) override;
    QRect globalViewFrame() override;
    QWidget* delegateView() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportPick(const QString& action, const QString& method);
    void layoutTable();
    /// Brings the number closest to the passenger to the middle of the list, when the list is to
    /// show it and has it.
    void scrollToClosestAddressIfWanted();

    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    std::shared_ptr<ORVAddress> m_address;
    unsigned m_addressType = 0;
    bool m_scrollToClosestAddress = false;
    std::shared_ptr<ORVStreetNumbersDataSource> m_dataSource;
    std::shared_ptr<ORVStreetNumberManualViewController> m_manualNumberViewController;
    std::shared_ptr<ORVRetryRequestHandler> m_retryRequestHandler;
    QPointer<kit::TableView> m_tableView;
    int m_panelRoom = 0;
    /// The list size the panel was placed for.
    QSize m_panelPlacedFor;
    int m_panelHeight = 0;
};
