/*
 * The order screen shows an order's status above a receipt table and, while the car's position is
 * known, a map of the car behind that table. It polls the order service on a timer (a shorter
 * interval while the map shows) and the car position on a second timer, and each answer redraws
 * the screen through updateInterface. The receipt controller is built in viewDidLoad with this
 * screen as its delegate, and relayout, coalesced through setNeedsRelayout, sets the table's top
 * inset so the receipt starts under the status area or under the map. Actions come from buttons,
 * alert answers and receipt callbacks; booking again and calling the company are stored as flags
 * and carried out at the next viewDidAppear.
 */
#include "orders/ORVOrderViewController.h"

#include "addresses/DbAddress_OrvantaLibrary.h"
#include "artwork/icons/ORVCallCustomerServiceIcon.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVOutsideLinks.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVEventEditViewController.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVOrderReceiptController.h"
#include "orders/ORVOrderStatusView.h"
#include "orders/ORVPointAnnotation.h"
#include "orders/ORVRequestMailModalViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/modal/ORVTextAndActionButtonModalViewController.h"
#include "ui/table/ORVClickThroughTableView.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QEvent>
#include <QGeoCoordinate>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

namespace Status = DbOrder_OrvantaLibrary::Status;

// kDeviceIdKey is the user-defaults key whose value goes into the show-car analytics event;
// kStoreLinkKey is the localized-string key that gives the store address opened by the rate
// question.
const QString kDeviceIdKey = QStringLiteral("OV-DEVICEID");
const QString kStoreLinkKey = QStringLiteral("iTunesLink");
// Pixels by which the fade container reaches down over the top of the table strip left visible
// under the map.
constexpr int kFadeOverTable = 8;
// Horizontal padding on each side of the more-information button's title, and the gap between the
// button and the part of the fade that covers the table.
constexpr int kMoreInformationInset = 16;
constexpr int kMoreInformationGap = 4;

using ORVTexts::text;

// Gives the y of a widget's bottom edge in its parent's coordinates, or 0 for a missing outlet, so
// an inset built on a deleted button still yields its margin alone (0 + 16 = 16).
int bottomOf(const QWidget* view) {
    return view ? view->geometry().y() + view->geometry().height() : 0;
}

/// The fade over the receipt's top while the map shows: clear at the top, white from 70 % down.
class GradientFade : public QWidget {
public:
    // Touches pass through the fade to the table and button beneath it.
    explicit GradientFade(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The gradient runs down the centre line from the top to 70 % of the height, and the area
    // below its end stays white; in a 100-pixel fade the alpha rises over the first 70 pixels and
    // the last 30 are solid white.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(QPointF(width() * 0.5, 0), QPointF(width() * 0.5, height() * 0.7));
        gradient.setColorAt(0, QColor(255, 255, 255, 0));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

// Stores the arguments only; views, timers and the receipt are made in viewDidLoad. The closing
// style picks how closeButtonTouched leaves the screen.
ORVOrderViewController::ORVOrderViewController(const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp,
                                               bool shouldShowBookingAnimation, int orderViewClosingStyle)
    : m_order(order), m_shouldAskToRateApp(shouldAskToRateApp),
      m_shouldShowBookingAnimation(shouldShowBookingAnimation),
      m_orderViewClosingStyle(orderViewClosingStyle) {}

// Both timers are cancelled so the scheduler cannot call into a destroyed screen.
ORVOrderViewController::~ORVOrderViewController() {
    stopOrderTimer();
    stopMapTimer();
    // A hidden map is out of the view and therefore ours to delete.
    if (m_orderMapView && !m_orderMapView->parent()) {
        // A detached map has no parent widget, so nothing else would delete it.
        delete m_orderMapView.data();
    }
}

// Builds the screen and wraps it in a navigation controller in one step.
std::shared_ptr<ORVNavigationViewController>
ORVOrderViewController::orderViewControllerWrappedInNavigationControllerForOrder(
    const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp, bool shouldShowBookingAnimation,
    int orderViewClosingStyle) {
    return kit::makeShared<ORVNavigationViewController>(kit::makeShared<ORVOrderViewController>(
        order, shouldAskToRateApp, shouldShowBookingAnimation, orderViewClosingStyle));
}

// ---- building ----

void ORVOrderViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    // Outlets must be bound before any step below, since every later step reads them and skips the
    // ones that are null.
    setScreenName(QStringLiteral("Din resa"));
    bindOutlets();
    // Gives relayout's cancel comparison a known starting value.
    m_lastCanCancel = false;
    // Runs before the receipt exists, so localizeView's own refresh is skipped here and the first
    // fill is the one at the end.
    localizeView();

    if (m_tableView) {
        // An aliasing pointer: it shares ownership with the screen's own shared pointer while
        // pointing at its delegate base, so the screen must already be owned by a shared pointer
        // when the view loads.
        std::shared_ptr<ORVOrderReceiptControllerDelegate> delegate(shared_from_this(), this);
        m_orderReceiptController =
            ORVOrderReceiptController::orderReceiptControllerWithDelegate(delegate, m_tableView, m_order);
    }
    if (m_order && DbOrder_OrvantaLibrary::isBookNowTrip(*m_order) && m_order->status() != Status::underway) {
        // A book-now trip that is not underway gets no calendar button; the QPointer goes null and
        // every later use skips it.
        delete m_addToCalendarButton.data();
    }
    if (m_tableView) {
        m_tableView->setBackgroundColor(Qt::transparent);
    }
    if (m_orderViewClosingStyle == ClosingStylePopToRoot || m_orderViewClosingStyle == ClosingStyleDismiss) {
        setLeftNavigationItemToDownArrow();
    }
    // The phone item is built once and only placed on the bar by updateStatusViewWithOrder, when a
    // single company with a phone number handles the order.
    const QImage phone = ORVCallCustomerServiceIcon::image();
    m_callCustomerServiceBarButtonItem = std::make_shared<kit::BarButtonItem>(
        phone, kit::BarButtonItem::Style::Plain, this, [this] { showCustomerServiceDialog(); });
    setupFade();
    placeViews();
    setupStatusLabels();
    if (m_cancelButton) {
        connect(m_cancelButton, &kit::Control::touchUpInside, this, [this] { cancelOrder(m_cancelButton); });
    }
    if (m_addToCalendarButton) {
        connect(m_addToCalendarButton, &kit::Control::touchUpInside, this,
                [this] { createEvent(m_addToCalendarButton); });
    }
    if (m_scrollToTopButton) {
        connect(m_scrollToTopButton, &kit::Control::touchUpInside, this,
                [this] { scrollToTopButtonTouched(m_scrollToTopButton); });
    }
    // Root resizes arrive in eventFilter, which re-places the views and relays out the table.
    view()->installEventFilter(this);
    // Signing in or out changes which orders this screen may poll, so passengerChanged re-checks
    // the timers.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, ORVSignOutController::UserSignedInOrOutNotification,
        [this](const kit::Notification&) { passengerChanged(); });
    updateInterface(false);
}

