#pragma once

#include "orders/ORVBookingHistoryCell.h"
#include "orders/ORVRefreshTableHeaderDelegate.h"
#include "orders/ORVRefreshTableHeaderView.h"
#include "ui/base/ORVViewControllerWithBurgerMenu.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"

#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class DbOrder;
class ORVRetryRequestHandler;

/// The passenger's trips, pushed from the side menu: the stored orders of the current passenger
/// in an active section (soonest pickup first) and a finished one (newest first), refreshed from
/// the booking service at every appearance and when the list is pulled down. A row opens the
/// order screen. Without trips an empty state offers to book one and, to an anonymous
/// passenger, to sign in.
class ORVBookingHistoryViewController : public ORVViewControllerWithBurgerMenu,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate,
                                        public ORVRefreshTableHeaderDelegate {
    Q_OBJECT
public:
    static constexpr double kSectionHeaderHeight = 42;
    /// The user-defaults key of the last successful refresh.
    static inline const QString OrderHistoryUpdatedDateKey = QStringLiteral("OrderHistoryUpdatedDate");

    ORVBookingHistoryViewController();
    ~ORVBookingHistoryViewController() override;

    static std::shared_ptr<ORVBookingHistoryViewController> viewController();

    void localizeView() override;

    /// Starts a refresh of the list from the booking service.
    void reloadTableViewDataSource();
    /// Ends a refresh: on success the date is kept and the list read again.
    void doneLoadingTableViewData(bool success);
    /// Back to the booking screen.
    void goToBookingView();
    void bookATripButtonTouched();
    /// Opens sign-in (not registration) over the screen.
    void signInButtonTouched();

    bool isReloading() const { return m_isReloading; }
    /// The order a row shows, or null.
    std::shared_ptr<DbOrder> orderAtIndexPath(const kit::IndexPath& indexPath) const;
    /// Whether the section holds finished trips.
    bool isCompletedSection(int section) const;

    kit::TableView* tableView() const { return m_tableView; }
    ORVRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    kit::View* noOrdersContainerView() const { return m_noOrdersContainerView; }
    kit::ImageView* noOrdersImageView() const { return m_noOrdersImageView; }
    kit::Label* noOrdersTitleLabel() const { return m_noOrdersTitleLabel; }
    kit::Label* noOrdersDescriptionLabel() const { return m_noOrdersDescriptionLabel; }
    ORVActionButton* noOrdersBookTripButton() const { return m_noOrdersBookTripButton; }
    kit::Button* noOrdersAlreadyGotAnAccountButton() const { return m_noOrdersAlreadyGotAnAccountButton; }
    kit::ProgressHUD* noOrdersProgressHud() const { return m_noOrdersProgressHud; }
    std::shared_ptr<ORVRetryRequestHandler> retryRequestHandler() const { return m_retryRequestHandler; }

    // kit::TableViewDataSource
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

    // kit::TableViewDelegate
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    // ORVRefreshTableHeaderDelegate
    void refreshTableHeaderDidTriggerRefresh(ORVRefreshTableHeaderView& header) override;
    bool refreshTableHeaderDataSourceIsLoading(ORVRefreshTableHeaderView& header) override;
    std::optional<QDateTime>
    refreshTableHeaderDataSourceLastUpdated(ORVRefreshTableHeaderView& header) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        bool completed = false;
        QList<std::shared_ptr<DbOrder>> orders;
    };

    bool buildViews();
    void layoutViews();
    /// Reads the current passenger's orders from the store into the two sections.
    void setupOrdersFRC();
    void updateEmptyState();
    void applicationDidBecomeActive();
    /// The height `order`'s row needs, measured on a prototype showing it.
    int measureRowHeight(kit::TableView& tableView, const DbOrder& order);
    /// Forgets the measured row heights.
    void forgetRowHeights();
    /// Runs a refresh that waited for the passenger's account, once there is one.
    void accountMayBeKnown();

    std::vector<Section> m_sections;
    QPointer<kit::TableView> m_tableView;
    QPointer<ORVRefreshTableHeaderView> m_refreshHeaderView;
    QPointer<kit::View> m_noOrdersContainerView;
    QPointer<kit::ImageView> m_noOrdersImageView;
    QPointer<kit::Label> m_noOrdersTitleLabel;
    QPointer<kit::Label> m_noOrdersDescriptionLabel;
    QPointer<ORVActionButton> m_noOrdersBookTripButton;
    QPointer<kit::Button> m_noOrdersAlreadyGotAnAccountButton;
    QPointer<kit::ProgressHUD> m_noOrdersProgressHud;
    std::shared_ptr<ORVRetryRequestHandler> m_retryRequestHandler;
    std::unique_ptr<QObject> m_observer;
    bool m_isReloading = false;
    /// A refresh was asked for before the passenger had an account.
    bool m_refreshWaitsForAccount = false;
    /// The measured row height of each kind of row content (0: not measured yet), for rows as
    /// wide as `m_rowHeightsWidth`.
    std::array<int, ORVBookingHistoryCell::kContentKinds> m_rowHeights{};
    int m_rowHeightsWidth = -1;
    QString m_lastKnownLocale;
};
