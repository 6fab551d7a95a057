#include "shell/ORVAppDelegate.h"

#include "core/ORVAppUtil.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVRemoteStringFileManager.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVRootViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/TagManager.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QJsonObject>

namespace {
const QString kLocaleMacro = QStringLiteral("Locale");
const QString kAppPrefixMacro = QStringLiteral("AppPrefix");
} // namespace

ORVAppDelegate::ORVAppDelegate() = default;
ORVAppDelegate::~ORVAppDelegate() = default;

ORVAppDelegate* ORVAppDelegate::sharedAppDelegate() {
    return dynamic_cast<ORVAppDelegate*>(kit::Application::sharedApplication().delegate().get());
}

bool ORVAppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                              const QVariantMap& options) {
    updateApplicationVersion();
    updateFirstLaunchFlag();
    setupTimeZone();
    registerArchiveClassAliases();
    setupBranding();
    makeRootViewControllerAndWindow();
    openTagManagerContainer();
    startAnalytics();
    updateClientConfig();
    setupUserCredentialsInvalidHandler();
    m_window->makeKeyAndVisible();
    presentGuideOrRegisterForNotifications(application, options);
    migratePushSettings();
    return true;
}

void ORVAppDelegate::updateApplicationVersion() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    const QString current = ORVAppUtil::currentAppVersion();
    const bool stored = defaults.contains(AppVersionKey);
    const QString previous = defaults.stringForKey(AppVersionKey);
    if (stored && previous == current) {
        return;
    }
    defaults.setString(current, AppVersionKey);
    defaults.synchronize();
    if (stored) {
        ORVRemoteStringFileManager::deleteDictionaryWithAppVersion(previous);
    }
}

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

void ORVAppDelegate::openTagManagerContainer() {
    kit::TagManager& tagManager = kit::TagManager::sharedInstance();
    tagManager.setLoggerLevel(5);
    tagManager.openContainerById(
        ORVClientConfigManager::sharedManager().gtmContainerId(), kit::TagManager::OpenType::PreferFresh,
        std::nullopt,
        [this](std::shared_ptr<kit::TagContainer> container) { containerAvailable(container); });
}

void ORVAppDelegate::containerAvailable(const std::shared_ptr<kit::TagContainer>& container) {
    m_container = container;
    if (!m_container) {
        return;
    }
    m_container->registerFunctionCallMacroHandler(
        [](const QString&, const QVariantMap&) {
            return QVariant(ORVLocalization::sharedLocalization().currentLocale());
        },
        kLocaleMacro);
    m_container->registerFunctionCallMacroHandler(
        [](const QString&, const QVariantMap&) {
            return QVariant(kit::Bundle::mainBundle().localizedString(kAppPrefixMacro));
        },
        kAppPrefixMacro);
    m_container->refresh();
}

void ORVAppDelegate::startAnalytics() {
    kit::WebAnalytics& web = kit::WebAnalytics::sharedInstance();
    web.setTrackUncaughtExceptions(false);
    web.setDispatchInterval(kWebAnalyticsDispatchInterval);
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

void ORVAppDelegate::setupUserCredentialsInvalidHandler() {}

void ORVAppDelegate::presentGuideOrRegisterForNotifications(kit::Application& application,
                                                            const QVariantMap& options) {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(IsFirstLaunchKey)) {
        presentSwipeGuide(false, false);
        defaults.synchronize();
        return;
    }
    if (!defaults.contains(HasSeenPaymentGuideKey) &&
        ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        presentSwipeGuide(true, false);
        return;
    }
    registerApplicationForRemoteNotifications(application);
    const QVariant notification = options.value(kit::Application::LaunchOptionsRemoteNotificationKey);
    if (notification.isValid()) {
        receiveLaunchRemoteNotification(application, notification.toMap());
    }
    if (defaults.boolForKey(LocationDeniedKey)) {
        setLocationDenied();
    }
}

void ORVAppDelegate::migratePushSettings() {
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
}

void ORVAppDelegate::presentSwipeGuide(bool, bool) {}

void ORVAppDelegate::registerApplicationForRemoteNotifications(kit::Application&) {}

void ORVAppDelegate::receiveLaunchRemoteNotification(kit::Application&, const QVariantMap&) {}

void ORVAppDelegate::setLocationDenied() {}
