/*
 * Runs the launch sequence and routes system events to the app's managers. Launch settles stored
 * flags, hooks the store cleanup, sets up branding, the root view controller and window, social
 * login, the tag-manager container, analytics, remote config and the credentials handler. It then
 * either shows the swipe guide or registers for push notifications. Three members are shared by
 * presentSwipeGuideWithObjects, checkIfNewSwipeGuideNeedsToBePresented and swipeGuideDidDismiss: a
 * pending flag, the presented guide and a deferred card-guide request. Callbacks that capture this
 * check a weak copy of m_alive and do nothing once it has expired.
 */
#include "shell/ORVAppDelegate.h"

#include "account/ORVSMSValidationViewController.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVAppUtil.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalStoreStack.h"
#include "core/ORVLocationManager.h"
#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVPushManager.h"
#include "core/ORVRemoteStringFileManager.h"
#include "core/ORVTexts.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVGTMHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/ORVUserCredentialsInvalidHandler.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "ui/ORVStyledControls.h"

#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVFeedbackViewController.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/extensions/UIViewController_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/TagContainer.h"
#include "kit/services/TagManager.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/social/FacebookLogin.h"
#include "kit/services/social/GoogleSignIn.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace {
// The host of an incoming link that carries an SMS code.
const QString kConfirmHost = QStringLiteral("confirm");
} // namespace

ORVAppDelegate::ORVAppDelegate() = default;
ORVAppDelegate::~ORVAppDelegate() = default;

ORVAppDelegate* ORVAppDelegate::sharedAppDelegate() {
    // Null when the application's delegate is of another type, since dynamic_cast then fails.
    return dynamic_cast<ORVAppDelegate*>(kit::Application::sharedApplication().delegate().get());
}

kit::ManagedObjectContext& ORVAppDelegate::managedObjectContext() const {
    // These three accessors only forward to the shared store stack; the delegate keeps no store of
    // its own.
    return ORVLocalStoreStack::sharedStack().managedObjectContext();
}

std::shared_ptr<const kit::ManagedObjectModel> ORVAppDelegate::managedObjectModel() const {
    return ORVLocalStoreStack::sharedStack().managedObjectModel();
}

std::shared_ptr<kit::PersistentStoreCoordinator> ORVAppDelegate::persistentStoreCoordinator() const {
    return ORVLocalStoreStack::sharedStack().persistentStoreCoordinator();
}

QString ORVAppDelegate::applicationDocumentsDirectory() {
    return kit::Paths::documentsDirectory();
}

bool ORVAppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                              const QVariantMap& options) {
    // Registered first in the launch, and guarded by the weak m_alive copy so a callback after
    // teardown does nothing.
    ORVUserManager::sharedManager().setCardPageCheck([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired()) {
            checkIfNewSwipeGuideNeedsToBePresented();
        }
    });
    updateApplicationVersion();
    // Orders stored with no owner by earlier versions (a list asked for before there was an
    // account) are shown to no one; they go when the store is first opened, before anything
    // reads from it, so that the launch itself need not open it.
    ORVLocalStoreStack::sharedStack().whenContextExists(
        [](kit::ManagedObjectContext&) { ORVOrderManager::clearOrdersWithoutOwner(); });
    // Must run before presentGuideOrRegisterForNotifications, which reads the flag it settles.
    updateFirstLaunchFlag();
    setupTimeZone();
    registerArchiveClassAliases();
    setupBranding();
    // Creates the root controller that the guide presentation later schedules on and the window
    // made key further down.
    makeRootViewControllerAndWindow();
    startFacebookLogin(application, options);
    openTagManagerContainer();
    startAnalytics();
    updateClientConfig();
    setupUserCredentialsInvalidHandler();
    m_window->makeKeyAndVisible();
    presentGuideOrRegisterForNotifications(application, options);
    migratePushSettings();
    return true;
}

// Writes the current version when none is stored or it differs, and on a real change deletes the
// cached remote strings of the previous version; stored A and current B stores B and drops A's
// dictionary.
void ORVAppDelegate::updateApplicationVersion() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    const QString current = ORVAppUtil::currentAppVersion();
    // Checked separately because a missing entry and a stored empty string both read back as
    // empty.
    const bool stored = defaults.contains(AppVersionKey);
    const QString previous = defaults.stringForKey(AppVersionKey);
    if (stored && previous == current) {
        return;
    }
    defaults.setString(current, AppVersionKey);
    defaults.synchronize();
    // A first install had nothing stored, so there is no old dictionary to delete.
    if (stored) {
        ORVRemoteStringFileManager::deleteDictionaryWithAppVersion(previous);
    }
}