void ORVOrderViewController::bindOutlets() {
    kit::LoadedLayout* loaded = layout();
    if (!loaded) {
        return;
    }
    // Without a loaded layout every outlet stays null.
    loaded->bindOutlets({{"tableView", m_tableView},
                         {"orderMapView", m_orderMapView},
                         {"animationView", m_animationView},
                         {"statusContainerView", m_statusContainerView},
                         {"statusTitleLabel", m_statusTitleLabel},
                         {"statusDescriptionLabel", m_statusDescriptionLabel},
                         {"orderDebugLabel", m_orderDebugLabel},
                         {"cancelButton", m_cancelButton},
                         {"addToCalendarButton", m_addToCalendarButton},
                         {"gradientView", m_gradientView},
                         {"gradientContainerView", m_gradientContainerView},
                         {"scrollToTopButton", m_scrollToTopButton}});
    // The map is out of the view while it is hidden.
    detachMap();
}

void ORVOrderViewController::localizeView() {
    setTitleString(text("confirm_booking_title"));
    navigationItem().setTitle(titleString());
    if (m_cancelButton) {
        m_cancelButton->setNonCapsTitle(text("view_booking_cancel_booking"));
    }
    if (m_addToCalendarButton) {
        m_addToCalendarButton->setNonCapsTitle(text("calendar_add"));
    }
    if (m_scrollToTopButton) {
        m_scrollToTopButton->setNonCapsTitle(text("more_information"));
    }
    // Re-fills the status texts in the new language, but only once the receipt controller exists.
    if (m_orderReceiptController) {
        updateInterface(false);
    }
}

void ORVOrderViewController::setupFade() {
    if (m_gradientView) {
        // The fade is found again by its object name in placeViews and resized there.
        auto* fade = new GradientFade(m_gradientView);
        fade->setObjectName(QStringLiteral("gradientMask"));
        fade->setGeometry(m_gradientView->rect());
    }
    if (m_scrollToTopButton) {
        // Raised so the button sits above the fade drawn in the same container.
        m_scrollToTopButton->raise();
        if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
            m_scrollToTopButton->setFont(brand->standardBoldFontWithSize(11));
        }
    }
    if (m_gradientContainerView) {
        // The container starts invisible; scrollViewDidScroll sets its alpha while the map shows.
        m_gradientContainerView->setAlpha(0);
    }
}

void ORVOrderViewController::setupStatusLabels() {
    // The booking animation runs only when the status area is shorter than the screen minus 64,
    // the order is not completed and the caller asked for it.
    const bool animate = m_statusContainerView &&
                         m_statusContainerView->height() < ORVAppUtil::screenHeight() - 64 && m_order &&
                         !m_order->isCompleted().value_or(false) && m_shouldShowBookingAnimation;
    for (kit::Label* label : {m_statusTitleLabel.data(), m_statusDescriptionLabel.data()}) {
        if (label) {
            // Animated labels start transparent; showBookingAnimation fades them in, and it acts
            // only while the title's alpha is 0.
            label->setAlpha(animate ? 0 : 1);
        }
    }
    if (!animate) {
        hideBookingAnimation();
    }
}

// ---- placing the views ----

bool ORVOrderViewController::eventFilter(QObject* watched, QEvent* event) {
    // After base handling would be too late for this frame, so the root's resize re-places the
    // views here and then passes the event on.
    if (watched == view() && event->type() == QEvent::Resize) {
        placeViews();
        setNeedsRelayout();
    }
    return ORVBackgroundViewController::eventFilter(watched, event);
}

void ORVOrderViewController::placeViews() {
    QWidget* root = view();
    // Table and map both fill the root; the map is stacked under the table when attached, so the
    // map shows through the inset above the receipt.
    const QRect bounds = root->rect();
    layoutStatusArea();
    if (m_tableView) {
        m_tableView->setGeometry(bounds);
    }
    if (m_orderMapView) {
        m_orderMapView->setGeometry(bounds);
    }
    if (m_gradientContainerView) {
        const int height = m_gradientContainerView->height();
        // The container's foot sits kFadeOverTable pixels below the top of the table strip under
        // the map, so the fade overlaps the receipt's first pixels.
        m_gradientContainerView->setGeometry(
            0, bounds.height() - kTableShownUnderMap - height + kFadeOverTable, bounds.width(), height);
        if (m_gradientView) {
            m_gradientView->setGeometry(0, 0, bounds.width(), height);
            for (QWidget* fade : m_gradientView->findChildren<QWidget*>(QStringLiteral("gradientMask"))) {
                fade->setGeometry(m_gradientView->rect());
            }
        }
        if (m_scrollToTopButton) {
            // A pill around its title, in the middle over the fade and clear of the table's top,
            // which the fade's foot covers.
            const int width =
                std::min(bounds.width(), m_scrollToTopButton->sizeHint().width() + 2 * kMoreInformationInset);
            // In an 80-pixel container a 30-pixel button gets y = 80 − 8 − 4 − 30 = 38, so its
            // bottom ends 12 pixels above the container's foot.
            const int y = height - kFadeOverTable - kMoreInformationGap - m_scrollToTopButton->height();
            m_scrollToTopButton->setGeometry((bounds.width() - width) / 2, y, width,
                                             m_scrollToTopButton->height());
        }
        m_gradientContainerView->raise();
    }
}

