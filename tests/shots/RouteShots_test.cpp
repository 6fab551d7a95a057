// The screens the application delegate's routes open, over the real shell and the stand-in:
// the SMS code screen after a link with a wrong code, and the trip rating. With ORV_SHOTS_DIR
// set it writes a PNG of each at the device scale.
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

TEST(RouteShots, SmsCodeScreenAndTripRating) {
    sim::BookingService service;
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    kit::Application& application = kit::Application::sharedApplication();
    const auto delegate = std::make_shared<AppDelegate>();
    application.setDelegate(delegate);
    application.launch();
    application.becomeActive();
    ASSERT_TRUE(
        testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
    testsupport::advance(1);

    const QString number = QStringLiteral("+46701234567");
    ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(number);
    bool sent = false;
    OrvantaAPIClient::sharedClient().requestVerificationCodeForPhoneNumber(
        number, ORVSMSValidationViewController::VerificationEndpoint,
        [&sent](kit::HTTPRequestOperation&, const QJsonValue&) { sent = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&sent] { return sent; }));
    application.receiveURL(QUrl(QStringLiteral("brisvane://confirm/9876")));
    const auto screen = delegate->smsValidationViewController();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&screen] { return screen->errorTextLabel()->isVisible(); }));
    testsupport::advance(1);
    testsupport::saveShot(delegate->window()->grab(), QStringLiteral("route-sms-code"));
    screen->closeButtonTouched(nullptr);
    testsupport::advance(1);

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
    testsupport::saveShot(delegate->window()->grab(), QStringLiteral("route-trip-rating"));
    application.setDelegate(nullptr);
}
