/*
 * Picks the launch path from the current device profile. A tablet gets web analytics set up from
 * the bundle's info dictionary and its own window holding the web view controller. Any other
 * device gets the brand object installed and the base delegate's launch.
 */
#include "AppDelegate.h"

#include "IpadWebViewViewController.h"
#include "LibraryImplementation.h"

#include "core/OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QJsonObject>

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                           const QVariantMap& options) {
    // The tablet branch returns before the base launch, so on a tablet no library delegate is ever
    // set.
    if (kit::DeviceProfile::current().isTablet()) {
        kit::WebAnalytics& web = kit::WebAnalytics::sharedInstance();
        web.setTrackUncaughtExceptions(false);
        web.setDispatchInterval(kTabletDispatchInterval);
        const QJsonObject trackingIds =
            kit::Bundle::mainBundle().objectForInfoDictionaryKey(TrackingIDsKey).toObject();
        // A missing dictionary entry or key yields an empty object, so the tracking id becomes an
        // empty string.
        web.trackerWithTrackingId(trackingIds.value(WebAnalyticsIdKey).toString());
        // Holding the window in the member keeps it alive after launch returns.
        m_tabletWindow = std::make_unique<kit::Window>();
        m_tabletWindow->setRootViewController(kit::makeShared<IpadWebViewViewController>());
        m_tabletWindow->makeKeyAndVisible();
        return true;
    }
    // The brand object is set before the launch is handed to the base delegate, so that launch
    // already sees it.
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVAppDelegate::applicationDidFinishLaunchingWithOptions(application, options);
    return true;
}