// Re-measures the status container and pins it full width at the top; relayout reads this height
// for the table inset, so it must run before the inset is computed.
void ORVOrderViewController::layoutStatusArea() {
    if (!m_statusContainerView) {
        return;
    }
    const int width = view()->width();
    int height = m_statusContainerView->sizeHint().height();
    if (QLayout* layout = m_statusContainerView->layout()) {
        // Invalidating first makes new label texts count in the size.
        layout->invalidate();
        // A layout with height-for-width gives wrapped labels the height they need at this width;
        // otherwise its plain size hint is used.
        height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                             : layout->totalSizeHint().height();
        m_statusContainerView->setGeometry(0, 0, width, height);
        layout->activate();
        layout->setGeometry(m_statusContainerView->rect());
    } else {
        m_statusContainerView->setGeometry(0, 0, width, height);
    }
}

// ---- appearance ----

void ORVOrderViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    // Marks the screen as shown so startOrderTimer will accept starting.
    m_isShown = true;
    if (m_order && DbOrder_OrvantaLibrary::isFinished(*m_order)) {
        // Finished orders are reported under the receipt screen name.
        ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Kvitto"), false);
    }
    // A foreground update, so any failure is shown to the passenger.
    updateOrder(false);
}

void ORVOrderViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewController::viewDidAppear(animated);
    m_isShown = true;
    // Polling starts only once the screen is fully on screen.
    startOrderTimer(kOrderUpdateSeconds);
    // These act on flags set by dialogs and rows while a modal screen was up, now that it has
    // gone.
    checkIfUserSelectedToBookANewTrip();
    checkIfUserUserShouldBeAskedToRateApp();
    checkIfUserWantsToCallCustomerService();
}

void ORVOrderViewController::viewWillDisappear(bool animated) {
    ORVBackgroundViewController::viewWillDisappear(animated);
    // Cleared first so no answer arriving after this can restart a timer.
    m_isShown = false;
    stopOrderTimer();
    stopMapTimer();
}

// ---- timers ----

void ORVOrderViewController::startOrderTimer(double seconds) {
    // Stopping first keeps at most one order timer running, whatever interval was asked for
    // before.
    stopOrderTimer();
    // No polling while hidden or after the order has been removed.
    if (!m_isShown || m_orderRemoved) {
        return;
    }
    m_orderTimerSeconds = seconds;
    m_updateTimer = kit::Scheduler::shared().every(seconds, this, [this] { timerUpdateOrder(); });
}

void ORVOrderViewController::stopOrderTimer() {
    if (m_updateTimer) {
        kit::Scheduler::shared().cancel(*m_updateTimer);
        m_updateTimer.reset();
    }
}

void ORVOrderViewController::startMapTimer() {
    stopMapTimer();
    // Only the order's owner gets car positions.
    if (!m_isShown || !isCurrentPassengersOrder()) {
        return;
    }
    m_updateMapTimer = kit::Scheduler::shared().every(kMapUpdateSeconds, this, [this] { timerUpdateMap(); });
}

void ORVOrderViewController::stopMapTimer() {
    if (m_updateMapTimer) {
        kit::Scheduler::shared().cancel(*m_updateMapTimer);
        m_updateMapTimer.reset();
    }
}

void ORVOrderViewController::timerUpdateOrder() {
    // Background updates stay silent on failure, except when the service answers 400 or 401.
    updateOrder(true);
}

