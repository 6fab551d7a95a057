#pragma once

#include "core/ORVPushRoutes.h"
#include "shell/guide/ORVSwipeGuideViewControllerDelegate.h"
#include "shell/guide/ORVSwipeObject.h"

#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/NavigationControllerDelegate.h"

#include <QPointer>
#include <QTimeZone>
#include <memory>

class DbOrder;
class ORVAddress;
class ORVRootViewController;
class ORVSMSValidationViewController;
class ORVSwipeGuideViewController;
class ORVUserCredentialsInvalidHandler;

namespace kit {
class ManagedObjectContext;
class ManagedObjectModel;
class PersistentStoreCoordinator;
class TagContainer;
class TagManager;
class ViewController;
class Window;
} // namespace kit

/// The library's application delegate: runs the launch (bookkeeping, branding, the root
/// screen and its window, analytics, configuration, guide or notifications) and is the one
/// place through which the rest of the library reaches the window and the root screen.
class ORVAppDelegate : public kit::ApplicationDelegate,
                       public kit::NavigationControllerDelegate,
                       public ORVPushRoutes,
                       public ORVSwipeGuideViewControllerDelegate {
public:
    static inline const QString AppVersionKey = QStringLiteral("appVersion");
    static inline const QString IsFirstLaunchKey = QStringLiteral("IsFirstLaunch");
    static inline const QString HasSeenPaymentGuideKey = QStringLiteral("hasSeenPaymentGuide");
    static inline const QString LocationDeniedKey = QStringLiteral("locationDenied");
    static inline const QString TrackingIDsKey = QStringLiteral("TrackingIDs");
    static inline const QString WebAnalyticsIdKey = QStringLiteral("GAI-ID");
    static inline const QString UsageAnalyticsIdKey = QStringLiteral("Flurry-ID");
    static constexpr double kWebAnalyticsDispatchInterval = 20;

    ORVAppDelegate();
    ~ORVAppDelegate() override;

    /// The running application's delegate as the library's, or null before one is installed.
    static ORVAppDelegate* sharedAppDelegate();

    bool applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                  const QVariantMap& options) override;

    void applicationDidBecomeActive(kit::Application& application) override;
    /// An incoming link, offered to the Facebook login service, then to Google sign-in; a link
    /// either takes ends there. A "confirm" link carries an SMS code as its path; it is taken
    /// only with one of the application's own schemes and a code of exactly four ASCII digits.
    bool applicationOpenURL(kit::Application& application, const QUrl& url, const QString& sourceApplication,
                            const QVariant& annotation) override;

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& application,
                                                                     const QByteArray& deviceToken) override;
    void
    applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application& application,
                                                                const QString& errorDescription) override;
    void applicationDidReceiveRemoteNotification(kit::Application& application,
                                                 const QVariantMap& payload) override;

    // ---- routes ----
    /// The rating screen of the order, over the top-most presented screen. An order not stored
    /// yet is fetched first under a progress overlay; a failed fetch only removes the overlay.
    /// An order id of nothing or 0 does nothing.
    void presentFeedbackViewControllerForOrderWithId(const QVariant& orderId) override;
    void sendAllViewControllersToRoot();
    void presentSignInViewController();
    void goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId) override;
    /// Back to the booking screen, which takes the addresses (each may be null); animated, the
    /// main stack turns over from the right on the way.
    void goToBookingViewControllerAndPrefillFromAddress(const std::shared_ptr<ORVAddress>& from,
                                                        const std::shared_ptr<ORVAddress>& to,
                                                        const std::shared_ptr<ORVAddress>& via,
                                                        bool animated);
    /// When the root screen presents a screen, dismisses it, animated, 0.5 s later.
    void dismissModalViewControllerIfPresented();
    /// The open SMS code screen takes the code; without one, a new screen for the current
    /// user's real number opens over the top-most presented screen and takes it; without a real
    /// number, an alert says the number does not match.
    void sendSmsCodeToSmsValidationViewController(const QString& code);
    /// Adds the guide's card page, or asks for a guide with only that page, when card payments
    /// are on and the page was never built. A guide asked for and not yet shown counts as open:
    /// it gets the card page once it exists.
    void checkIfNewSwipeGuideNeedsToBePresented();
    /// The guide closed; without its own push request the application registers now. Only the
    /// first report of an open guide counts.
    void swipeGuideDidDismiss(bool didRequestPushNotifications) override;
    /// The onboarding guide while it is presented.
    std::shared_ptr<ORVSwipeGuideViewController> swipeGuideViewController() const {
        return m_swipeGuideViewController;
    }
    static constexpr double kSwipeGuideDelay = 0.1;

    /// The schemes the application registered for its links (bundle setting "CFBundleURLTypes").
    static QStringList ownURLSchemes();
    /// A container refreshed longer ago than this is refreshed on activation.
    static constexpr double kContainerStaleSeconds = 900;
    static constexpr double kDismissModalDelay = 0.5;

    kit::Window* window() const { return m_window.get(); }
    std::shared_ptr<ORVRootViewController> rootViewController() const { return m_rootViewController; }
    std::shared_ptr<kit::TagContainer> container() const { return m_container; }
    /// The SMS code screen that is open, if any; it registers itself when its view has loaded.
    std::shared_ptr<ORVSMSValidationViewController> smsValidationViewController() const {
        return m_smsValidationViewController.lock();
    }
    void setSmsValidationViewController(const std::weak_ptr<ORVSMSValidationViewController>& screen) {
        m_smsValidationViewController = screen;
    }
    std::shared_ptr<ORVUserCredentialsInvalidHandler> userCredentialsInvalidHandler() const {
        return m_userCredentialsInvalidHandler;
    }
    // The local store's stack, each part made on first use.
    kit::ManagedObjectContext& managedObjectContext() const;
    std::shared_ptr<const kit::ManagedObjectModel> managedObjectModel() const;
    std::shared_ptr<kit::PersistentStoreCoordinator> persistentStoreCoordinator() const;
    /// The folder the store file and the application's documents live in.
    static QString applicationDocumentsDirectory();

    /// The brand's zone, which the launch makes the application's.
    QTimeZone timeZone() const { return m_timeZone; }

