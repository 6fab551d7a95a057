/*
 * Tests the routes the app delegate handles: confirm links that reach the SMS verification screen,
 * the feedback route for an order id, re-reading an order, and prefilling the booking screen. The
 * fixture marks a later launch with the payment guide already seen, starts the simulated booking
 * service and points the API client at it. It then launches and activates the app and waits for a
 * current user before taking the root controller. Tests follow the chain of presented controllers
 * through topMost, count the requests the service received, and use advance and waitFor so timers
 * and replies can run.
 */
#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "account/ORVPincodeView.h"
#include "account/ORVSMSValidationViewController.h"
#include "addresses/DbAddress.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "orders/ORVFeedbackViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/services/social/FacebookLogin.h"
#include "kit/services/social/GoogleSignIn.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Set on the current user and expected both as the SMS screen's number and as the PhoneNumber the
// service receives.
const QString kRealNumber = QStringLiteral("+46701234567");

/// A finished trip as the booking service describes it.
QJsonObject orderObject(qint64 orderId) {
    // Tests assert these values after storing: status "completed", price 245.5, a destination that
    // renders as "Sveavägen 40", and one delivery-company entry.
    return QJsonObject{
        {"OrderId", orderId},
        {"OrderDate", "2026-12-12T10:00:00+01:00"},
        {"PickupTime", "2026-12-12T10:30:00+01:00"},
        {"Status", "completed"},
        {"Price", 245.5},
        {"Currency", "SEK"},
        {"From", QJsonObject{{"Id", 11},
                             {"StreetName", "Drottninggatan"},
                             {"StreetNumber", 5},
                             {"City", "Stockholm"},
                             {"Type", "street"}}},
        {"To", QJsonObject{{"Id", 12},
                           {"StreetName", "Sveavägen"},
                           {"StreetNumber", 40},
                           {"City", "Stockholm"},
                           {"Type", "street"}}},
        {"DeliveryCompanyInformation",
         QJsonArray{QJsonObject{{"Name", "Brisvane Taxi"}, {"VehicleId", "1042"}}}},
    };
}

/// The brand's delegate launched against the stand-in, active, with its anonymous passenger: a
/// later launch, with the guide's card page seen, so no guide comes up.
class RoutesTest : public testing::Test {
protected:
    // The defaults are written before launch because the delegate reads them while launching. The
    // base URL is likewise set before launch, so every request from the app goes to the local
    // service.
    RoutesTest() {
        kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
        defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        EXPECT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        delegate = std::make_shared<AppDelegate>();
        application().setDelegate(delegate);
        application().launch();
        application().becomeActive();
        // The passenger is created asynchronously, so the root is taken only after a current user
        // exists and one more second has been advanced.
        EXPECT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        testsupport::advance(1);
        root = delegate->rootViewController();
    }

    static kit::Application& application() { return kit::Application::sharedApplication(); }

    // Follows presentedViewController from the root until none is left, so root → navigation → SMS
    // navigation returns the SMS navigation.
    std::shared_ptr<kit::ViewController> topMost() const {
        std::shared_ptr<kit::ViewController> screen = root;
        while (const auto presented = screen->presentedViewController()) {
            screen = presented;
        }
        return screen;
    }

    /// Gives the passenger a real number and has the service send it a code, as the passenger
    /// would have asked before the link arrived.
    void giveThePassengerARealNumberWithACodeSent() {
        // The number is stored before the code request, so a later confirm link finds a real
        // number on the passenger. With an empty failure callback, a failed request surfaces only
        // as this waitFor timing out.
        ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(kRealNumber);
        bool sent = false;
        OrvantaAPIClient::sharedClient().requestVerificationCodeForPhoneNumber(
            kRealNumber, ORVSMSValidationViewController::VerificationEndpoint,
            [&sent](kit::HTTPRequestOperation&, const QJsonValue&) { sent = true; }, {});
        ASSERT_TRUE(testsupport::waitFor([&sent] { return sent; }));
    }

