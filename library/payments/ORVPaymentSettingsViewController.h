#pragma once

#include "payments/ORVCardExpireViewControllerDelegate.h"
#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>
#include <optional>

class ORVPaymentType;
class ORVTableViewSection;

/// Every payment method of the current passenger, the default one labelled, expiring and
/// failed cards with their warning buttons. A row opens the method's editor, the footer's
/// button adds a card (only while card payments are enabled), and a warning button opens the
/// card-expiry sheet, whose add request opens the add-card screen once the sheet has gone. The
/// list is rebuilt from the current user every time the screen appears.
class ORVPaymentSettingsViewController : public ORVBackgroundViewControllerWithElasticHeader,
                                         public ORVKeyedTableDataSource,
                                         public ORVCardExpireViewControllerDelegate,
                                         public kit::AlertViewDelegate {
    Q_OBJECT
public:
    ORVPaymentSettingsViewController();
    ~ORVPaymentSettingsViewController() override;

    static std::shared_ptr<ORVPaymentSettingsViewController> viewController() {
        return ORVBackgroundViewControllerWithElasticHeader::viewController<
            ORVPaymentSettingsViewController>();
    }

    ORVTableView* tableView() const { return m_tableView; }
    kit::View* tableFooterView() const { return m_tableFooterView; }
    kit::Button* addCardOrPayPalButton() const { return m_addCardOrPayPalButton; }
    bool shouldPresentAddPaymentMethodViewControllerWhenAppearing() const {
        return m_shouldPresentAddPaymentMethodViewControllerWhenAppearing;
    }
    std::shared_ptr<ORVPaymentType> paymentTypeToBeReplacedOrDeleted() const {
        return m_paymentTypeToBeReplacedOrDeleted;
    }

    void localizeView() override;

    void addCardOrPayPalButtonTouched(QObject* sender);
    void presentAddCardOrPayPalViewController();
    void presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType);
    /// `sender` is a cell's warning or error button; its tag is the method id.
    void didTouchPaymentWarningButton(QObject* sender);
    void resetTableViewAndReloadWithUserPaymentSection();

    // sheet
    bool respondsToCardExpireMethod(Method method) const override;
    void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) override;

    // alert
    void alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    // table
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void setupTableView();
    void setupUserPaymentSection();
    /// Adds the listed methods of `paymentTypes`; true when one of them could not be listed.
    bool addRowsWithData(const QList<std::shared_ptr<ORVPaymentType>>& paymentTypes, qint64 defaultId,
                         ORVTableViewSection& section);
    static bool hasValidaPaymentType(const ORVPaymentType& paymentType);
    void showInvalidPaymentTypesAlert();
    void wireWarningButton(kit::Button* button);

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_tableFooterView;
    QPointer<kit::Button> m_addCardOrPayPalButton;
    bool m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = false;
    std::shared_ptr<ORVPaymentType> m_paymentTypeToBeReplacedOrDeleted;
};