void ORVOrderViewController::timerUpdateMap() {
    if (!m_order || !m_order->orderId() || !isCurrentPassengersOrder()) {
        return;
    }
    // The passenger's position is sent only when valid with an accuracy between 0 and
    // kMostAccurateMetres; otherwise (0, 0) goes in its place.
    QGeoCoordinate passenger(0, 0);
    if (m_orderMapView && m_orderMapView->mapView()) {
        if (const auto user = m_orderMapView->mapView()->userLocation()) {
            if (user->coordinate().isValid() && user->horizontalAccuracy() >= 0 &&
                user->horizontalAccuracy() <= ORVOrderMapView::kMostAccurateMetres) {
                passenger = user->coordinate();
            }
        }
    }
    // Guards the callback against the screen being destroyed before the answer arrives.
    QPointer<ORVOrderViewController> screen(this);
    ORVOrderManager::sharedManager().updateOrderForMap(
        *m_order->orderId(), passenger,
        [screen](qint32, qint32 vehicleId, double latitude, double longitude) {
            if (!screen) {
                return;
            }
            const auto car = screen->m_orderMapView ? screen->m_orderMapView->carOnMap() : nullptr;
            // The number kept on the marker, not its localized title, tells whether the same car
            // answered.
            const qint64 shown = car ? car->vehicleNumber() : 0;
            // The marker moves only when the same vehicle answers with positive coordinates; a
            // missing marker gives 0, which can never match a vehicle id of at least 1, so any
            // change of car or loss of position fetches the whole order instead.
            if (vehicleId >= 1 && latitude > 0 && vehicleId == shown && longitude > 0) {
                screen->m_orderMapView->updateMapWithLat(latitude, longitude);
            } else {
                screen->updateOrder(true);
            }
        },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

// ---- reading the order ----

void ORVOrderViewController::updateOrder(bool background) {
    // Nothing is asked for an order without an id, an order already removed, or one that belongs
    // to someone other than the signed-in user.
    if (!m_order || !m_order->orderId() || m_orderRemoved || !isCurrentPassengersOrder()) {
        return;
    }
    QPointer<ORVOrderViewController> screen(this);
    ORVOrderManager::sharedManager().updateOrder(
        *m_order->orderId(),
        [screen](const std::shared_ptr<DbOrder>&) {
            // The redraw reads m_order, not the order handed to the callback.
            if (screen) {
                screen->updateInterface(true);
            }
        },
        [screen, background](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (screen) {
                screen->handleUpdateFailure(operation, error, background);
            }
        });
}

bool ORVOrderViewController::isCurrentPassengersOrder() const {
    const auto user = ORVUserManager::sharedManager().currentUser();
    // With nobody signed in this is false, which stops both order and map polling.
    return m_order && user && user->username() == m_order->ownerEmail();
}

bool ORVOrderViewController::offersCancel() const {
    // Cancel is offered only to the owner, and only while the order says it can be cancelled.
    return m_order && m_order->canCancel().value_or(false) && isCurrentPassengersOrder();
}

void ORVOrderViewController::passengerChanged() {
    // Signing out stops the car positions; signing back in restarts them only if the map is
    // attached and not fading out.
    if (!isCurrentPassengersOrder()) {
        stopMapTimer();
    } else if (isMapInView() && !m_mapFadingOut) {
        startMapTimer();
    }
    updateInterface(false);
}

void ORVOrderViewController::handleUpdateFailure(kit::HTTPRequestOperation& operation,
                                                 const std::optional<kit::Error>& error, bool background) {
    const int status = operation.response().statusCode();
    // A 400 answer deletes the order locally and closes the screen.
    if (status == 400) {
        // The service no longer knows the order.
        removeOrder(m_order);
        return;
    }
    // A 401 is always shown; other failures only for updates the passenger asked for.
    if (status == 401 || !background) {
        UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
    }
}

void ORVOrderViewController::removeOrder(const std::shared_ptr<DbOrder>& order) {
    // Repeated failures or answers still on the way must not close the screen twice.
    if (m_orderRemoved) {
        return;
    }
    // The screen closes once and asks for the deleted order no more, whatever is still on the way.
    m_orderRemoved = true;
    stopOrderTimer();
    stopMapTimer();
    if (order) {
        auto& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
        // The deletion is saved at once so the order does not come back from the store.
        context.deleteObject(order);
        context.save();
    }
    // A dialog over the screen goes first (closing the screen would only close it); the screen
    // follows once it has gone.
    if (presentedViewController()) {
        QPointer<ORVOrderViewController> screen(this);
        dismissViewController(true, [screen] {
            if (screen) {
                screen->closeButtonTouched(nullptr);
            }
        });
        return;
    }
    closeButtonTouched(nullptr);
}

// ---- refreshing ----

bool ORVOrderViewController::orderIsCompleted() const {
    // No order counts as completed, which keeps the screen in its finished layout.
    return !m_order || DbOrder_OrvantaLibrary::orderIsCompleted(*m_order);
}

bool ORVOrderViewController::isCarKnown() const {
    if (!m_order) {
        return false;
    }
    const auto companies = m_order->deliveryStatus();
    // Missing coordinates count as 0 and so as unknown; both coordinates must be positive and at
    // least one company must be listed.
    if (m_order->carLatitude().value_or(0) <= 0 || companies.isEmpty() ||
        m_order->carLongitude().value_or(0) <= 0) {
        return false;
    }
    // The first company's vehicle id must convert to a number of at least 1.
    return ORVPointAnnotation::vehicleNumberFromId(companies.first()->vehicleId()) >= 1;
}

void ORVOrderViewController::updateInterface(bool animated) {
    if (!m_order || !isViewLoaded()) {
        return;
    }
    // The receipt is brought up to date first, on every refresh, whatever the status.
    if (m_orderReceiptController) {
        m_orderReceiptController->updateReceiptWithOrder(m_order);
    }
    // A completed order gets the finished layout, which also hides the map; an open one shows the
    // map only while the car's position is known.
    if (orderIsCompleted()) {
        hideBookingAnimation();
        setStatusViewToCompletedLayout();
    } else {
        showBookingAnimation();
        updateStatusViewWithOrder(*m_order);
        if (isCarKnown()) {
            showMapAnimated(animated);
        } else {
            hideMapAnimated(animated);
        }
    }
    const QString status = m_order->status();
    // A status seen for the first time, an empty status or a changed one hides the map and
    // re-measures the status area; the car shows again on a later refresh whose status is
    // unchanged.
    if (status.isEmpty() || !m_lastStatus || *m_lastStatus != status) {
        m_lastStatus = status;
        hideMapAnimated(animated);
        layoutStatusArea();
    }
    setNeedsRelayout();
}

void ORVOrderViewController::updateStatusViewWithOrder(const DbOrder& order) {
    if (m_statusTitleLabel) {
        m_statusTitleLabel->setText(DbOrder_OrvantaLibrary::statusDescription(order));
    }
    // The phone item is cleared on each refresh and put back below only for a single company with
    // a phone number.
    navigationItem().setRightBarButtonItem(nullptr);
    if (m_orderDebugLabel) {
        const bool shown = showsDebugLabel();
        // The order id shows only in non-production builds whose bundle name ends in dev or
        // Enterprise.
        m_orderDebugLabel->setHidden(!shown);
        m_orderDebugLabel->setText(shown && order.orderId() ? QString::number(*order.orderId()) : QString());
    }
    const QString status = order.status();
    const auto companies = order.deliveryStatus();
    QString description;
    // No company yet: external orders get no text, underway orders the underway text, all others
    // the received text.
    if (companies.isEmpty()) {
        if (status != Status::external) {
            description =
                text(status == Status::underway ? "view_booking_underway" : "view_booking_order_received");
        }
    } else if (companies.size() == 1) {
        const auto& company = companies.first();
        // With a vehicle id and no new search, the car text takes the vehicle id then the company
        // name; otherwise only the handled-by text.
        if (status != Status::searchingNewCab && !company->vehicleId().isEmpty()) {
            // The text's placeholders are filled in order; it is never used as a format.
            description = NSString_OrvantaLibrary::stringByFillingPlaceholders(
                text("car_moving"), {company->vehicleId(), company->name()});
        } else {
            description = text("order_handled_by");
        }
        if (status == Status::external) {
            description += QLatin1Char(' ') + text("view_booking_external");
        }
        if (!company->phoneNr().isEmpty()) {
            navigationItem().setRightBarButtonItem(m_callCustomerServiceBarButtonItem);
        }
    } else {
        // Several companies are joined after the handled-by text: for three, the first two end in
        // a comma and space, the second-to-last takes the localized "and" between spaces, and the
        // last ends in a full stop.
        description = text("order_handled_by");
        const qsizetype count = companies.size();
        for (qsizetype index = 0; index < count; ++index) {
            const QString name = companies.at(index)->name();
            if (index < count - 2) {
                description += name + QStringLiteral(", ");
            } else if (index == count - 2) {
                description += name + QLatin1Char(' ') + text("and") + QLatin1Char(' ');
            } else {
                description += name + QLatin1Char('.');
            }
        }
    }
    if (m_statusDescriptionLabel) {
        m_statusDescriptionLabel->setText(description);
        m_statusDescriptionLabel->setHidden(false);
    }
    if (m_cancelButton) {
        m_cancelButton->setHidden(!offersCancel());
    }
    // The calendar button hides for completed or underway orders and for orders with no valid
    // pickup time.
    if (m_addToCalendarButton) {
        // An entry without a start could not be saved.
        m_addToCalendarButton->setHidden(orderIsCompleted() || status == Status::underway ||
                                         !order.pickupTime().isValid());
    }
}

void ORVOrderViewController::setStatusViewToCompletedLayout() {
    // The finished layout never shows the map.
    hideMapAnimated(true);
    if (m_statusTitleLabel) {
        m_statusTitleLabel->setText(DbOrder_OrvantaLibrary::statusDescription(*m_order));
    }
    if (m_statusDescriptionLabel) {
        // Only a no-show keeps a description; other finished orders hide it and leave the title
        // alone.
        const bool noShow = m_order->status() == Status::noShow;
        m_statusDescriptionLabel->setText(noShow ? text("view_booking_no_show_description") : QString());
        m_statusDescriptionLabel->setHidden(!noShow);
    }
    if (m_orderDebugLabel) {
        m_orderDebugLabel->setHidden(true);
    }
    navigationItem().setRightBarButtonItem(nullptr);
    if (m_cancelButton) {
        m_cancelButton->setHidden(true);
    }
    if (m_addToCalendarButton) {
        m_addToCalendarButton->setHidden(true);
    }
}

bool ORVOrderViewController::showsDebugLabel() {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    // Production builds, or no library delegate at all, never show the debug label.
    if (!brand || brand->useProduction()) {
        return false;
    }
    const QString name = kit::Bundle::mainBundle().bundleName();
    return name.endsWith(QLatin1String("dev")) || name.endsWith(QLatin1String("Enterprise"));
}

// ---- the booking animation ----

void ORVOrderViewController::showBookingAnimation() {
    // Runs once: only while setupStatusLabels left the title transparent, after which the fade
    // leaves it opaque and later calls return here.
    if (!m_statusTitleLabel || m_statusTitleLabel->alpha() != 0) {
        return;
    }
    // The labels fade in over one second after a two-second delay.
    kit::AnimationOptions options;
    options.duration = 1;
    options.delay = 2;
    std::vector<kit::AnimatedChange> changes;
    for (kit::Label* label : {m_statusTitleLabel.data(), m_statusDescriptionLabel.data()}) {
        if (label) {
            label->setAlpha(0);
            changes.push_back(kit::AnimatedChange::alpha(label, 1));
        }
    }
    kit::Animator::shared().animate(options, std::move(changes));
    if (m_animationView && !m_animationView->isHidden()) {
        m_animationView->animateFrom(0, 1, 3);
    }
}

void ORVOrderViewController::hideBookingAnimation() {
    // The hidden animation view should give up its space, so the status area is measured again.
    if (m_animationView && !m_animationView->isHidden()) {
        m_animationView->hide();
        layoutStatusArea();
    }
}

// ---- the car map ----

bool ORVOrderViewController::isMapInView() const {
    // The map counts as in view only while it is a child of this screen's root view, which stays
    // true during a fade-out until detachMap runs.
    return m_orderMapView && m_orderMapView->parentWidget() && isViewLoaded() &&
           m_orderMapView->parentWidget() == const_cast<ORVOrderViewController*>(this)->view();
}

void ORVOrderViewController::detachMap() {
    // A detached map has no parent, so the destructor deletes it.
    if (m_orderMapView) {
        m_orderMapView->hide();
        m_orderMapView->setParent(nullptr);
    }
}

void ORVOrderViewController::reportShowMap() {
    // Sent on every showMapAnimated call, also when the map is already in view; without a company
    // the name is "Unknown" and the vehicle text is "Unknown #".
    const auto companies = m_order ? m_order->deliveryStatus() : QList<std::shared_ptr<DbDeliveryStatus>>();
    const auto company = companies.isEmpty() ? nullptr : companies.first();
    const QString name = company ? company->name() : QStringLiteral("Unknown");
    // The vehicle text is the company name, a space, "#" and the vehicle id.
    const QString vehicle = QStringLiteral("%1 #%2").arg(name, company ? company->vehicleId() : QString());
    const bool anonymous = ORVUserManager::sharedManager().currentUserIsAnonymous();
    kit::UsageAnalytics::sharedInstance().logEvent(
        QStringLiteral("SHOW-CAR-ON-MAP"),
        {{QStringLiteral("Usertype"), anonymous ? QStringLiteral("Anonymous") : QStringLiteral("Registered")},
         {QStringLiteral("Company"), name},
         {QStringLiteral("Vehicle identifier"), vehicle},
         {QStringLiteral("Device id"), kit::UserDefaults::standardUserDefaults().stringForKey(kDeviceIdKey)},
         {QStringLiteral("Order id"),
          m_order && m_order->orderId() ? QString::number(*m_order->orderId()) : QString()}});
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Bil på karta"), QStringLiteral("show"),
                                                    vehicle, std::nullopt);
}

void ORVOrderViewController::showMapAnimated(bool animated) {
    reportShowMap();
    if (!m_orderMapView || !m_order) {
        return;
    }
    // The map's order data is refreshed on each call, even when it is already shown.
    m_orderMapView->setupMapViewForOrder(*m_order);
    if (isMapInView()) {
        return;
    }
    // Reached only when the map is out of the view; a map still fading out returned above and is
    // reattached by a later refresh.
    m_mapFadingOut = false;
    m_orderMapView->setParent(view());
    m_orderMapView->setGeometry(view()->rect());
    if (m_tableView) {
        // Under the table, so the receipt scrolls over the map.
        m_orderMapView->stackUnder(m_tableView);
    }
    m_orderMapView->setAlpha(0);
    m_orderMapView->show();
    stopOrderTimer();
    stopMapTimer();
    // While the map shows, the order is polled at the map interval, and car positions are polled
    // alongside.
    startOrderTimer(kOrderUpdateWithMapSeconds);
    startMapTimer();
    m_orderMapView->setupMapViewForOrder(*m_order);
    if (const auto car = m_orderMapView->carOnMap()) {
        car->setCoordinate(
            QGeoCoordinate(m_order->carLatitude().value_or(0), m_order->carLongitude().value_or(0)));
    }
    // Zooms so both the car and the passenger's location fit.
    m_orderMapView->setZoomToFitAnnotationsAndIncludeUserLocation(true);
    if (animated) {
        kit::AnimationOptions options;
        options.duration = kMapFadeSeconds;
        kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_orderMapView, 1)});
    } else {
        // Any running fade is cancelled so the map is fully opaque at once.
        kit::Animator::shared().cancelAll(m_orderMapView);
        m_orderMapView->setAlpha(1);
    }
    setNeedsRelayout();
}