// Three cases: a missing key marks the first launch and is set true; true from the previous launch
// becomes false; false stays false with no write.
void ORVAppDelegate::updateFirstLaunchFlag() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    if (!defaults.contains(IsFirstLaunchKey)) {
        defaults.setBool(true, IsFirstLaunchKey);
        defaults.synchronize();
    } else if (defaults.boolForKey(IsFirstLaunchKey)) {
        defaults.setBool(false, IsFirstLaunchKey);
        defaults.synchronize();
    }
}

void ORVAppDelegate::setupTimeZone() {
    m_timeZone = ORVAppUtil::timeZoneForApp();
}

void ORVAppDelegate::registerArchiveClassAliases() {
    ORVArchiveClasses::registerArchiveClasses();
}

void ORVAppDelegate::setupBranding() {
    ORVStyledControls::registerLayoutClasses();
    ORVBrandingHelper::setupBrandingForApplication();
}

void ORVAppDelegate::makeRootViewControllerAndWindow() {
    m_rootViewController = kit::makeShared<ORVRootViewController>();
    m_window = std::make_unique<kit::Window>();
    m_window->setRootViewController(m_rootViewController);
    m_window->makeKeyAndVisible();
}

void ORVAppDelegate::startFacebookLogin(kit::Application& application, const QVariantMap& options) {
    kit::FacebookLogin& facebook = kit::FacebookLogin::sharedInstance();
    facebook.applicationDidFinishLaunchingWithOptions(application, options);
    facebook.activateApp();
}

void ORVAppDelegate::openTagManagerContainer() {
    kit::TagManager& tagManager = kit::TagManager::sharedInstance();
    tagManager.setLoggerLevel(5);
    // The container arrives later in containerAvailable, which the weak m_alive check skips after
    // teardown.
    tagManager.openContainerById(
        ORVClientConfigManager::sharedManager().gtmContainerId(), kit::TagManager::OpenType::PreferFresh,
        std::nullopt,
        [this, alive = std::weak_ptr<bool>(m_alive)](std::shared_ptr<kit::TagContainer> container) {
            if (!alive.expired()) {
                containerAvailable(container);
            }
        });
}

void ORVAppDelegate::containerAvailable(const std::shared_ptr<kit::TagContainer>& container) {
    // Stored even when null, so a failed open clears any earlier container and
    // applicationDidBecomeActive stops refreshing it.
    m_container = container;
    if (!m_container) {
        return;
    }
    // One handler serves both macros; the helper chooses the answer by the macro name passed in.
    const auto answer = [](const QString& macroName, const QVariantMap& parameters) {
        return ORVGTMHelper::sharedInstance().valueForMacro(macroName, parameters);
    };
    m_container->registerFunctionCallMacroHandler(answer, ORVGTMHelper::LocaleMacro);
    m_container->registerFunctionCallMacroHandler(answer, ORVGTMHelper::AppPrefixMacro);
    m_container->refresh();
}

void ORVAppDelegate::startAnalytics() {
    kit::WebAnalytics& web = kit::WebAnalytics::sharedInstance();
    web.setTrackUncaughtExceptions(false);
    web.setDispatchInterval(kWebAnalyticsDispatchInterval);
    // Both ids come from one object in the main bundle's info dictionary; a missing object or key
    // gives an empty id.
    const QJsonObject trackingIds =
        kit::Bundle::mainBundle().objectForInfoDictionaryKey(TrackingIDsKey).toObject();
    kit::UsageAnalytics& usage = kit::UsageAnalytics::sharedInstance();
    usage.setCrashReportingEnabled(true);
    web.trackerWithTrackingId(trackingIds.value(WebAnalyticsIdKey).toString());
    usage.startSession(trackingIds.value(UsageAnalyticsIdKey).toString());
}

void ORVAppDelegate::updateClientConfig() {
    ORVClientConfigManager::sharedManager().updateClientConfigFromRemote();
}

void ORVAppDelegate::setupUserCredentialsInvalidHandler() {
    m_userCredentialsInvalidHandler = ORVUserCredentialsInvalidHandler::initAndSetup();
}

