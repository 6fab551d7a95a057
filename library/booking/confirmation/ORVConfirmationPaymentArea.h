#pragma once

#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/IndexPath.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ORVColoredPaymentMethodCell;
class ORVConfirmationPaymentAreaDelegate;
class ORVOrderInformation;
class ORVPaymentType;
class ORVPaymentToken;
namespace kit {
class LoadedLayout;
struct Notification;
class TableViewCell;
class ViewController;
} // namespace kit

/// The payment area at the foot of the confirmation screen: the chosen method under its header
/// beside the price, and, once tapped, the list of the passenger's other methods growing upwards
/// over a cover, with a row to add one. It opens and closes that list, selects the draft's
/// method, starts the flows that add a card or a wallet account and opens the card-expiry sheet.
///
/// The screen owns it, lends it the views of its layout and presents what it opens; the area
/// tells the screen, through `ORVConfirmationPaymentAreaDelegate`, when the screen's own rows
/// must follow the method. The list is drawn bottom-up without turning any widget: model row 0
/// of its one section is the lowest row on screen (`modelIndexPath` / `displayIndexPath`).
class ORVConfirmationPaymentArea : public QObject {
    Q_OBJECT
public:
    static inline const QString SectionPayment = QStringLiteral("Payment");
    static inline const QString RowPaymentMethodHeader = QStringLiteral("PaymentMethodHeader");

    static constexpr double kPaymentMethodRowHeight = 55;
    static constexpr double kPaymentHeaderRowHeight = 33;
    static constexpr double kClosedHeight = kPaymentMethodRowHeight + kPaymentHeaderRowHeight;
    static constexpr double kAnimationSeconds = 0.3;
    static constexpr double kFadeSeconds = 0.1;
    static constexpr double kNavigationBarCoverHeight = 64;

    /// An area for `orderInformation` whose sheet and flows `presenter` presents; `delegate` is
    /// the same screen, answering them.
    ORVConfirmationPaymentArea(std::shared_ptr<ORVOrderInformation> orderInformation,
                               kit::ViewController& presenter,
                               std::weak_ptr<ORVConfirmationPaymentAreaDelegate> delegate);
    ~ORVConfirmationPaymentArea() override;

    /// Takes the area's views from the screen's layout: the list, its box and height, the cover
    /// and the price view, which slides out while the list is open.
    void bindViews(kit::LoadedLayout& layout);

    // ---- state ----

    bool isOpen() const { return m_isolated; }
    bool isTouchable() const { return m_touchable; }
    double priceContainerViewLeftMargin() const { return m_priceContainerViewLeftMargin; }
    bool shouldPresentAddPaymentMethodViewControllerWhenAppearing() const {
        return m_shouldPresentAddPaymentMethodViewControllerWhenAppearing;
    }
    std::shared_ptr<ORVPaymentType> paymentTypeToBeDeletedOrReplaced() const {
        return m_paymentTypeToBeDeletedOrReplaced;
    }
    ORVPaymentPaypalControllerAdapter* payPalController();

    /// The box at the foot of the screen that holds the list.
    kit::View* view() const { return m_view; }
    ORVTableView* tableView() const { return m_tableView; }
    kit::LayoutConstraint* heightConstraint() const { return m_heightConstraint; }
    kit::View* isolationBackgroundView() const { return m_isolationBackgroundView; }
    kit::Label* isolationViewCloseLabel() const { return m_isolationViewCloseLabel; }
    kit::View* isolationNavigationBarBackgroundView() const { return m_isolationNavigationBarBackgroundView; }
    ORVColoredPaymentHeaderCell* headerCell() const { return m_headerCell; }

    // ---- the closed area and the open list ----

