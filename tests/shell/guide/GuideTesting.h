/*
 * Shared fixture and helpers for the swipe-guide tests. GuideTest::SetUp fixes the device profile,
 * brand, language, analytics tracker and a location manager fed by a fake position source, then
 * installs the base configuration. Tests override configuration keys with configure, build guides
 * with makeGuide and present them with show, which creates the window and a plain root screen on
 * first use. RecordingGuide and RecordingDelegate log permission requests and dismissal reports
 * while still running the base behaviour, so tests can check both the calls and their effects.
 */
#pragma once

#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "support/FakePositionSource.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/controls/StyledControlsTest.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace guidetest {

/// Hears the guide's dismissal reports.
class RecordingDelegate : public ORVSwipeGuideViewControllerDelegate {
public:
    // One entry per swipeGuideDidDismiss call, in call order, so a second report shows up as a
    // second entry.
    QList<bool> reports;
    void swipeGuideDidDismiss(bool didRequestPushNotifications) override {
        reports << didRequestPushNotifications;
    }
};

/// The guide with its two requests recorded, in order, before it makes them.
class RecordingGuide : public ORVSwipeGuideViewController {
public:
    using ORVSwipeGuideViewController::ORVSwipeGuideViewController;
    QStringList requests;

protected:
    // The request is recorded before the base call runs, so the list order matches the order in
    // which the guide decided to ask.
    void requestLocationServices() override {
        requests << QStringLiteral("location");
        ORVSwipeGuideViewController::requestLocationServices();
    }
    void requestPushNotifications() override {
        requests << QStringLiteral("push");
        ORVSwipeGuideViewController::requestPushNotifications();
    }
};

/// A window whose root screen presents the guide, with the test brand, a tracker, a position
/// source the test drives and the configuration the test gives.
class GuideTest : public testing::Test {
protected:
    void SetUp() override {
        // This profile gives the 375-point screen width that the guide tests use as the page
        // width.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("375x667")));
        OrvantaLibrary::library().setLibraryDelegate(brand);
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        // The fake is moved into the location manager chain. source is a non-owning pointer, valid
        // only while the registered manager lives.
        auto fake = std::make_unique<testsupport::FakePositionSource>();
        source = fake.get();
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        // The shared configuration manager is reset to the defaults alone, so keys set by an
        // earlier test do not carry over.
        configure({});
    }

    // Each call rebuilds the configuration from the three defaults, and keys in config replace
    // them. For example, configure({{"ContactPhone", ""}}) keeps the default email and
    // FixedPriceEnabled true. A later configure({}) also drops any key set by an earlier call.
    static void configure(const QJsonObject& config) {
        QJsonObject merged{{"ContactEmail", "help@brisvane.invalid"},
                           {"ContactPhone", "+46 8 555 010 10"},
                           {"FixedPriceEnabled", true}};
        for (auto it = config.begin(); it != config.end(); ++it) {
            merged.insert(it.key(), it.value());
        }
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(merged);
    }

    // The object list is empty: the guide builds its pages from the two flags and the
    // configuration, as the page-list tests check. Every guide reports to the fixture's one
    // delegate.
    std::shared_ptr<RecordingGuide> makeGuide(bool skipIntro, bool skipCard) {
        return kit::makeShared<RecordingGuide>(QList<ORVSwipeObject>{}, skipIntro, skipCard, delegate);
    }

    /// Presents `guide` over the root screen and lets the slide finish.
    void show(const std::shared_ptr<ORVSwipeGuideViewController>& guide) {
        // The window is built once per fixture and reused by later calls. A test that changes the
        // device profile resets window to get a new one.
        if (!window) {
            window = std::make_unique<kit::Window>(kit::DeviceProfile::current());
            root = ORVBaseViewController::viewController();
            window->setRootViewController(root);
            window->makeKeyAndVisible();
        }
        // The present is animated, so one second is advanced to let the slide finish before a test
        // asserts on layout.
        root->presentViewController(guide, true);
        testsupport::advance(1);
    }

    static QStringList actionKeys(const ORVSwipeGuideViewController& guide) {
        QStringList keys;
        for (const ORVSwipeObject& object : guide.swipeObjectArray()) {
            // A page with an empty action key is the last page, listed as "last" so expected lists
            // can name it.
            keys << (object.actionKey().isEmpty() ? QStringLiteral("last") : object.actionKey());
        }
        return keys;
    }

    /// The recorded web-analytics hits with `field` set, as that field's values.
    static QStringList hitValues(const QString& field) { return testsupport::webAnalyticsValues(field); }

    // Installed as the library delegate in SetUp.
    std::shared_ptr<styledtest::TestBrand> brand = std::make_shared<styledtest::TestBrand>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    testsupport::FakePositionSource* source = nullptr;
    std::unique_ptr<kit::Window> window;
    // Stays null until the first show.
    std::shared_ptr<ORVBaseViewController> root;
};

} // namespace guidetest
