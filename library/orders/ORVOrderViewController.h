#pragma once

#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVOrderReceiptControllerDelegate.h"
#include "orders/ORVOrderStatusView.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/modal/ORVTextAndActionButtonModalViewControllerDelegate.h"
#include "ui/table/ORVClickThroughTableView.h"

#include "kit/foundation/Error.h"
#include "kit/foundation/Scheduler.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class DbAddress;
class DbOrder;
class ORVNavigationViewController;
class ORVOrderReceiptController;

namespace kit {
class BarButtonItem;
class HTTPRequestOperation;
class View;
} // namespace kit

/// The screen that follows one stored order from its booking until it is finished: the status
/// title and description with the buttons that fit the status, the car on a map once a car with
/// a known position is assigned, and the receipt table under them. It re-reads the order every
/// 20 s; while the car map shows, every 120 s, and asks for the car's position every 5 s. Its
/// timers run only while it is shown. An order of another passenger than the one signed in now
/// is shown as stored: not re-read, not cancellable here and its car not asked for.
///
/// It closes the way it was opened: popping one screen, popping to the root behind a reveal, or
/// dismissing itself.
class ORVOrderViewController : public ORVBackgroundViewController,
                               public ORVOrderReceiptControllerDelegate,
                               public ORVTextAndActionButtonModalViewControllerDelegate,
                               public kit::AlertViewDelegate {
    Q_OBJECT
public:
    enum ClosingStyle : int { ClosingStylePop = 0, ClosingStylePopToRoot = 1, ClosingStyleDismiss = 2 };
    enum AlertTag : int { CancelOrderAlertTag = 99, RateAppAlertTag = 234 };
    /// The rate-the-app answers, by button index.
    enum RateAppAnswer : int { RateAppNow = 0, RateAppAlreadyGraded = 1, RateAppRemindMeLater = 2 };

    static constexpr double kOrderUpdateSeconds = 20;
    static constexpr double kOrderUpdateWithMapSeconds = 120;
    static constexpr double kMapUpdateSeconds = 5;
    static constexpr double kMapFadeSeconds = 0.4;
    static constexpr double kInsetSeconds = 0.3;
    static constexpr double kCloseRevealSeconds = 0.4;
    /// Points of the receipt table that show under the car map.
    static constexpr int kTableShownUnderMap = 216;
    /// Points of scrolling over which the more-information button fades.
    static constexpr double kMoreInformationFade = 40;

    ORVOrderViewController(const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp,
                           bool shouldShowBookingAnimation, int orderViewClosingStyle);
    ~ORVOrderViewController() override;

    /// The screen in a navigation stack of its own, to be presented.
    static std::shared_ptr<ORVNavigationViewController>
    orderViewControllerWrappedInNavigationControllerForOrder(const std::shared_ptr<DbOrder>& order,
                                                             bool shouldAskToRateApp,
                                                             bool shouldShowBookingAnimation,
                                                             int orderViewClosingStyle);

    std::shared_ptr<DbOrder> order() const { return m_order; }
    bool shouldAskToRateApp() const { return m_shouldAskToRateApp; }
    bool shouldShowBookingAnimation() const { return m_shouldShowBookingAnimation; }
    int orderViewClosingStyle() const { return m_orderViewClosingStyle; }

    // Outlets.
    ORVClickThroughTableView* tableView() const { return m_tableView; }
    ORVOrderMapView* orderMapView() const { return m_orderMapView; }
    ORVBookingAnimationView* animationView() const { return m_animationView; }
    ORVOrderStatusView* statusContainerView() const { return m_statusContainerView; }
    kit::Label* statusTitleLabel() const { return m_statusTitleLabel; }
    kit::Label* statusDescriptionLabel() const { return m_statusDescriptionLabel; }
    kit::Label* orderDebugLabel() const { return m_orderDebugLabel; }
    ORVActionButton* cancelButton() const { return m_cancelButton; }
    ORVActionButton* addToCalendarButton() const { return m_addToCalendarButton; }
    kit::View* gradientContainerView() const { return m_gradientContainerView; }
    ORVActionButton* scrollToTopButton() const { return m_scrollToTopButton; }
    std::shared_ptr<ORVOrderReceiptController> orderReceiptController() const {
        return m_orderReceiptController;
    }
    std::shared_ptr<kit::BarButtonItem> callCustomerServiceBarButtonItem() const {
        return m_callCustomerServiceBarButtonItem;
    }

    /// The running timers' intervals; none when stopped.
    std::optional<double> orderTimerInterval() const {
        return m_updateTimer ? std::optional(m_orderTimerSeconds) : std::nullopt;
    }
    std::optional<double> mapTimerInterval() const {
        return m_updateMapTimer ? std::optional(kMapUpdateSeconds) : std::nullopt;
    }
    /// Whether the car map is in the view.
    bool isMapInView() const;

    void localizeView() override;
    void closeButtonTouched(QObject* sender) override;

    /// Re-reads the order; a background re-read fails silently (but for 401 and 400). Only the
    /// passenger signed in now is asked about: an order of one who signed out since it was
    /// booked is shown as it was stored.
    void updateOrder(bool background);
    /// Whether the order is the current passenger's (the service tells its owner alone of it).
    /// Only then is it cancelled from here and its car asked for; a sign-in or sign-out while the
    /// screen lives refreshes it.
    bool isCurrentPassengersOrder() const;
    /// Whether the screen offers to cancel the order: the service allows it and it is the
    /// current passenger's.
    bool offersCancel() const;
    /// Refreshes everything from the stored order.
    void updateInterface(bool animated);
    /// Whether the screen treats the order as finished.
    bool orderIsCompleted() const;
    void showMapAnimated(bool animated);
    void hideMapAnimated(bool animated);
    void timerUpdateOrder();
    void timerUpdateMap();
    /// Deletes the order from the local store and closes the screen, once; a dialog over the
    /// screen is dismissed first. The deleted order is not asked for again.
    void removeOrder(const std::shared_ptr<DbOrder>& order);
    /// The table's top inset for the current status; shows the map when the car is known.
    int insetForCurrentOrderStatus();
    /// The one layout step: the table's insets and the car map switch. It runs after a refresh,
    /// a status change, the map shown or hidden and a resize, never from every layout pass.
    void relayout();
    void scrollToTopButtonTouched(QObject* sender);
    /// Whether the order's car can be shown: a handling company with a vehicle number and a
    /// position north and east of zero.
    bool isCarKnown() const;

    // The order actions; the buttons and rows that start them exist here.
    void cancelOrder(QObject* sender);
    void createEvent(QObject* sender);
    void feedbackTapped(QObject* sender);
    void showCustomerServiceDialog();

    // ORVOrderReceiptControllerDelegate
    void didSelectEmailRow() override;
    void didSelectRatingRow() override;
    void didSelectBookSameTripRow() override;
    void didSelectBookHomeTripRow() override;
    void presentModalViewController(const std::shared_ptr<kit::ViewController>& viewController) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    // ORVTextAndActionButtonModalViewControllerDelegate
    void didConfirmAction() override;
    void didCancelAction() override;
    // kit::AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;

    /// The cancellation itself, once the passenger has confirmed it.
    void cancelOrder();
    void askToRateApp();
    void handleRateApplicationAlertViewWithButtonIndex(int buttonIndex);
    /// Calls the one handling company of the order; nothing without exactly one that has a
    /// number with a digit.
    void callDeliveryCompany();
    void showFeedbackViewController();
    /// The booking screen prefilled with the trip; the screen closes unless it was pushed from
    /// the trip history (whose route back removes it).
    void goToBookTaxiViewControllerWithFromAddress(const std::shared_ptr<DbAddress>& from,
                                                   const std::shared_ptr<DbAddress>& to,
                                                   const std::shared_ptr<DbAddress>& via);
    // What waits for the next appearance, in this order.
    void checkIfUserSelectedToBookANewTrip();
    void checkIfUserUserShouldBeAskedToRateApp();
    void checkIfUserWantsToCallCustomerService();
    /// Opens the mail dialog: the receipt of a finished trip that allows one, else the booking details.
    void displaySendReceiptOrDetailsModalView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindOutlets();
    void setupStatusLabels();
    void setupFade();
    void placeViews();
    void layoutStatusArea();
    void setNeedsRelayout();
    void updateStatusViewWithOrder(const DbOrder& order);
    void setStatusViewToCompletedLayout();
    void showBookingAnimation();
    void hideBookingAnimation();
    void reportShowMap();
    void startOrderTimer(double seconds);
    void stopOrderTimer();
    void startMapTimer();
    void stopMapTimer();
    void detachMap();
    /// Someone signed in or out: the order may have become another passenger's, or theirs again.
    void passengerChanged();
    void handleUpdateFailure(kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error,
                             bool background);
    static bool showsDebugLabel();
    std::weak_ptr<kit::AlertViewDelegate> alertDelegate();

    std::shared_ptr<DbOrder> m_order;
    bool m_shouldAskToRateApp = false;
    bool m_shouldShowBookingAnimation = false;
    int m_orderViewClosingStyle = ClosingStylePop;

    std::shared_ptr<ORVOrderReceiptController> m_orderReceiptController;
    std::shared_ptr<kit::BarButtonItem> m_callCustomerServiceBarButtonItem;
    std::optional<kit::Scheduler::Handle> m_updateTimer;
    std::optional<kit::Scheduler::Handle> m_updateMapTimer;
    double m_orderTimerSeconds = kOrderUpdateSeconds;
    std::optional<kit::Scheduler::Handle> m_pendingRelayout;
    std::optional<QString> m_lastStatus;
    std::optional<bool> m_lastCanCancel;
    bool m_lastOrderMapHasSuperview = false;
    bool m_hasAnimatedContentInset = false;
    bool m_isShown = false;
    bool m_orderRemoved = false;
    bool m_mapFadingOut = false;
    bool m_userDidSelectBookSameTrip = false;
    bool m_userDidSelectBookReturnTrip = false;
    bool m_shouldCallCustomerService = false;

    QPointer<ORVClickThroughTableView> m_tableView;
    QPointer<ORVOrderMapView> m_orderMapView;
    QPointer<ORVBookingAnimationView> m_animationView;
    QPointer<ORVOrderStatusView> m_statusContainerView;
    QPointer<kit::Label> m_statusTitleLabel;
    QPointer<kit::Label> m_statusDescriptionLabel;
    QPointer<kit::Label> m_orderDebugLabel;
    QPointer<ORVActionButton> m_cancelButton;
    QPointer<ORVActionButton> m_addToCalendarButton;
    QPointer<kit::View> m_gradientView;
    QPointer<kit::View> m_gradientContainerView;
    QPointer<ORVActionButton> m_scrollToTopButton;
};