void ORVAppDelegate::presentGuideOrRegisterForNotifications(kit::Application& application,
                                                            const QVariantMap& options) {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // First launch shows the full guide and leaves push registration to swipeGuideDidDismiss.
    if (defaults.boolForKey(IsFirstLaunchKey)) {
        presentSwipeGuideWithObjects({}, false, false);
        defaults.synchronize();
        return;
    }
    // A returning user who has not seen the payment guide gets the guide with the intro skipped,
    // but only while card payments are enabled.
    if (!defaults.contains(HasSeenPaymentGuideKey) &&
        ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        presentSwipeGuideWithObjects({}, true, false);
        return;
    }
    registerApplicationForRemoteNotifications(application);
    // A launch caused by a remote notification hands its payload on as an ordinary receive.
    const QVariant notification = options.value(kit::Application::LaunchOptionsRemoteNotificationKey);
    if (notification.isValid()) {
        receiveLaunchRemoteNotification(application, notification.toMap());
    }
    // Restores the denied-location state saved in the defaults.
    if (defaults.boolForKey(LocationDeniedKey)) {
        setLocationDenied();
    }
}

void ORVAppDelegate::migratePushSettings() {
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
}

void ORVAppDelegate::presentSwipeGuideWithObjects(const QList<ORVSwipeObject>& objects, bool skipIntroGuide,
                                                  bool skipCreditCardGuide) {
    // Set at once, so a card-page check arriving before the delayed presentation records a request
    // instead of scheduling a second guide.
    m_swipeGuidePending = true;
    std::weak_ptr<ORVAppDelegate> self;
    // The guide's delegate is the application's delegate pointer only when it is this object;
    // otherwise the weak pointer stays empty and the guide has none.
    if (const auto application =
            std::dynamic_pointer_cast<ORVAppDelegate>(kit::Application::sharedApplication().delegate());
        application.get() == this) {
        self = application;
    }
    // Runs after kSwipeGuideDelay; the block returns if swipeGuideDidDismiss has cleared the
    // pending flag, which cancels it.
    kit::Scheduler::shared().after(
        kSwipeGuideDelay, m_rootViewController.get(),
        [this, alive = std::weak_ptr<bool>(m_alive), self, objects, skipIntroGuide, skipCreditCardGuide] {
            if (alive.expired() || !m_swipeGuidePending) {
                return;
            }
            m_swipeGuidePending = false;
            const std::weak_ptr<ORVSwipeGuideViewControllerDelegate> delegate = self;
            m_swipeGuideViewController = kit::makeShared<ORVSwipeGuideViewController>(
                objects, skipIntroGuide, skipCreditCardGuide, delegate);
            // Takes a card-guide request made while pending and clears the flag in the same step.
            if (std::exchange(m_swipeGuideNeedsCreditCardGuide, false)) {
                m_swipeGuideViewController->addCreditCardGuide();
            }
            m_swipeGuideViewController->setModalPresentationStyle(
                kit::ViewController::ModalPresentationStyle::FullScreen);
            // Over whatever the root already presents: a guide refused by a busy root would
            // count as open for good and never report its dismissal.
            UIViewController_OrvantaLibrary::topMostViewController(m_rootViewController)
                ->presentViewController(m_swipeGuideViewController, true);
        });
}

// This and the next four methods only hand the call to the shared push manager.
void ORVAppDelegate::registerApplicationForRemoteNotifications(kit::Application& application) {
    ORVPushManager::sharedManager().registerApplicationForRemoteNotifications(application);
}

void ORVAppDelegate::receiveLaunchRemoteNotification(kit::Application& application,
                                                     const QVariantMap& payload) {
    ORVPushManager::sharedManager().applicationDidReceiveRemoteNotification(application, payload);
}

void ORVAppDelegate::setLocationDenied() {
    ORVLocationManager::sharedManager().setLocationDenied(true);
}

void ORVAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    kit::Application& application, const QByteArray& deviceToken) {
    ORVPushManager::sharedManager().applicationDidRegisterForRemoteNotificationsWithDeviceToken(application,
                                                                                                deviceToken);
}

void ORVAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    kit::Application& application, const QString& errorDescription) {
    ORVPushManager::sharedManager().applicationDidFailToRegisterForRemoteNotificationsWithError(
        application, errorDescription);
}

void ORVAppDelegate::applicationDidReceiveRemoteNotification(kit::Application& application,
                                                             const QVariantMap& payload) {
    ORVPushManager::sharedManager().applicationDidReceiveRemoteNotification(application, payload);
}