void ORVOrderViewController::hideMapAnimated(bool animated) {
    // Nothing to do when the map is out of the view or already fading out.
    if (!isMapInView() || m_mapFadingOut) {
        return;
    }
    stopOrderTimer();
    // Polling drops back to the normal interval and car positions stop.
    startOrderTimer(kOrderUpdateSeconds);
    stopMapTimer();
    if (!animated) {
        kit::Animator::shared().cancelAll(m_orderMapView);
        m_orderMapView->setAlpha(0);
        detachMap();
        setNeedsRelayout();
        return;
    }
    // Marks the fade so showMapAnimated leaves the map alone until the fade ends.
    m_mapFadingOut = true;
    kit::AnimationOptions options;
    options.duration = kMapFadeSeconds;
    QPointer<ORVOrderViewController> screen(this);
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_orderMapView, 0)}, [screen](bool) {
        // Detaches only if the screen still exists and the fade is still marked as running.
        if (!screen || !screen->m_mapFadingOut) {
            return;
        }
        screen->m_mapFadingOut = false;
        screen->detachMap();
        screen->setNeedsRelayout();
    });
}

// ---- insets ----

int ORVOrderViewController::insetForCurrentOrderStatus() {
    // The top inset that makes the receipt start under the status area; it is 0 without an order
    // or a table.
    if (!m_order || !m_tableView) {
        return 0;
    }
    const bool completed = orderIsCompleted();
    // While the car is known, the map is shown as a side effect and only the strip of table of
    // height kTableShownUnderMap stays visible at the bottom.
    if (isCarKnown() && !completed) {
        showMapAnimated(true);
        return m_tableView->height() - kTableShownUnderMap;
    }
    if (completed) {
        const bool noShow = m_order->status() == Status::noShow;
        // A finished order starts the receipt 32 pixels under the no-show description, or under
        // the title for any other status.
        return bottomOf(noShow ? static_cast<QWidget*>(m_statusDescriptionLabel) : m_statusTitleLabel) + 32;
    }
    const bool canCancel = offersCancel();
    const bool underway = m_order->status() == Status::underway;
    // Cancellable and not underway: the receipt starts under the whole status container.
    if (canCancel && !underway) {
        return m_statusContainerView ? m_statusContainerView->height() : 0;
    }
    // Cancellable and underway: 16 pixels under the cancel button; underway only: 32 under the
    // description; otherwise 16 under the calendar button.
    if (canCancel) {
        return bottomOf(m_cancelButton) + 16;
    }
    if (underway) {
        return bottomOf(m_statusDescriptionLabel) + 32;
    }
    return bottomOf(m_addToCalendarButton) + 16;
}

