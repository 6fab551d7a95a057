// Booking again from the order screen: the receipt's dialog, then the booking screen prefilled
// through the application's route once the dialog has closed. The trips list's own ways back to
// the booking screen take the same route.
#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVAddress.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "orders/ORVBookTripModalViewController.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "orders/ORVOrderReceiptController.h"
#include "orders/ORVOrderViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using Screen = ORVOrderViewController;

QJsonObject address(qint64 id, const QString& street, int number) {
    return {{"Id", id},
            {"StreetName", street},
            {"StreetNumber", number},
            {"City", "Uppsala"},
            {"Type", "street"}};
}

/// A finished trip from Storgatan 3 via Vaksalagatan 10 to Kungsgatan 5.
QJsonObject finishedTrip(bool via) {
    // Yesterday by the test clock set in SetUp, written in UTC ISO form and used for both the
    // order date and the pickup time.
    const QString yesterday =
        kit::Clock::now().addDays(-1).toTimeZone(QTimeZone::utc()).toString(Qt::ISODate);
    // Each call gives the same OrderId, 1001, with status completed, so the receipt's book-again
    // actions are offered.
    QJsonObject order{{"OrderId", 1001},
                      {"OrderDate", yesterday},
                      {"PickupTime", yesterday},
                      {"Status", "completed"},
                      {"Price", 245},
                      {"Currency", "SEK"},
                      {"From", address(101, "Storgatan", 3)},
                      {"To", address(102, "Kungsgatan", 5)}};
    if (via) {
        order.insert("Via", address(103, "Vaksalagatan", 10));
    }
    return order;
}

/// The brand's application launched against the stand-in, active, with its anonymous
/// passenger and a finished trip of theirs stored.
class BookAgain : public testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed and the two launch flags are set before launch, so launch reads them.
        // SetUp later requires that nothing is presented over the root.
        kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
        kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
        defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        kit::Application::sharedApplication().setDelegate(std::make_shared<AppDelegate>());
        kit::Application::sharedApplication().launch();
        kit::Application::sharedApplication().becomeActive();
        // Launch is complete once the anonymous passenger exists; settle then lets its first
        // requests finish.
        ASSERT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        settle();
        root = ORVAppDelegate::sharedAppDelegate()->rootViewController();
        ASSERT_EQ(root->presentedViewController(), nullptr);
    }

    // Waits until no requests are running, advances one second, then waits again, because what the
    // advance sets off can start further requests. Pending events are handled last.
    void settle() {
        ASSERT_TRUE(
            testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); }));
        testsupport::advance(1);
        ASSERT_TRUE(
            testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); }));
        testsupport::processEvents();
    }

    std::shared_ptr<DbOrder> store(bool via) {
        const QJsonObject trip = finishedTrip(via);
        service.orders().add(trip);
        const QString passenger = ORVUserManager::sharedManager().currentUser()->username();
        return ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(trip, passenger, true);
    }

    /// Opens the order screen the way its closing style says: pushed over the trip history's
    /// place (0), pushed after a booking (1), or presented in a stack of its own (2).
    void open(const std::shared_ptr<DbOrder>& order, int style) {
        // Dismiss wraps the screen in its own navigation stack and presents it, and the screen is
        // that stack's top. Pop first pushes a plain screen under it to stand for the history.
        // PopToRoot pushes the screen straight onto the booking stack.
        const auto stack = root->rootNavigationController();
        if (style == Screen::ClosingStyleDismiss) {
            const auto wrapped =
                Screen::orderViewControllerWrappedInNavigationControllerForOrder(order, false, false, style);
            screen = std::dynamic_pointer_cast<Screen>(wrapped->topViewController());
            root->presentViewController(wrapped, false);
        } else {
            if (style == Screen::ClosingStylePop) {
                stack->pushViewController(ORVBaseViewController::viewController(), false);
            }
            screen = kit::makeShared<Screen>(order, false, false, style);
            stack->pushViewController(screen, false);
        }
        settle();
    }

    /// Confirms the receipt's book-again dialog of `type`; the dialog closes animated.
    void confirmDialog(int type) {
        // Shows the chosen dialog and advances one second so it is presented before its confirm
        // button is clicked.
        const auto receipt = screen->orderReceiptController();
        ASSERT_NE(receipt, nullptr);
        if (type == ORVBookTripModalViewController::BookSameTrip) {
            receipt->showBookSameTripModalViewController();
        } else {
            receipt->showBookReturnTripViewController();
        }
        testsupport::advance(1);
        const auto dialog =
            std::dynamic_pointer_cast<ORVBookTripModalViewController>(screen->presentedViewController());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }

    static QString street(const std::shared_ptr<ORVAddress>& address) {
        // "none" for a missing address, so an unset address still compares as text.
        return address ? address->streetName() : QStringLiteral("none");
    }

    /// Whether the main stack is turning over on its way back to the booking screen.
    bool flipping() const {
        // Looks at the transition running on the main stack's view; only a flip counts.
        return qobject_cast<kit::FlipTransition*>(kit::SnapshotTransition::runningTransition(
                   root->rootNavigationController()->view())) != nullptr;
    }

    sim::BookingService service;
    std::shared_ptr<ORVRootViewController> root;
    std::shared_ptr<Screen> screen;
};

} // namespace

