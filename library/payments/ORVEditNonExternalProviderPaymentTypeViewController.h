/*
 * Declares the editor for a payment method the card processor does not hold. A factory wraps it in
 * a navigation controller, viewDidLoad binds the outlets below from its layout, and the switch and
 * the save button drive a single update through the user manager.
 */
#pragma once

#include "core/ORVPaymentType.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVNavigationViewController;

/// The editor of a payment method the card processor does not hold (pay in car, invoice, travel
/// account): the only change is making it the default, saved through the user manager.
class ORVEditNonExternalProviderPaymentTypeViewController : public ORVBackgroundViewController,
                                                            public ORVKeyedTableDataSourceAndDelegate {
    Q_OBJECT
public:
    // A null payment type leaves the screen with only its title and its dismiss item set up.
    explicit ORVEditNonExternalProviderPaymentTypeViewController(
        std::shared_ptr<ORVPaymentType> paymentType = nullptr);
    ~ORVEditNonExternalProviderPaymentTypeViewController() override;

    // Builds the controller as a shared object, which viewDidLoad relies on when it calls
    // shared_from_this.
    static std::shared_ptr<ORVNavigationViewController>
    editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
        const std::shared_ptr<ORVPaymentType>& paymentType);

    std::shared_ptr<ORVPaymentType> paymentType() const { return m_paymentType; }
    ORVTableView* tableView() const { return m_tableView; }
    ORVTextField* paymentTypeTextField() const { return m_paymentTypeTextField; }
    kit::Switch* defaultPaymentTypeSwitch() const { return m_defaultPaymentTypeSwitch; }
    ORVActionButton* saveButton() const { return m_saveButton; }

    // Enables save only while the switch is on; the sender is not used.
    void toggledDefaultPaymentTypeSwitch(QObject* sender = nullptr);
    void saveButtonTapped(QObject* sender = nullptr);

    // Both return the smallest positive double, so the one section shows no visible header or
    // footer.
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    void setNewDefaultPaymentMethod();

    std::shared_ptr<ORVPaymentType> m_paymentType;
    // Each of these is filled by outlet binding in viewDidLoad and stays null when no layout
    // loaded.
    QPointer<ORVTableView> m_tableView;
    QPointer<kit::TableViewCell> m_defaultPaymentTypeCell;
    QPointer<kit::TableViewCell> m_paymentTypeNameCell;
    QPointer<kit::TableViewCell> m_saveButtonCell;
    QPointer<ORVTextField> m_paymentTypeTextField;
    QPointer<kit::Switch> m_defaultPaymentTypeSwitch;
    QPointer<kit::Label> m_defaultPaymentTypeLabel;
    QPointer<ORVActionButton> m_saveButton;
};
