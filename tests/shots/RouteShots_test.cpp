// The screens the application delegate's routes open, over the real shell and the stand-in:
// the SMS code screen after a link with a wrong code, while the new code is being sent, and the
// trip rating, on the default and the smallest phone. With ORV_SHOTS_DIR set it writes a PNG of
// each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "account/ORVSMSValidationViewController.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

/// The brand's application launched against the stand-in, active, with its passenger.
class RouteShots : public testing::Test {
protected:
    RouteShots() {
        EXPECT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        application().setDelegate(delegate);
        application().launch();
        application().becomeActive();
        EXPECT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        testsupport::advance(1);
    }
    ~RouteShots() override { application().setDelegate(nullptr); }

    static kit::Application& application() { return kit::Application::sharedApplication(); }

    sim::BookingService service;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

/// On the default and the smallest phone: the profile is in place before the shell launches.
class RouteShotsOnPhones : private testsupport::ProfileScope,
                           public RouteShots,
                           public testing::WithParamInterface<const char*> {
protected:
    RouteShotsOnPhones() : ProfileScope(GetParam()) {}
};

} // namespace

TEST_P(RouteShotsOnPhones, SmsCodeScreenSendingANewCodeAfterAWrongOne) {
    const QString number = QStringLiteral("+46701234567");
    ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(number);
    bool sent = false;
    OrvantaAPIClient::sharedClient().requestVerificationCodeForPhoneNumber(
        number, ORVSMSValidationViewController::VerificationEndpoint,
        [&sent](kit::HTTPRequestOperation&, const QJsonValue&) { sent = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&sent] { return sent; }));
    application().receiveURL(QUrl(QStringLiteral("brisvane://confirm/9876")));
    const auto screen = delegate->smsValidationViewController();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&screen] { return screen->errorTextLabel()->isVisible(); }));
    testsupport::advance(1);
    testsupport::saveShot(*delegate->window(), QStringLiteral("route-sms-code"));
    screen->closeButtonTouched(nullptr);
    testsupport::advance(1);
}

TEST_P(RouteShotsOnPhones, TripRating) {
    ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
        QJsonObject{{"OrderId", 31},
                    {"PickupTime", "2026-12-12T10:30:00+01:00"},
                    {"Status", "completed"},
                    {"To", QJsonObject{{"Id", 12},
                                       {"StreetName", "Sveavägen"},
                                       {"StreetNumber", 40},
                                       {"City", "Stockholm"},
                                       {"Type", "street"}}}},
        ORVUserManager::sharedManager().currentUser()->username(), true);
    delegate->presentFeedbackViewControllerForOrderWithId(31);
    testsupport::advance(1);
    ASSERT_NE(delegate->rootViewController()->presentedViewController(), nullptr);
    testsupport::saveShot(*delegate->window(), QStringLiteral("route-trip-rating"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, RouteShotsOnPhones, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);
