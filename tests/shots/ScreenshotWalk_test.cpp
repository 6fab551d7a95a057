// Launches the application against the stand-in for each device profile and, when
// ORV_SHOTS_DIR is set, writes a PNG of each screen at the device scale, so a person can look
// at what the application shows.
#include "AppDelegate.h"

#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderManager.h"
#include "booking/screen/ORVBookingRows.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVDrawerViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "support/BookingRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

/// The service rejects the passenger's credentials: the error helper reports it.
void rejectCredentials() {
    const ORVErrorMessageHelper helper(
        kit::HTTPURLResponse(QUrl(), 401,
                             {{QStringLiteral("Warning"), QStringLiteral("invalidcredentials")}}),
        std::nullopt);
    (void)helper;
}

/// A trip of the running passenger picked up a few minutes ago, so the menu shows its badge.
void storeActiveOrder() {
    kit::ManagedObjectContext& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    auto order = context.insertNewObject<DbOrder>();
    order->setOwnerEmail(ORVUserManager::sharedManager().currentUser()->username());
    order->setStatus(QStringLiteral("Driving"));
    order->setIsCompleted(false);
    order->setPickupTime(kit::Clock::now().addSecs(-300));
    context.save();
}

} // namespace

TEST(ScreenshotWalk, RootScreenAndOpenMenu) {
    const kit::DeviceProfile saved = kit::DeviceProfile::current();
    for (const kit::DeviceProfile& profile : kit::DeviceProfile::all()) {
        if (profile.isTablet()) {
            continue;
        }
        SCOPED_TRACE(profile.name.toStdString());
        kit::DeviceProfile::setCurrent(profile);
        // A later launch with the guide seen: the guide has pictures of its own.
        kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
        defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        sim::BookingService service;
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());

        kit::Application& application = kit::Application::sharedApplication();
        application.setDelegate(std::make_shared<AppDelegate>());
        application.launch();
        application.becomeActive();
        ASSERT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        // Nothing is pictured before the launch's requests are answered: the passenger's order
        // list, asked for once the account is known, redraws the menu and the booking screen when
        // its answer comes, and on a busy machine an answer still on its way lands at a later step.
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::advance(1);
        ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->window()->size(), profile.size());
        testsupport::saveShot(*shell->window(), QStringLiteral("01-root"));
        // The passenger choices, from the bundled or the downloaded configuration, are counts in
        // no language, so the row reads the same beside texts of any language.
        const auto booking = shell->rootViewController()->bookViewController();
        ASSERT_NE(booking, nullptr);
        ASSERT_NE(booking->passengerOptionCell(), nullptr);
        const QString passengers = booking->passengerOptionCell()->detailLabel()->text();
        EXPECT_FALSE(passengers.isEmpty());
        EXPECT_FALSE(passengers.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
            << passengers.toStdString();

        if (ORVOrderManager::sharedManager().userActiveOrderCount() == 0) {
            storeActiveOrder();
        }
        shell->rootViewController()->toggleMenu();
        testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.1);
        testsupport::saveShot(*shell->window(), QStringLiteral("02-menu-open"));

        rejectCredentials();
        testsupport::advance(1);
        ASSERT_TRUE(kit::AlertView::anyVisible());
        testsupport::saveShot(*shell->window(), QStringLiteral("03-signed-out"));
        const auto alert = kit::AlertView::visibleAlert();
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        testsupport::advance(1);
        application.resignActive();
        application.setDelegate(nullptr);
    }
    kit::DeviceProfile::setCurrent(saved);
}