void ORVOrderViewController::setNeedsRelayout() {
    // Any number of calls in one pass of the event loop lead to a single relayout, run by a
    // zero-delay scheduled call.
    if (m_pendingRelayout) {
        return;
    }
    m_pendingRelayout = kit::Scheduler::shared().after(0, this, [this] {
        m_pendingRelayout.reset();
        relayout();
    });
}

void ORVOrderViewController::relayout() {
    // Relayout needs both the table and an order.
    if (!m_tableView || !m_order) {
        return;
    }
    layoutStatusArea();
    const int top = insetForCurrentOrderStatus();
    QWidget* footer = m_tableView->tableFooterView();
    // The bottom inset is minus the footer's height.
    const int bottom = footer ? -footer->height() : 0;
    const QMarginsF current = m_tableView->contentInset();
    const bool mapInView = isMapInView();
    const QString status = m_order->status();
    const bool canCancel = offersCancel();
    // Skipped when nothing that decides the inset has changed since the last run; the first run
    // and completed orders always go through.
    if (m_hasAnimatedContentInset && top == current.top() && mapInView == m_lastOrderMapHasSuperview &&
        bottom == current.bottom() && !status.isEmpty() && m_lastStatus && status == *m_lastStatus &&
        canCancel == m_lastCanCancel.value_or(false) && !m_order->isCompleted().value_or(false)) {
        return;
    }
    // The very first inset is applied without animation.
    const bool animated = m_hasAnimatedContentInset;
    // A table the passenger has moved away from where the status put it stays where it is, so a
    // refresh never pulls the receipt from under a finger; one at rest follows the new status.
    const bool passengerMovedIt =
        m_hasAnimatedContentInset && std::abs(m_tableView->contentOffset().y() + current.top()) >= 1;
    m_hasAnimatedContentInset = true;
    m_tableView->setContentInset(QMarginsF(0, top, 0, bottom));
    m_lastOrderMapHasSuperview = mapInView;
    m_lastStatus = status;
    m_lastCanCancel = canCancel;
    // A moved table is pulled only when it sits above the new resting place: with a new top of
    // 100, an offset of −150 is set to −100.
    if (!passengerMovedIt || m_tableView->contentOffset().y() < -top) {
        m_tableView->setContentOffset(QPointF(0, -top), animated);
    }
}

// ---- scrolling ----

void ORVOrderViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (!m_gradientContainerView) {
        return;
    }
    // Without the map the fade stays invisible.
    if (!isMapInView()) {
        m_gradientContainerView->setAlpha(0);
        return;
    }
    // At rest under the map the offset is −(height − strip), so the value is 0 and the fade is
    // opaque; scrolling up by kMoreInformationFade pixels brings it to 0 alpha.
    const double offset = scrollView.contentOffset().y() + scrollView.height() - kTableShownUnderMap;
    m_gradientContainerView->setAlpha(std::clamp(1.0 - offset / kMoreInformationFade, 0.0, 1.0));
}