TEST_F(BookAgain, TheBookingScreenIsPrefilledOnceTheDialogHasClosed) {
    const struct {
        const char* name;
        int style;
        int type;
        const char* from;
        const char* to;
        bool animated;
    } cases[] = {
        {"same trip from the history", Screen::ClosingStylePop, ORVBookTripModalViewController::BookSameTrip,
         "Storgatan", "Kungsgatan", true},
        {"return trip from the history", Screen::ClosingStylePop,
         ORVBookTripModalViewController::BookReturnTrip, "Kungsgatan", "Storgatan", true},
        {"return trip after a booking", Screen::ClosingStylePopToRoot,
         ORVBookTripModalViewController::BookReturnTrip, "Kungsgatan", "Storgatan", false},
        {"same trip from the banner", Screen::ClosingStyleDismiss,
         ORVBookTripModalViewController::BookSameTrip, "Storgatan", "Kungsgatan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores and opens anew. The case before leaves the stack at the booking screen
        // alone, so every case starts from the same place.
        open(store(true), c.style);
        const auto booking = root->bookViewController();
        const auto before = booking->fromAddress();
        confirmDialog(c.type);
        // Nothing is prefilled while the dialog is still closing.
        EXPECT_EQ(booking->fromAddress(), before) << "nothing before the dialog has closed";
        testsupport::advance(0.6);
        testsupport::processEvents();
        // At 0.6 s, only the cases from the history turn the stack over with a flip. After a
        // booking or from the banner, the return is not animated.
        EXPECT_EQ(flipping(), c.animated);
        testsupport::advance(2);
        settle();
        // The return trip swaps from and to (Kungsgatan to Storgatan), and every case ends with
        // the booking screen alone on the stack and nothing presented.
        EXPECT_EQ(street(booking->fromAddress()), c.from);
        EXPECT_EQ(street(booking->toAddress()), c.to);
        EXPECT_EQ(street(booking->viaAddress()), "Vaksalagatan") << "the via address is kept";
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
        EXPECT_EQ(root->rootNavigationController()->topViewController(), booking);
    }
}

TEST_F(BookAgain, TheDialogShowsTheTripAsHandedOverAndATapOutsideTellsNothing) {
    // Stored without via, so the dialog has no via row, and the return trip shows Kungsgatan as
    // from.
    open(store(false), Screen::ClosingStylePop);
    const auto before = root->bookViewController()->fromAddress();
    screen->orderReceiptController()->showBookReturnTripViewController();
    testsupport::advance(1);
    const auto dialog =
        std::dynamic_pointer_cast<ORVBookTripModalViewController>(screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->viaTitleLabel(), nullptr) << "without via there is no via row";
    EXPECT_EQ(dialog->viaAddressLabel(), nullptr);
    EXPECT_TRUE(dialog->fromAddressLabel()->text().startsWith("Kungsgatan"));
    EXPECT_TRUE(dialog->toAddressLabel()->text().startsWith("Storgatan"));
    // Counts the hits before the tap, so that only the hits after it are checked for the price
    // event.
    const int hits = static_cast<int>(kit::WebAnalytics::sharedInstance().hits().size());
    // The tap lands at (10, 10) of the dismiss view, outside the dialog's card, and closes it
    // without booking.
    QTest::mouseClick(dialog->dismissView(), Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::advance(1);
    settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(root->rootNavigationController()->topViewController(), screen) << "nothing was booked";
    EXPECT_EQ(root->bookViewController()->fromAddress(), before);
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits().mid(hits)) {
        EXPECT_NE(hit.value(kit::AnalyticsFields::EventAction), "Visa pris") << "no event";
    }
}

// No trip is stored here, so the history shows its empty state with the book-a-trip button. Each
// pass pushes a new history, and both the plus item and that button bring the stack back to the
// booking screen alone.
TEST_F(BookAgain, TheTripsListsPlusAndItsBookATripButtonGoBackToTheBookingScreen) {
    const auto stack = root->rootNavigationController();
    const auto booking = std::dynamic_pointer_cast<ORVBookingViewController>(stack->topViewController());
    ASSERT_NE(booking, nullptr);
    for (const bool plus : {true, false}) {
        SCOPED_TRACE(plus ? "plus" : "book a trip");
        const auto history = ORVBookingHistoryViewController::viewController();
        stack->pushViewController(history, false);
        settle();
        ASSERT_EQ(stack->topViewController(), history);
        if (plus) {
            ASSERT_NE(history->navigationItem().rightBarButtonItem(), nullptr);
            history->navigationItem().rightBarButtonItem()->trigger();
        } else {
            ASSERT_TRUE(history->noOrdersBookTripButton()->isVisible()) << "no trips: the empty state";
            QTest::mouseClick(history->noOrdersBookTripButton(), Qt::LeftButton);
        }
        testsupport::advance(2);
        settle();
        EXPECT_EQ(stack->topViewController(), booking);
        EXPECT_EQ(stack->viewControllers().size(), 1u);
    }
}