    /// Presents a screen of its own over the root, as another route or the passenger would.
    std::shared_ptr<ORVNavigationViewController> presentSomeScreen() {
        // Presented without animation, and one advanced second lets the presentation finish, so
        // the next route finds this navigation as the top-most screen.
        const auto navigation =
            kit::makeShared<ORVNavigationViewController>(ORVBaseViewController::viewController());
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        return navigation;
    }

    // Counts POST userverification requests whose Code matches, which lets a test prove that
    // exactly one check was sent per link.
    int codeChecks(const QString& code) const {
        int count = 0;
        for (const sim::Request& request : service.requests("POST", "userverification")) {
            count += request.jsonObject().value("Code").toString() == code ? 1 : 0;
        }
        return count;
    }

    // Returns whether the application reported the URL as handled.
    bool receive(const char* link) { return application().receiveURL(QUrl(QString::fromUtf8(link))); }

    sim::BookingService service;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ORVRootViewController> root;
};

template <class Screen>
std::shared_ptr<Screen> rootScreenOf(const std::shared_ptr<kit::ViewController>& presented) {
    const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented);
    return navigation && !navigation->viewControllers().empty()
               ? std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front())
               : nullptr;
}

} // namespace

// ---- the confirm link ----

TEST_F(RoutesTest, AnOpenSmsScreenTakesTheCodeAndNoNewScreenOpens) {
    // The screen registers with the delegate only after loading, hence the advance before the
    // check. The link then fills the pincode and triggers exactly one check. The error label
    // appearing shows the check failed, and the failure stays on the screen instead of opening an
    // alert or a second screen.
    giveThePassengerARealNumberWithACodeSent();
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(
        std::weak_ptr<ORVSMSValidationViewControllerDelegate>(), kRealNumber, false, false, false);
    const auto navigation = kit::makeShared<ORVNavigationViewController>(screen);
    root->presentViewController(navigation, false);
    testsupport::advance(1);
    ASSERT_EQ(delegate->smsValidationViewController(), screen) << "the screen registers itself once loaded";

    EXPECT_TRUE(receive("brisvane://confirm/9876"));
    EXPECT_EQ(screen->pincodeView()->getCode(), "9876");
    ASSERT_TRUE(testsupport::waitFor([this] { return codeChecks("9876") == 1; }));
    ASSERT_TRUE(testsupport::waitFor([&screen] { return screen->errorTextLabel()->isVisible(); }));
    testsupport::advance(1);
    EXPECT_EQ(topMost(), navigation) << "no second screen";
    EXPECT_FALSE(kit::AlertView::anyVisible()) << "a wrong code is shown on the screen, not in an alert";
}

TEST_F(RoutesTest, ARealNumberOpensTheSmsScreenOverTheTopMostScreenAndVerifiesAtOnce) {
    giveThePassengerARealNumberWithACodeSent();
    const auto covered = presentSomeScreen();

    // The route presents over the covered navigation, not over the root, and fills the code before
    // any advance.
    EXPECT_TRUE(receive("brisvane://confirm/1234"));
    const auto presented = covered->presentedViewController();
    const auto screen = rootScreenOf<ORVSMSValidationViewController>(presented);
    ASSERT_NE(screen, nullptr) << "the SMS screen opens over the screen already presented";
    EXPECT_EQ(delegate->smsValidationViewController(), screen);
    EXPECT_EQ(screen->number(), kRealNumber);
    EXPECT_EQ(screen->pincodeView()->getCode(), "1234");
    testsupport::advance(1);

    ASSERT_TRUE(testsupport::waitFor([&screen] { return screen->codeWasValidated(); }));
    EXPECT_EQ(codeChecks("1234"), 1);
    EXPECT_EQ(service.lastRequest("POST", "userverification")->jsonObject().value("PhoneNumber").toString(),
              kRealNumber);
    // Four seconds passes the 3.5-second close delay, leaving the covered screen on top again.
    testsupport::advance(4);
    EXPECT_EQ(topMost(), covered) << "a verified code closes the screen 3.5 s later";
}

