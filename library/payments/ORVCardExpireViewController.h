#pragma once

#include "payments/ORVCardExpireViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"

#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class ORVPaymentType;

/// The dialog that explains a payment method's notice (a card about to expire, or a method in
/// error) and lets the passenger add a card in its place, pick another of their methods or
/// close it with the cancel button, which a caller may label as paying in the car. Every
/// action closes the dialog once; the owner hears of it while the dialog slides away.
class ORVCardExpireViewController : public ORVModalViewController,
                                    public ORVKeyedTableDataSource,
                                    public kit::TableViewDelegate {
    Q_OBJECT
public:
    using PaymentTypes = QList<std::shared_ptr<ORVPaymentType>>;
    static constexpr double kRowHeight = 55;

    /// A dialog offering the passenger's other methods from `availablePaymentTypes`, without a
    /// cancel description. `presenter` is not used; the caller presents the dialog, animated.
    static std::shared_ptr<ORVCardExpireViewController>
    newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
        kit::ViewController* presenter, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
        const std::shared_ptr<ORVPaymentType>& selectedPaymentType, const PaymentTypes& availablePaymentTypes,
        const QString& cancelButtonText);
    /// A dialog without a list of methods, with `cancelDescriptionText` (or none) above the
    /// cancel button.
    static std::shared_ptr<ORVCardExpireViewController>
    newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
        kit::ViewController* presenter, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
        const std::shared_ptr<ORVPaymentType>& selectedPaymentType, const QString& cancelDescriptionText,
        const QString& cancelButtonText);

    /// The first form when `availablePaymentTypes` is given, else a dialog offering no list
    /// (with other methods asked for, so only the cancel button switches).
    static std::shared_ptr<ORVCardExpireViewController>
    newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
        kit::ViewController* presenter, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
        const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
        const std::optional<PaymentTypes>& availablePaymentTypes, const QString& cancelButtonText);

    ORVCardExpireViewController(const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
                                const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
                                const PaymentTypes& availablePaymentTypes, bool shouldShowOtherPaymentTypes,
                                const QString& cancelDescriptionText, const QString& cancelButtonText);

    /// The methods of `paymentTypes` that are not `selected` and not in error, in order; sets
    /// `containsPayInCar` when any method of the list pays in the car.
    static PaymentTypes paymentTypeArrayWithRemovedSelectedPaymentType(const PaymentTypes& paymentTypes,
                                                                       const ORVPaymentType* selected,
                                                                       bool& containsPayInCar);
    /// Nothing to offer but paying in the car: no other method, or only the pay-in-car one.
    bool userOnlyHasPayInCar() const;
    /// Other methods are listed: asked for, and more than paying in the car.
    bool offersOtherPaymentTypes() const;
    /// Visible rows of the list: 2.5 on a phone lower than 568 points, else 3.5.
    static double numberOfVisibleRows();

    void removeViewController();
    void localizeView() override;
    void setup();

    void didTouchAddPaymentTypeButton(QObject* sender);
    void didTouchPayInCarButton(QObject* sender);
    void didTapOutsideView();
    /// The cancel button's and the outside tap's actions, without a sender.
    void didTouchCancelButton() { didTouchPayInCarButton(nullptr); }
    void didTapOutside() { didTapOutsideView(); }

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

    std::shared_ptr<ORVPaymentType> selectedPaymentType() const { return m_selectedPaymentType; }
    const PaymentTypes& availablePaymentTypes() const { return m_availablePaymentTypes; }
    bool availablePaymentTypeArrayContainsPayInCar() const {
        return m_availablePaymentTypeArrayContainsPayInCar;
    }
    bool shouldShowOtherPaymentTypes() const { return m_shouldShowOtherPaymentTypes; }
    QString cancelDescriptionText() const { return m_cancelDescriptionText; }
    QString cancelButtonText() const { return m_cancelButtonText; }
    std::shared_ptr<ORVCardExpireViewControllerDelegate> cardExpireViewControllerDelegate() const {
        return m_delegate.lock();
    }

    kit::View* backgroundView() const { return m_backgroundView; }
    kit::View* containerView() const { return m_containerView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::View* titleView() const { return m_titleView; }
    kit::ImageView* paymentTypeImageView() const { return m_paymentTypeImageView; }
    kit::Label* paymentTypeTitleLabel() const { return m_paymentTypeTitleLabel; }
    kit::Label* paymentTypeDetailLabel() const { return m_paymentTypeDetailLabel; }
    kit::Button* addNewPaymentTypeButton() const { return m_addNewPaymentTypeButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }
    kit::Label* selectOtherPaymentTypeDescriptionLabel() const {
        return m_selectOtherPaymentTypeDescriptionLabel;
    }
    kit::Label* cancelDescriptionLabel() const { return m_cancelDescriptionLabel; }
    ORVTableView* paymentTypeTableView() const { return m_paymentTypeTableView; }
    kit::LayoutConstraint* paymentMethodTableViewHeightConstraint() const {
        return m_paymentMethodTableViewHeightConstraint;
    }
    kit::LayoutConstraint* spaceBetweenCancelLabelAndButtonConstraint() const {
        return m_spaceBetweenCancelLabelAndButtonConstraint;
    }
    kit::LayoutConstraint* spaceAboveCancelLabelConstraint() const {
        return m_spaceAboveCancelLabelConstraint;
    }
    kit::View* userOnlyHasPayInCardContainerView() const { return m_userOnlyHasPayInCardContainerView; }
    kit::View* userHasMultiplePaymentTypesView() const { return m_userHasMultiplePaymentTypesView; }

protected:
    void viewDidLoad() override;

private:
    /// Starts the slide-down once; false when an action already closed the dialog.
    bool beginClosing();
    QString analyticsScreenName() const;
    void sendEvent(const QString& action, const QString& label) const;

    std::weak_ptr<ORVCardExpireViewControllerDelegate> m_delegate;
    std::shared_ptr<ORVPaymentType> m_selectedPaymentType;
    PaymentTypes m_availablePaymentTypes;
    QString m_cancelDescriptionText;
    QString m_cancelButtonText;
    bool m_availablePaymentTypeArrayContainsPayInCar = false;
    bool m_shouldShowOtherPaymentTypes = false;
    bool m_closing = false;

    QPointer<kit::View> m_backgroundView;
    QPointer<kit::View> m_containerView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::View> m_titleView;
    QPointer<kit::ImageView> m_paymentTypeImageView;
    QPointer<kit::Label> m_paymentTypeTitleLabel;
    QPointer<kit::Label> m_paymentTypeDetailLabel;
    QPointer<kit::Button> m_addNewPaymentTypeButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::Label> m_selectOtherPaymentTypeDescriptionLabel;
    QPointer<kit::Label> m_cancelDescriptionLabel;
    QPointer<ORVTableView> m_paymentTypeTableView;
    QPointer<kit::LayoutConstraint> m_paymentMethodTableViewHeightConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenCancelLabelAndButtonConstraint;
    QPointer<kit::LayoutConstraint> m_spaceAboveCancelLabelConstraint;
    QPointer<kit::View> m_userOnlyHasPayInCardContainerView;
    QPointer<kit::View> m_userHasMultiplePaymentTypesView;
};