    /// The chosen method under its header, 88 points high, the cover gone and the price in place.
    void setupBottomTableView();
    void setupIsolationBackgroundView();
    void openPaymentMethodSelectionAndFadeOutRestAnimated(bool animated);
    void removeIsolationAndClosePaymentMethodSelectionAnimated(bool animated);
    void didSelectPaymentMethodRowAtIndexPath(const kit::IndexPath& indexPath, bool animated);
    /// Puts the price view and the cover in their places over the screen's laid-out view.
    void layoutOverlays();

    // ---- the list as a table ----

    kit::IndexPath modelIndexPath(const kit::IndexPath& indexPath) const;
    kit::IndexPath displayIndexPath(const kit::IndexPath& indexPath) const;
    /// A tap on a displayed row of the list.
    void didSelectRowAtIndexPath(const kit::IndexPath& indexPath);
    /// While closed, the method row and its header light up together.
    void highlightRowChanged(const kit::IndexPath& indexPath, bool highlighted);

    // ---- selecting a method ----

    void setSelectedPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);
    void setSelectedPaymentTypeAndBottomTableView(const std::shared_ptr<ORVPaymentType>& paymentType);
    void
    setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(const std::shared_ptr<ORVPaymentType>& paymentType);
    void setSelectedPaymentTypeToPayInCar();
    bool isSelectedPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) const;
    std::optional<int> rowHoldingPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) const;
    QList<kit::TableViewCell*> paymentCellsFromTheTop() const;

    // ---- adding a method and the card-expiry sheet ----

    void presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType);
    void didPressPayPalLoginButton();
    void didCancelPayPalInfo();
    /// Opens the add flow the card-expiry sheet asked for, once the screen is in view again.
    void presentAddFlowRequestedBySheet();
    void presentCardExpireViewControllerForPaymentTypeWithId(qint64 paymentId);

    // ---- answers the screen hands over ----

    void didAddPaymentMethod(const kit::Notification& notification);
    void didTouchPaymentExpireButton(const kit::Notification& notification);
    void didRegisterNewPaymentMethod();
    void didSucceedRegisteringAccountForAnonymousUser(const ORVPaymentToken& paymentToken);
    void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType);
    void didTouchCancelButtonForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);

private:
    std::shared_ptr<ORVConfirmationPaymentAreaDelegate> delegate() const { return m_delegate.lock(); }
    void setHeight(double height, bool animated);
    void setTouchable(bool touchable);
    void setPriceContainerViewLeftMargin(double margin, bool animated, std::function<void()> completion = {});
    void isolateBottomTableViewAnimated(bool animated);
    void removeIsolationFromBottomTableViewAnimated(bool animated);
    void openPaymentMethodSelection();
    void closePaymentMethodSelectionAnimated(bool animated);
    void fadeOutNoticesAndFinishClosing();
    void finishClosingPaymentArea();
    void setPriceDetailsHidden(bool hidden);
    void flashHeaderCell();
    void closeOnCoverTap();
    double openHeight(int otherMethods) const;
    ORVColoredPaymentMethodCell* firstPaymentMethodCell() const;
    bool isInNavigationStack() const;

    std::shared_ptr<ORVOrderInformation> m_orderInformation;
    QPointer<kit::ViewController> m_presenter;
    std::weak_ptr<ORVConfirmationPaymentAreaDelegate> m_delegate;

    bool m_isolated = false;
    bool m_touchable = true;
    double m_priceContainerViewLeftMargin = 0;
    bool m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = false;
    std::shared_ptr<ORVPaymentType> m_paymentTypeToBeDeletedOrReplaced;
    QPointer<ORVPaymentPaypalControllerAdapter> m_payPalController;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_view;
    QPointer<kit::LayoutConstraint> m_heightConstraint;
    QPointer<QWidget> m_priceContainerView;
    QPointer<kit::View> m_isolationBackgroundView;
    QPointer<kit::ImageView> m_isolationViewCloseImage;
    QPointer<kit::Label> m_isolationViewCloseLabel;
    QPointer<kit::View> m_isolationNavigationBarBackgroundView;
    QPointer<ORVColoredPaymentHeaderCell> m_headerCell;
};