TEST_F(RoutesTest, APlaceholderNumberGetsTheMismatchAlert) {
    // The launch passenger has only a placeholder number, so the link yields the mismatch alert
    // and sends no check.
    ASSERT_FALSE(ORVUserManager::sharedManager().currentUser()->hasRealPhoneNumber());
    EXPECT_TRUE(receive("brisvane://confirm/1234"));
    testsupport::processEvents();
    ASSERT_TRUE(kit::AlertView::anyVisible());
    EXPECT_EQ(kit::AlertView::visibleAlert()->message(),
              ORVLocalization::sharedLocalization().getStringForKey("sms_phone_number_doesnt_match"));
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(codeChecks("1234"), 0);
}

TEST_F(RoutesTest, ALinkASocialSignInServiceTakesNeverReachesTheSmsRoute) {
    // Handled-URL counts accumulate across cases: the second case expects FacebookLogin still at 1
    // from the first and GoogleSignIn at 1. Neither social link creates the SMS screen.
    kit::FacebookLogin::sharedInstance().setURLScheme("fb4711");
    kit::GoogleSignIn::sharedInstance().setURLScheme("brisvane-signin");
    ORVUserManager::sharedManager().currentUser()->setMobilePhoneNr(kRealNumber);
    struct Case {
        const char* link;
        int facebook;
        int google;
    };
    const Case cases[] = {{"fb4711://confirm/1234", 1, 0}, {"brisvane-signin://confirm/1234", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_TRUE(receive(c.link));
        EXPECT_EQ(kit::FacebookLogin::sharedInstance().handledURLs().size(), c.facebook);
        EXPECT_EQ(kit::GoogleSignIn::sharedInstance().handledURLs().size(), c.google);
        EXPECT_EQ(delegate->smsValidationViewController(), nullptr);
        EXPECT_EQ(topMost(), root);
    }
    // Our own scheme is neither service's: it goes on to the SMS route.
    EXPECT_TRUE(receive("brisvane://confirm/1234"));
    EXPECT_NE(delegate->smsValidationViewController(), nullptr);
}

// ---- the rating route ----

TEST_F(RoutesTest, TheRatingOfOrderZeroDoesNothing) {
    // Requests are cleared first so that any fetch of order 0 would show up. Integer 0, the string
    // "0" and an empty QVariant all leave no screen, no overlay and no request.
    service.clearRequests();
    for (const QVariant& id : {QVariant(0), QVariant("0"), QVariant()}) {
        delegate->presentFeedbackViewControllerForOrderWithId(id);
    }
    testsupport::advance(1);
    EXPECT_EQ(topMost(), root);
    EXPECT_EQ(kit::ProgressHUD::HUDForView(root->view()), nullptr);
    EXPECT_TRUE(service.requests("GET", "booking/0").isEmpty());
}

TEST_F(RoutesTest, AStoredOrderIsRatedOverTheTopMostScreen) {
    // The string "31" resolves to the order saved locally, which goes to the screen without a
    // fetch.
    const auto stored =
        ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(orderObject(31), "anna", true);
    const auto covered = presentSomeScreen();
    service.clearRequests();

    delegate->presentFeedbackViewControllerForOrderWithId(QVariant("31"));
    const auto presented = covered->presentedViewController();
    const auto screen = rootScreenOf<ORVFeedbackViewController>(presented);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->order(), stored);
    EXPECT_TRUE(service.requests("GET", "booking/31").isEmpty()) << "a stored order is not fetched";
    const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented);
    // The presenting navigation takes the app delegate as its navigation delegate.
    EXPECT_EQ(navigation->delegate().get(), static_cast<kit::NavigationControllerDelegate*>(delegate.get()));
    testsupport::advance(1);
    EXPECT_EQ(screen->streetLabel()->text(), "Sveavägen 40");
    EXPECT_FALSE(screen->title().isEmpty());
}