void ORVOrderViewController::scrollToTopButtonTouched(QObject*) {
    if (!m_tableView || !m_orderReceiptController) {
        return;
    }
    // Scrolls the last row of the last section to the top, animated; an empty table is left alone.
    const int sections = m_orderReceiptController->numberOfSectionsInTableView(*m_tableView);
    if (sections <= 0) {
        return;
    }
    const int rows = m_orderReceiptController->tableViewNumberOfRowsInSection(*m_tableView, sections - 1);
    if (rows <= 0) {
        return;
    }
    m_tableView->scrollToRow(kit::IndexPath::forRow(rows - 1, sections - 1),
                             kit::TableView::ScrollPosition::Top, true);
}

// ---- closing ----

void ORVOrderViewController::closeButtonTouched(QObject*) {
    const auto navigation = navigationController();
    // Dismiss closes a presented screen, pop leaves the navigation stack by one, and pop-to-root
    // reveals the screen beneath with a transition from the bottom.
    switch (m_orderViewClosingStyle) {
    case ClosingStyleDismiss:
        dismissViewController(true);
        break;
    case ClosingStylePopToRoot:
        if (navigation) {
            QWidget* window = navigation->view()->window();
            kit::LayerTransition::Options options;
            options.type = kit::LayerTransition::Type::Reveal;
            options.subtype = kit::LayerTransition::Subtype::FromBottom;
            options.duration = kCloseRevealSeconds;
            options.curve = kit::AnimationCurve::EaseInOut;
            // A weak pointer keeps the transition from holding the navigation stack alive.
            std::weak_ptr<kit::NavigationController> weakNavigation = navigation;
            kit::LayerTransition::transitionWithView(window, options, [weakNavigation] {
                if (const auto stack = weakNavigation.lock()) {
                    // The pop has no animation of its own, so only the reveal is seen.
                    stack->popToRootViewControllerAnimated(false);
                }
            });
        }
        break;
    case ClosingStylePop:
        if (navigation) {
            navigation->popViewControllerAnimated(true);
        }
        break;
    default:
        break;
    }
}

// ---- the order actions ----

void ORVOrderViewController::cancelOrder(QObject*) {
    // Asks to confirm first; the tag lets alertViewDidDismissWithButtonIndex route the answer.
    if (!offersCancel()) {
        return;
    }
    // "No" is the cancel button and "yes" the only other one, which the handler reads as index 1.
    auto alert = kit::makeShared<kit::AlertView>(text("view_booking_cancel_confirmation_title"),
                                                 text("view_booking_cancel_confirmation_message"),
                                                 alertDelegate(), text("no"), QStringList{text("yes")});
    alert->setTag(CancelOrderAlertTag);
    alert->show();
}

void ORVOrderViewController::createEvent(QObject*) {
    // Hands this screen to the calendar editor as the screen it presents from.
    ORVEventEditViewController::newCalendarEventForOrder(m_order, shared_from_this());
}

void ORVOrderViewController::feedbackTapped(QObject*) {
    // Opens the same rating screen as the rating row.
    showFeedbackViewController();
}

void ORVOrderViewController::showCustomerServiceDialog() {
    if (!m_order) {
        return;
    }
    // An order without an id shows 0.
    const QString number = QString::number(m_order->orderId().value_or(0));
    kit::AttributedString description(
        QStringLiteral("%1: %2").arg(text("call_customer_service_description"), number));
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        kit::TextAttributes bold;
        bold.font = brand->standardBoldFontWithSize(13);
        // The range covers the number at the end of the text, so only the order number is bold.
        description.addAttributes(bold, description.length() - static_cast<int>(number.size()),
                                  static_cast<int>(number.size()));
    }
    // Confirming only sets a flag; the company is called at the next viewDidAppear.
    std::shared_ptr<ORVTextAndActionButtonModalViewControllerDelegate> delegate(shared_from_this(), this);
    presentViewController(
        ORVTextAndActionButtonModalViewController::newTextAndActionButtonModalViewControllerWithDelegate(
            delegate, text("need_help"), text("customer_service"), description),
        true);
}

void ORVOrderViewController::didSelectEmailRow() {
    displaySendReceiptOrDetailsModalView();
}

void ORVOrderViewController::displaySendReceiptOrDetailsModalView() {
    if (!m_order) {
        return;
    }
    QString prefilledMail;
    const auto user = ORVUserManager::sharedManager().currentUser();
    // Signed-in, non-anonymous passengers get their own address prefilled.
    if (user && !user->isAnonymous()) {
        prefilledMail = user->username();
    }
    // The request asks for a receipt or for the order's details, as sendsReceipt decides.
    const bool isReceipt = DbOrder_OrvantaLibrary::sendsReceipt(*m_order);
    presentViewController(ORVRequestMailModalViewController::newRequestMailModalViewControllerForOrderId(
                              m_order->orderId().value_or(0), prefilledMail, isReceipt),
                          true);
}

void ORVOrderViewController::didSelectRatingRow() {
    showFeedbackViewController();
}

void ORVOrderViewController::didSelectBookSameTripRow() {
    // Acted on at the next viewDidAppear, which takes the passenger to booking.
    m_userDidSelectBookSameTrip = true;
}

void ORVOrderViewController::didSelectBookHomeTripRow() {
    m_userDidSelectBookReturnTrip = true;
}

void ORVOrderViewController::presentModalViewController(
    const std::shared_ptr<kit::ViewController>& viewController) {
    // A null screen is ignored.
    if (viewController) {
        presentViewController(viewController, true);
    }
}

void ORVOrderViewController::didConfirmAction() {
    m_shouldCallCustomerService = true;
}

// Cancelling the customer-service dialog leaves the flag unset, so no call is placed.
void ORVOrderViewController::didCancelAction() {}

std::weak_ptr<kit::AlertViewDelegate> ORVOrderViewController::alertDelegate() {
    // The alert gets a weak pointer that shares the screen's ownership while pointing at its alert
    // delegate base.
    return std::shared_ptr<kit::AlertViewDelegate>(shared_from_this(), this);
}