void ORVAppDelegate::presentFeedbackViewControllerForOrderWithId(const QVariant& orderId) {
    ORVOrderManager& orders = ORVOrderManager::sharedManager();
    // The order is looked up before the id is checked; an invalid or zero id, or no root, returns
    // without showing anything.
    const std::shared_ptr<DbOrder> order = orders.orderWithId(orderId);
    if (!orderId.isValid() || orderId.toLongLong() == 0 || !m_rootViewController) {
        return;
    }
    // The window is brought forward before either path presents.
    m_window->makeKeyAndVisible();
    if (order) {
        presentFeedbackViewControllerForOrder(order);
        return;
    }
    // The order is not stored locally, so an overlay covers the root while it is fetched.
    QPointer<kit::ProgressHUD> overlay = kit::ProgressHUD::showHUDAddedTo(m_rootViewController->view(), true);
    overlay->setRemoveFromSuperViewOnHide(true);
    // The overlay is held through a QPointer and hidden only while it still exists.
    const auto hideOverlay = [overlay] {
        if (overlay) {
            overlay->hide(true);
        }
    };
    orders.updateOrder(
        orderId.toLongLong(),
        [this, alive = std::weak_ptr<bool>(m_alive), hideOverlay](const std::shared_ptr<DbOrder>& fetched) {
            // The overlay is hidden on both outcomes, and a null fetched order shows nothing.
            hideOverlay();
            if (!alive.expired() && fetched) {
                presentFeedbackViewControllerForOrder(fetched);
            }
        },
        [hideOverlay](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { hideOverlay(); });
}

void ORVAppDelegate::presentFeedbackViewControllerForOrder(const std::shared_ptr<DbOrder>& order) {
    presentOverTopMostViewController(
        ORVFeedbackViewController::feedbackControllerWrappedInNavigationControllerForOrder(order));
}

void ORVAppDelegate::presentOverTopMostViewController(const std::shared_ptr<kit::ViewController>& screen) {
    const auto topMost = UIViewController_OrvantaLibrary::topMostViewController(m_rootViewController);
    // Every screen presented this way is full-screen and sits over whatever is currently on top.
    screen->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::FullScreen);
    topMost->presentViewController(screen, true);
}

void ORVAppDelegate::applicationDidBecomeActive(kit::Application& application) {
    // A badge count above zero is cleared, and the push manager is told of a receive with an empty
    // payload.
    if (application.applicationIconBadgeNumber() > 0) {
        ORVPushManager::sharedManager().removeApplicationBadgeNumber();
        ORVPushManager::sharedManager().applicationDidReceiveRemoteNotification(application, {});
    }
    // Registration is repeated on every activation while the push service is enabled.
    if (ORVPushManager::isServiceEnabled()) {
        registerApplicationForRemoteNotifications(application);
    }
    // The refresh time is in milliseconds and is divided by 1000; refreshed at 1,000,000,000 ms,
    // the container refreshes again once the clock passes 1,000,000 + kContainerStaleSeconds
    // seconds.
    if (m_container &&
        m_container->lastRefreshTime() / 1000 + kContainerStaleSeconds < kit::Clock::secondsSinceEpoch()) {
        m_container->refresh();
    }
}

// Collects every URL scheme in the bundle's info dictionary, lowercased so that matching ignores
// case; the list is rebuilt on each call.
QStringList ORVAppDelegate::ownURLSchemes() {
    QStringList schemes;
    const QJsonArray types =
        kit::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleURLTypes")).toArray();
    for (const QJsonValue& type : types) {
        for (const QJsonValue& scheme :
             type.toObject().value(QStringLiteral("CFBundleURLSchemes")).toArray()) {
            schemes << scheme.toString().toLower();
        }
    }
    return schemes;
}

bool ORVAppDelegate::applicationOpenURL(kit::Application& application, const QUrl& url,
                                        const QString& sourceApplication, const QVariant& annotation) {
    // Social sign-in sees the URL first, and if either claims it nothing else is tried.
    if (kit::FacebookLogin::sharedInstance().applicationOpenURL(application, url, sourceApplication,
                                                                annotation) ||
        kit::GoogleSignIn::sharedInstance().handleURL(url, sourceApplication, annotation)) {
        return true;
    }
    // Example: "<scheme>://confirm/1234" has path "/1234" and code "1234", which passes; every
    // slash is removed, so "/12/34" also passes, while "/12345" and "/12a4" do not.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (url.host() == kConfirmHost && ownURLSchemes().contains(url.scheme().toLower())) {
        const QString code = url.path().remove(QLatin1Char('/'));
        if (fourDigits.match(code).hasMatch()) {
            sendSmsCodeToSmsValidationViewController(code);
        }
    }
    // true is returned for every URL, handled or not.
    return true;
}