protected:
    // The launch, step by step, in the order it runs them.
    virtual void updateApplicationVersion();
    virtual void updateFirstLaunchFlag();
    virtual void setupTimeZone();
    virtual void registerArchiveClassAliases();
    virtual void setupBranding();
    virtual void makeRootViewControllerAndWindow();
    /// The Facebook login service's launch hook and app-activation event.
    virtual void startFacebookLogin(kit::Application& application, const QVariantMap& options);
    virtual void openTagManagerContainer();
    virtual void startAnalytics();
    virtual void updateClientConfig();
    virtual void setupUserCredentialsInvalidHandler();
    virtual void presentGuideOrRegisterForNotifications(kit::Application& application,
                                                        const QVariantMap& options);
    virtual void migratePushSettings();

    // What step 11 hands on: the guide, the push manager and the location service.
    /// 0.1 s later, makes the guide with this delegate as its delegate, keeps it and presents it,
    /// animated and full-screen, over the root screen; from now until it reports its
    /// dismissal it counts as open.
    virtual void presentSwipeGuideWithObjects(const QList<ORVSwipeObject>& objects, bool skipIntroGuide,
                                              bool skipCreditCardGuide);
    virtual void registerApplicationForRemoteNotifications(kit::Application& application);
    virtual void receiveLaunchRemoteNotification(kit::Application& application, const QVariantMap& payload);
    virtual void setLocationDenied();

    /// Stores the opened container and registers the macro handlers.
    void containerAvailable(const std::shared_ptr<kit::TagContainer>& container);
    /// Presents `screen` over the top-most screen the root presents, animated.
    void presentOverTopMostViewController(const std::shared_ptr<kit::ViewController>& screen);
    void presentFeedbackViewControllerForOrder(const std::shared_ptr<DbOrder>& order);

private:
    std::unique_ptr<kit::Window> m_window;
    std::shared_ptr<ORVRootViewController> m_rootViewController;
    std::shared_ptr<kit::TagContainer> m_container;
    std::weak_ptr<ORVSMSValidationViewController> m_smsValidationViewController;
    std::shared_ptr<ORVUserCredentialsInvalidHandler> m_userCredentialsInvalidHandler;
    QTimeZone m_timeZone;
    std::shared_ptr<ORVSwipeGuideViewController> m_swipeGuideViewController;
    /// A guide was asked for and is not made yet.
    bool m_swipeGuidePending = false;
    /// The card page was asked for while the guide was pending.
    bool m_swipeGuideNeedsCreditCardGuide = false;
    /// Lets a late callback tell whether this delegate still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