void ORVOrderViewController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) {
    if (alertView.tag() == RateAppAlertTag) {
        handleRateApplicationAlertViewWithButtonIndex(buttonIndex);
    } else if (alertView.tag() == CancelOrderAlertTag && buttonIndex == 1) {
        cancelOrder();
    }
}

void ORVOrderViewController::cancelOrder() {
    // The passenger may have signed out while the question was up.
    if (!offersCancel()) {
        return;
    }
    // Polling stops so no refresh redraws the screen while the cancel is on the way.
    stopOrderTimer();
    // On the navigation controller's view the progress overlay covers the whole stack.
    QWidget* host = navigationController() ? navigationController()->view() : view();
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(host, true);
    hud->setLabelText(text("view_booking_cancel_in_progress"));
    hud->setRemoveFromSuperViewOnHide(true);
    QPointer<kit::ProgressHUD> overlay(hud);
    QPointer<ORVOrderViewController> screen(this);
    ORVOrderManager::sharedManager().cancelOrder(
        m_order,
        [screen, overlay] {
            // Both pointers guard against the overlay or the screen being gone when the answer
            // arrives.
            if (overlay) {
                overlay->hide(true);
            }
            if (screen) {
                screen->closeButtonTouched(nullptr);
            }
        },
        [overlay](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (overlay) {
                overlay->hide(true);
            }
            // The order timer stays stopped until the screen is shown again.
            if (operation.response().statusCode() == 406) {
                UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(
                    text("view_booking_cancel_not_accepted"), QStringLiteral("OK"));
            } else {
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
        });
}

// ---- the rate-the-app question ----

void ORVOrderViewController::askToRateApp() {
    // "Yes" is the cancel button; already rated and remind later follow.
    auto alert =
        kit::makeShared<kit::AlertView>(QString(), text("rate_alert"), alertDelegate(), text("yes"),
                                        QStringList{text("already_graded"), text("remind_me_later")});
    alert->setTag(RateAppAlertTag);
    alert->show();
}

void ORVOrderViewController::handleRateApplicationAlertViewWithButtonIndex(int buttonIndex) {
    // Any answer other than rate now or already rated, including remind later, stores nothing, so
    // the question can come again.
    if (buttonIndex != RateAppNow && buttonIndex != RateAppAlreadyGraded) {
        return;
    }
    if (buttonIndex == RateAppNow) {
        // The store link is opened only if the localized text makes an https address.
        if (const auto address =
                ORVOutsideLinks::httpsURL(kit::Bundle::mainBundle().localizedString(kStoreLinkKey))) {
            kit::Application::sharedApplication().openURL(*address);
        }
    }
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    // Any stored answer stops the confirmation screen from asking again.
    defaults.setString(QStringLiteral("NO"), ORVBookingConfirmationViewController::ShowAppRatingKey);
    defaults.synchronize();
}

// ---- calling the handling company ----

void ORVOrderViewController::callDeliveryCompany() {
    const auto companies = m_order ? m_order->deliveryStatus() : QList<std::shared_ptr<DbDeliveryStatus>>();
    // Calls only when exactly one company handles the order and it has a phone number.
    if (companies.size() != 1 || !companies.first() || companies.first()->phoneNr().isEmpty()) {
        return;
    }
    // Nothing is opened if the number does not make a telephone address.
    if (const auto address = ORVOutsideLinks::telephoneURL(companies.first()->phoneNr())) {
        kit::Application::sharedApplication().openURL(*address);
    }
}

// ---- rating ----

void ORVOrderViewController::showFeedbackViewController() {
    // Presents the rating screen in its own navigation controller.
    if (m_order) {
        presentViewController(
            ORVFeedbackViewController::feedbackControllerWrappedInNavigationControllerForOrder(m_order),
            true);
    }
}

// ---- booking again ----

void ORVOrderViewController::goToBookTaxiViewControllerWithFromAddress(
    const std::shared_ptr<DbAddress>& from, const std::shared_ptr<DbAddress>& to,
    const std::shared_ptr<DbAddress>& via) {
    // Stored addresses are converted for the booking screen; a missing one stays null.
    const auto address = [](const std::shared_ptr<DbAddress>& stored) {
        return stored ? DbAddress_OrvantaLibrary::toAddress(*stored) : nullptr;
    };
    if (ORVAppDelegate* application = ORVAppDelegate::sharedAppDelegate()) {
        // The last argument is true when this screen was pushed onto the stack and so closes by
        // popping.
        application->goToBookingViewControllerAndPrefillFromAddress(
            address(from), address(to), address(via), m_orderViewClosingStyle == ClosingStylePop);
    }
    // Pop-to-root and dismiss styles close this screen after the booking screen is shown; the pop
    // style leaves it open.
    if (m_orderViewClosingStyle == ClosingStylePopToRoot || m_orderViewClosingStyle == ClosingStyleDismiss) {
        closeButtonTouched(nullptr);
    }
}

// ---- the next appearance ----

void ORVOrderViewController::checkIfUserSelectedToBookANewTrip() {
    if (!m_order || (!m_userDidSelectBookSameTrip && !m_userDidSelectBookReturnTrip)) {
        return;
    }
    // The same trip keeps from and to; the return trip swaps them and keeps the via address. The
    // same trip wins when both were chosen.
    if (m_userDidSelectBookSameTrip) {
        goToBookTaxiViewControllerWithFromAddress(m_order->fromAddress(), m_order->toAddress(),
                                                  m_order->viaAddress());
    } else {
        goToBookTaxiViewControllerWithFromAddress(m_order->toAddress(), m_order->fromAddress(),
                                                  m_order->viaAddress());
    }
}

void ORVOrderViewController::checkIfUserUserShouldBeAskedToRateApp() {
    // Cleared after asking, so the question comes once per screen.
    if (m_shouldAskToRateApp) {
        askToRateApp();
        m_shouldAskToRateApp = false;
    }
}

void ORVOrderViewController::checkIfUserWantsToCallCustomerService() {
    if (m_shouldCallCustomerService) {
        // Cleared before calling so a later reappearance does not call again.
        m_shouldCallCustomerService = false;
        callDeliveryCompany();
    }
}