void ORVAppDelegate::sendAllViewControllersToRoot() {
    m_rootViewController->showBookingView();
}

void ORVAppDelegate::presentSignInViewController() {
    m_rootViewController->showSignInView();
}

void ORVAppDelegate::goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId) {
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVBaseViewController::DismissAllViewControllersNotification);
    m_rootViewController->goToBookingViewAndPresentOrderWithOrderId(orderId);
}

void ORVAppDelegate::goToBookingViewControllerAndPrefillFromAddress(const std::shared_ptr<ORVAddress>& from,
                                                                    const std::shared_ptr<ORVAddress>& to,
                                                                    const std::shared_ptr<ORVAddress>& via,
                                                                    bool animated) {
    m_rootViewController->goToBookingViewControllerAndPrefillFromAddress(from, to, via, animated);
}

// Does nothing when the root presents nothing; otherwise it dismisses after kDismissModalDelay,
// holding the root only weakly so a root gone by then is skipped.
void ORVAppDelegate::dismissModalViewControllerIfPresented() {
    if (!m_rootViewController->presentedViewController()) {
        return;
    }
    std::weak_ptr<ORVRootViewController> root = m_rootViewController;
    kit::Scheduler::shared().after(kDismissModalDelay, m_rootViewController.get(), [root] {
        if (const auto strong = root.lock()) {
            strong->dismissViewController(true);
        }
    });
}

void ORVAppDelegate::sendSmsCodeToSmsValidationViewController(const QString& code) {
    // An SMS screen that is still open gets the code directly; only a weak pointer is kept, so a
    // closed screen falls through to a new one.
    if (const auto open = m_smsValidationViewController.lock()) {
        open->didReceiveSMSCodeViaURL(code);
        return;
    }
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    // A new screen needs a signed-in user with a real phone number and a root to present on, and
    // it gets no delegate.
    if (user && user->hasRealPhoneNumber() && m_rootViewController) {
        const auto screen = kit::makeShared<ORVSMSValidationViewController>(
            std::weak_ptr<ORVSMSValidationViewControllerDelegate>(), user->mobilePhoneNr(), false, false,
            false);
        // Stored before presenting, so a second link while it is open reaches this same screen.
        m_smsValidationViewController = screen;
        presentOverTopMostViewController(kit::makeShared<ORVNavigationViewController>(screen));
        screen->didReceiveSMSCodeViaURL(code);
        return;
    }
    // Otherwise an alert shows the "sms_phone_number_doesnt_match" text.
    UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(
        ORVTexts::text(QStringLiteral("sms_phone_number_doesnt_match")),
        ORVTexts::text(QStringLiteral("ok")));
}

// Called from the user manager's card-page check. It does nothing once the payment guide was seen
// or while card payments are off. Otherwise the card guide goes to the open guide, or is recorded
// for a pending one, or comes in a new guide that skips the intro.
void ORVAppDelegate::checkIfNewSwipeGuideNeedsToBePresented() {
    if (kit::UserDefaults::standardUserDefaults().contains(HasSeenPaymentGuideKey) ||
        !ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        return;
    }
    if (m_swipeGuideViewController) {
        m_swipeGuideViewController->addCreditCardGuide();
        return;
    }
    if (m_swipeGuidePending) {
        m_swipeGuideNeedsCreditCardGuide = true;
        return;
    }
    presentSwipeGuideWithObjects({}, true, false);
}

void ORVAppDelegate::swipeGuideDidDismiss(bool didRequestPushNotifications) {
    // Ignored when no guide is open or pending, so a repeated dismissal does not register twice.
    if (!m_swipeGuideViewController && !m_swipeGuidePending) {
        return;
    }
    // All three guide members are reset together, so the next check starts a fresh guide.
    m_swipeGuideViewController.reset();
    m_swipeGuidePending = false;
    m_swipeGuideNeedsCreditCardGuide = false;
    // If the guide already asked for push permission, registration is not repeated here.
    if (!didRequestPushNotifications) {
        registerApplicationForRemoteNotifications(kit::Application::sharedApplication());
    }
}