TEST_F(RoutesTest, AnUnstoredOrderIsFetchedUnderAnOverlayThenRated) {
    // The service knows order 42 but the local store does not, so the overlay shows immediately
    // and the screen appears only after the fetch completes.
    service.orders().add(orderObject(42));
    ASSERT_EQ(ORVOrderManager::sharedManager().orderWithId(42), nullptr);

    delegate->presentFeedbackViewControllerForOrderWithId(42);
    EXPECT_NE(kit::ProgressHUD::HUDForView(root->view()), nullptr);
    EXPECT_EQ(topMost(), root);

    ASSERT_TRUE(testsupport::waitFor([this] { return root->presentedViewController() != nullptr; }));
    const auto screen = rootScreenOf<ORVFeedbackViewController>(root->presentedViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->order(), ORVOrderManager::sharedManager().orderWithId(42));
    testsupport::advance(1);
    EXPECT_EQ(kit::ProgressHUD::HUDForView(root->view()), nullptr);
}

TEST_F(RoutesTest, AFailedFetchOnlyRemovesTheOverlay) {
    // The service has no order 43. Each poll advances half a second so the overlay's timers can
    // run before the check.
    delegate->presentFeedbackViewControllerForOrderWithId(43);
    EXPECT_NE(kit::ProgressHUD::HUDForView(root->view()), nullptr);
    ASSERT_TRUE(
        testsupport::waitFor([this] { return service.lastRequest("GET", "booking/43").has_value(); }));
    ASSERT_TRUE(testsupport::waitFor([this] {
        testsupport::advance(0.5);
        return kit::ProgressHUD::HUDForView(root->view()) == nullptr;
    }));
    EXPECT_EQ(topMost(), root);
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

// ---- re-reading an order ----

TEST_F(RoutesTest, UpdateOrderStoresTheAnswerForTheCurrentPassenger) {
    // The second updateOrder cancels the first read, so the callback fires once. The pickup time
    // 10:30 at +01:00 is stored as 09:30 UTC, with the offset kept separately as "UTC+01:00".
    service.orders().add(orderObject(77));
    const QString owner = ORVUserManager::sharedManager().currentUser()->username();
    int calls = 0;
    std::shared_ptr<DbOrder> received;
    ORVOrderManager& orders = ORVOrderManager::sharedManager();
    const auto count = [&calls, &received](const std::shared_ptr<DbOrder>& order) {
        ++calls;
        received = order;
    };
    orders.updateOrder(77, count, {});
    orders.updateOrder(77, count, {}); // the first read is cancelled: one answer only
    ASSERT_TRUE(testsupport::waitFor([&calls] { return calls > 0; }));
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);

    ASSERT_NE(received, nullptr);
    EXPECT_EQ(orders.orderWithId(77), received);
    EXPECT_EQ(received->orderId(), 77);
    EXPECT_EQ(received->ownerEmail(), owner);
    EXPECT_EQ(received->status(), "completed");
    EXPECT_EQ(received->isCompleted(), true);
    EXPECT_EQ(received->price(), 245.5);
    EXPECT_EQ(received->pickupTimeZoneString(), "UTC+01:00");
    EXPECT_EQ(received->pickupTime(), QDateTime(QDate(2026, 12, 12), QTime(9, 30), QTimeZone::utc()));
    ASSERT_NE(received->toAddress(), nullptr);
    EXPECT_EQ(received->toAddress()->streetName(), "Sveavägen");
    ASSERT_EQ(received->deliveryStatus().size(), 1);
    // No pending changes after the answer means the store was saved.
    EXPECT_FALSE(NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges())
        << "the store was saved";
}

// ---- the booking screen with addresses ----

TEST_F(RoutesTest, TheSharedDelegateHandsAddressesToTheBookingScreen) {
    // An extra controller is pushed so the test can confirm the route pops back to a single
    // controller before handing the booking screen its from and to addresses, with no via address.
    root->rootNavigationController()->pushViewController(ORVBaseViewController::viewController(), false);
    testsupport::advance(1);
    const auto from = std::make_shared<ORVAddress>(orderObject(1).value("From").toObject());
    const auto to = std::make_shared<ORVAddress>(orderObject(1).value("To").toObject());
    ORVAppDelegate::sharedAppDelegate()->goToBookingViewControllerAndPrefillFromAddress(from, to, nullptr,
                                                                                        false);
    EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(root->bookViewController()->fromAddress(), from);
    EXPECT_EQ(root->bookViewController()->toAddress(), to);
    EXPECT_EQ(root->bookViewController()->viaAddress(), nullptr);
}
