/*
 * Tests how the booking screen shows and opens a user's active orders, fetches orders named from
 * outside, runs the passenger dialog and raises location alerts. Each test stores orders through
 * storeOrders, opens the screen from the shared fixture and drives it through its public
 * callbacks. testsupport::advance moves the clock and settle lets requests and animations finish.
 * The scripted booking service (`service`) holds or fails replies and counts the requests it
 * receives. Orders are built with activeOrder, whose minutes decide the pickup order that the
 * banner and the list sort by.
 */
#include "BookingScreenTesting.h"

#include "booking/dialogs/ORVActiveOrdersModalViewController.h"
#include "booking/dialogs/ORVPassengerOptionModalCell.h"
#include "booking/dialogs/ORVPassengerOptionViewController.h"
#include "core/ORVPassengerOption.h"
#include "orders/ORVBookingHistoryCell.h"
#include "orders/ORVCurrentOrderView.h"
#include "orders/ORVOrderViewController.h"
#include "ui/labels/ORVCircleNumberLabel.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"

#include <QJsonArray>

using namespace bookingscreentest;
using Screen = ORVBookingViewController;

namespace {

class BookingScreenOrders : public BookingScreenTest {
protected:
    /// Signs Eva in and stores these orders as hers.
    void storeOrders(const QList<QJsonObject>& orders) {
        // Signs in only when the test user is not already current, so repeated calls in one test
        // keep the session and just add orders; an empty list only ensures the sign-in.
        const auto user = manager().currentUser();
        if (!user || user->username() != usertest::kEvaEmail) {
            signInEva();
        }
        for (const QJsonObject& order : orders) {
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(order, usertest::kEvaEmail, true);
        }
    }

    bool bannerShown() const {
        // The flag alone is not enough: the banner's bottom must also lie above the view's bottom
        // edge, which NoActiveOrderNoBanner expects a hidden banner to reach or pass.
        return screen->isShowingCurrentOrderView() &&
               screen->currentBookingView()->geometry().bottom() < screen->view()->height();
    }

    /// The order screen presented over the booking screen, if any.
    std::shared_ptr<ORVOrderViewController> presentedOrderScreen() const {
        // An order screen counts only when presented inside a navigation controller as its top
        // controller; anything else presented, or nothing, gives null.
        const auto presented =
            std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
        return presented ? std::dynamic_pointer_cast<ORVOrderViewController>(presented->topViewController())
                         : nullptr;
    }
};

} // namespace

// ---- the current-booking banner ----

TEST_F(BookingScreenOrders, TheBannerTellsOfOneOrderByItsDestination) {
    storeOrders({activeOrder(7, 30)});
    open();
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(screen->currentBookingView()->currentBookingDescriptionLabel()->text(),
              text("to") + ": Kungsgatan 5, Uppsala");
    // Only the template text before the first %@ is compared, since the rest is filled in from the
    // order.
    EXPECT_TRUE(screen->currentBookingView()->currentBookingTitleLabel()->text().startsWith(
        text("current_order_title_single").section("%@", 0, 0)));
}

TEST_F(BookingScreenOrders, TheBannerTellsOfAnOrderWithoutDestinationByItsPickup) {
    // Built without a To object, so the description falls back to the pickup after the localized
    // "from" prefix.
    storeOrders({activeOrder(7, 30, false)});
    open();
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(screen->currentBookingView()->currentBookingDescriptionLabel()->text(),
              text("from") + ": Storgatan 3, Uppsala");
}

TEST_F(BookingScreenOrders, NoActiveOrderNoBanner) {
    storeOrders({});
    open();
    EXPECT_FALSE(bannerShown());
    // With no active order the banner still exists but lies at or below the view's bottom edge.
    EXPECT_GE(screen->currentBookingView()->y(), screen->view()->height());
}

TEST_F(BookingScreenOrders, ThreeOrdersShowTheirNumberAndTheEarliestPickup) {
    storeOrders({activeOrder(1, 90), activeOrder(2, 20), activeOrder(3, 45)});
    open();
    ASSERT_TRUE(bannerShown());
    // Pickups at 90, 20 and 45 minutes sort ascending to ids 2, 3 and 1, so order 2 comes first.
    const auto earliest =
        ORVOrderManager::sharedManager().activeOrdersForCurrentUserSortedAscending().first();
    EXPECT_EQ(earliest->orderId(), 2);
    // The plural title fills %d with the count of active orders, 3 here.
    EXPECT_EQ(screen->currentBookingView()->currentBookingTitleLabel()->text(),
              text("current_order_title_plural").replace("%d", "3"));
    EXPECT_TRUE(screen->currentBookingView()->currentBookingDescriptionLabel()->text().startsWith(
        text("current_order_description_plural").section("%@", 0, 0)));
}

TEST_F(BookingScreenOrders, TravellingLaterHidesTheBannerOnlyOnShortPhones) {
    const struct {
        const char* profile;
        bool shown;
        int gap;
    } cases[] = {{"320x568", false, 10}, {"375x667", true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        storeOrders({activeOrder(1, 30)});
        open(c.profile);
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(screen->currentBookingView()->spaceBetweenStatusImageAndText()->constant(), c.gap);
        // Picks a time one hour ahead; the banner is refreshed and given a second to animate
        // before it is checked again.
        screen->datePickerDidPickTravelLaterDateTime(kit::Clock::now().addSecs(3600), false);
        screen->updateCurrentBookingView();
        testsupport::advance(1);
        EXPECT_EQ(bannerShown(), c.shown);
    }
}

TEST_F(BookingScreenOrders, BlurredBrandsCoverTheFootWhileNextOrTheBannerShows) {
    const struct {
        const char* brand;
        bool blurred;
    } cases[] = {{"dunstave", true}, {"marrowind", true}, {"ambreth", true}, {"brisvane", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand);
        config({{"Brand", c.brand}, {"TimeSelectionEnabled", true}});
        // Signs in with no orders; the previous case completed its order at the end, so the banner
        // starts hidden.
        storeOrders({});
        open();
        kit::ImageView* background = screen->dunstaveBackgroundImageView();
        ASSERT_NE(background, nullptr);
        EXPECT_FALSE(background->isVisible()) << "nothing covers the foot yet";
        // Only the first brand is checked for a loaded picture.
        if (c.brand == std::string("dunstave")) {
            EXPECT_FALSE(background->image().isNull()) << "the blurred picture of the brand";
        }

        pickTrip();
        ASSERT_TRUE(screen->isShowingNextButton());
        EXPECT_EQ(background->isVisible(), c.blurred);
        if (c.blurred) {
            EXPECT_EQ(kit::WidgetAlpha::alpha(background), 1.0);
            EXPECT_LE(background->y(), screen->nextButton()->y()) << "it lies behind Next";
        }

        storeOrders({activeOrder(1, 30)});
        screen->updateCurrentBookingView();
        // A held reply leaves any trip calculation sent from here on unanswered for the rest of
        // the case.
        service.script("POST", "tripcalculation", sim::Reply::hold());
        // The placed-order notification is expected to take Next away, leaving the banner as the
        // only reason for the background to show.
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVBookingViewController::OrderWasPlacedNotification);
        testsupport::advance(1);
        ASSERT_FALSE(screen->isShowingNextButton());
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(background->isVisible(), c.blurred) << "the banner still shows";

        // Resigning active starts the fade: 0.1 s in, a blurred background is still visible with
        // alpha below 1, and by 0.4 s it is hidden.
        screen->appWillResignActive();
        testsupport::advance(0.1);
        if (c.blurred) {
            EXPECT_TRUE(background->isVisible()) << "it fades";
            EXPECT_LT(kit::WidgetAlpha::alpha(background), 1.0);
        }
        testsupport::advance(0.3);
        EXPECT_FALSE(background->isVisible()) << "neither Next nor the banner shows";
        // Cleanup for the next case: the order is completed so no banner carries over, held
        // replies are dropped and the window is destroyed.
        QJsonObject done = activeOrder(1, 30);
        done.insert("Status", "completed");
        storeOrders({done});
        service.clearScripts();
        window.reset();
    }
}

TEST_F(BookingScreenOrders, ATapOnTheBannerOpensTheOneOrderOrTheListOfSeveral) {
    storeOrders({activeOrder(1, 30)});
    open();
    screen->presentViewControllerForCurrentBooking();
    testsupport::advance(1);
    auto orderScreen = presentedOrderScreen();
    ASSERT_NE(orderScreen, nullptr);
    EXPECT_EQ(orderScreen->order()->orderId(), 1);
    // A single active order opens its own screen directly, with the dismiss closing style.
    EXPECT_EQ(orderScreen->orderViewClosingStyle(), ORVOrderViewController::ClosingStyleDismiss);
    orderScreen->closeButtonTouched(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    // Order 1 is still active, so these four make five, with pickups from 30 to 70 minutes.
    storeOrders({activeOrder(2, 40), activeOrder(3, 50), activeOrder(4, 60), activeOrder(5, 70)});
    screen->presentViewControllerForCurrentBooking();
    testsupport::advance(1);
    auto list =
        std::dynamic_pointer_cast<ORVActiveOrdersModalViewController>(screen->presentedViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objects().size(), 5);
    // The list shows three and a half rows at once: 3.5 × 88 gives 308, the same height
    // tableHeight derives for five rows.
    EXPECT_EQ(list->tableView()->height(),
              ORVModalTableViewController::tableHeight(3.5, 5, ORVBookingHistoryCell::cellHeight()));
    EXPECT_EQ(list->tableView()->height(), static_cast<int>(3.5 * 88));
    auto* cell = qobject_cast<ORVBookingHistoryCell*>(
        list->tableViewCellForRowAtIndexPath(*list->tableView(), kit::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->customGradientFadePoint(), 1.0);
    EXPECT_EQ(cell->toLabel()->text(), "Kungsgatan 5, Uppsala");
    // Row 1 is the second earliest pickup, order 2 at 40 minutes, since order 1 at 30 minutes is
    // row 0.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), kit::IndexPath::forRow(1, 0));
    testsupport::advance(2);
    orderScreen = presentedOrderScreen();
    ASSERT_NE(orderScreen, nullptr);
    EXPECT_EQ(orderScreen->order()->orderId(), 2) << "the second earliest";
}

TEST_F(BookingScreenOrders, TheActiveOrdersListShowsTwoAndAHalfRowsOnTheSmallestPhone) {
    storeOrders({activeOrder(2, 40), activeOrder(3, 50), activeOrder(4, 60), activeOrder(5, 70)});
    open("320x480");
    screen->presentViewControllerForCurrentBooking();
    testsupport::advance(1);
    auto list =
        std::dynamic_pointer_cast<ORVActiveOrdersModalViewController>(screen->presentedViewController());
    ASSERT_NE(list, nullptr);
    // On 320x480 only two and a half rows fit: 2.5 × 88 gives 220, and the cell's gradient fade
    // point drops from 1.0 to 0.8.
    EXPECT_EQ(list->tableView()->height(), static_cast<int>(2.5 * 88));
    auto* cell = qobject_cast<ORVBookingHistoryCell*>(
        list->tableViewCellForRowAtIndexPath(*list->tableView(), kit::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->customGradientFadePoint(), 0.8);
}

// ---- orders named from outside ----

TEST_F(BookingScreenOrders, OnlyAPositiveWholeOrderIdIsFetchedOrShown) {
    open();
    // Zero, a negative number, a string with trailing letters, a fraction and an empty QVariant
    // must each be turned away before any request or overlay.
    for (const QVariant& id : {QVariant(0), QVariant(-3), QVariant("12abc"), QVariant(2.5), QVariant()}) {
        SCOPED_TRACE(id.toString().toStdString());
        screen->presentOrderWithOrderNumber(id);
        testsupport::advance(1);
        EXPECT_EQ(screen->presentedViewController(), nullptr);
        EXPECT_EQ(kit::ProgressHUD::HUDForView(screen->view()), nullptr);
    }
    // No request goes out for 0, and "12abc" is not read as 12.
    EXPECT_EQ(sentCount("GET", "booking/0"), 0);
    EXPECT_TRUE(service.requests("GET", "booking/12").isEmpty());
}

TEST_F(BookingScreenOrders, AnOrderNotStoredIsFetchedUnderAnOverlayAndThenShown) {
    signInEva();
    open();
    settle();
    // The order exists only on the service side, so the screen has to fetch it.
    service.orders().add(activeOrder(4711, 30));
    screen->presentOrderWithOrderNumber(QStringLiteral("4711"));
    // One event pass is enough for the overlay to be up while the fetch is pending.
    testsupport::processEvents();
    EXPECT_NE(kit::ProgressHUD::HUDForView(screen->view()), nullptr);
    settle();
    EXPECT_EQ(kit::ProgressHUD::HUDForView(screen->view()), nullptr);
    const auto orderScreen = presentedOrderScreen();
    ASSERT_NE(orderScreen, nullptr);
    EXPECT_EQ(orderScreen->order()->orderId(), 4711);
    // Once the order is shown, the pending order number is cleared so it is not shown again at the
    // next appear.
    EXPECT_FALSE(screen->orderNumberToShowAtAppear().isValid());
}

TEST_F(BookingScreenOrders, ANewerFetchOfTheSameOrderTakesTheOverlayAndAFailureShowsTheAlert) {
    signInEva();
    open();
    settle();
    // The first fetch of order 88 is held open; the second fetch of the same id gets a 404
    // carrying a message.
    service.script("GET", "booking/<id>", sim::Reply::hold());
    screen->presentOrderWithOrderNumber(88);
    testsupport::processEvents();
    service.script("GET", "booking/<id>", sim::Reply::message(404, "There is no such order."));
    screen->presentOrderWithOrderNumber(88);
    // Waits until both fetches have gone out, so the failure arrives while the first fetch is
    // still held.
    ASSERT_TRUE(testsupport::waitFor([this] { return sentCount("GET", "booking/88") == 2; }));
    settle();
    service.clearScripts();
    // The held first fetch must leave no overlay behind after the newer one fails, and only the
    // service's message is alerted.
    EXPECT_EQ(kit::ProgressHUD::HUDForView(screen->view()), nullptr) << "no overlay is left up";
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(shownAlerts(), QStringList{"There is no such order."});
}

TEST_F(BookingScreenOrders, AnOrderNamedWhileADialogIsUpIsShownOnceTheDialogHasGone) {
    storeOrders({activeOrder(7, 30)});
    open();
    settle();
    service.orders().add(activeOrder(4711, 30));
    // Order 7 is stored locally; order 4711 exists only on the service and must be fetched first.
    for (const qint64 id : {7, 4711}) { // stored, and fetched first
        SCOPED_TRACE(id);
        screen->presentTimePicker();
        testsupport::advance(1);
        const auto picker = screen->presentedViewController();
        ASSERT_NE(picker, nullptr);
        screen->presentOrderWithOrderNumber(id);
        settle();
        // The named order waits while the time picker is presented; dismissing the picker lets it
        // be shown.
        EXPECT_EQ(screen->presentedViewController(), picker) << "the dialog stays up";
        picker->dismissViewController(true);
        settle();
        const auto orderScreen = presentedOrderScreen();
        ASSERT_NE(orderScreen, nullptr);
        EXPECT_EQ(orderScreen->order()->orderId(), id);
        orderScreen->closeButtonTouched(nullptr);
        settle();
        ASSERT_EQ(screen->presentedViewController(), nullptr);
        // The pending number is cleared after showing, so closing the order screen does not bring
        // the order back.
        EXPECT_FALSE(screen->orderNumberToShowAtAppear().isValid()) << "shown once";
    }
}

// ---- the passenger dialog ----

TEST_F(BookingScreenOrders, ThePassengerDialogMarksOnlyTheChosenOptionAndSetsThePick) {
    QJsonArray configured;
    for (int index = 1; index <= 7; ++index) {
        configured << QJsonObject{{"Name", QString::number(index)}, {"Value", index}};
    }
    config({{"TimeSelectionEnabled", true}, {"PassengersOptions", configured}});
    open();
    // Index 2 is the option named "3", so only row 2 may be marked.
    trip().setPassengerOption(screen->orderInformation()->availablePassengerOptions()->at(2));
    screen->presentPassengerOptionsView();
    testsupport::advance(1);
    auto dialog =
        std::dynamic_pointer_cast<ORVPassengerOptionViewController>(screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    QList<bool> marked;
    for (int row = 0; row < 7; ++row) {
        auto* cell = qobject_cast<ORVPassengerOptionModalCell*>(
            dialog->tableViewCellForRowAtIndexPath(*dialog->tableView(), kit::IndexPath::forRow(row, 0)));
        ASSERT_NE(cell, nullptr);
        marked << cell->amountLabel()->isSelected();
    }
    EXPECT_EQ(marked, (QList<bool>{false, false, true, false, false, false, false}));
    // Five rows of 64 give 320, with seven options configured.
    EXPECT_EQ(dialog->tableView()->height(), 5 * 64) << "five rows at once";
    // Row 5 is the option named "6", which must become the trip's pick and the cell's detail text.
    dialog->tableViewDidSelectRowAtIndexPath(*dialog->tableView(), kit::IndexPath::forRow(5, 0));
    testsupport::advance(2);
    EXPECT_EQ(trip().passengerOption()->name(), "6");
    EXPECT_EQ(screen->passengerOptionCell()->detailLabel()->text(), "6");
}

TEST_F(BookingScreenOrders, ThePassengerOptionsFollowANewConfiguration) {
    const auto option = [](const char* name, int value) {
        return QJsonObject{{"Name", name}, {"Value", value}};
    };
    config({{"PassengersOptions", QJsonArray{option("1–4", 4), option("5–8", 8)}}});
    open();
    // Index 1 carries value 8, named "5–8" in this configuration.
    trip().setPassengerOption(screen->orderInformation()->availablePassengerOptions()->at(1));
    // The service's configuration arrives: its options name the value 8 otherwise.
    config({{"PassengersOptions", QJsonArray{option("1–4", 4), option("5–6", 6), option("7–8", 8)}}});
    // After the update notification the offered options must follow the new set, and the trip's
    // value 8 must take the new set's name for it.
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVClientConfigManager::ClientConfigUpdatedNotification);
    testsupport::advance(1);
    QStringList offered;
    for (const auto& offer : screen->orderInformation()->availablePassengerOptions().value_or(
             QList<std::shared_ptr<ORVPassengerOption>>())) {
        offered << offer->name();
    }
    EXPECT_EQ(offered, (QStringList{"1–4", "5–6", "7–8"}));
    EXPECT_EQ(trip().passengerOption()->name(), "7–8") << "the value chosen, as the service names it";
    EXPECT_EQ(screen->passengerOptionCell()->detailLabel()->text(), "7–8");
}

TEST_F(BookingScreenOrders, ThePassengerDialogShowsFourRowsOnTheSmallestPhone) {
    QJsonArray configured;
    for (int index = 1; index <= 7; ++index) {
        configured << QJsonObject{{"Name", QString::number(index)}, {"Value", index}};
    }
    config({{"PassengersOptions", configured}});
    open("320x480");
    screen->presentPassengerOptionsView();
    testsupport::advance(1);
    auto dialog =
        std::dynamic_pointer_cast<ORVPassengerOptionViewController>(screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    // Four rows of 64 give 256 on the smallest phone, instead of five.
    EXPECT_EQ(dialog->tableView()->height(), 4 * 64);
}

// ---- location alerts ----

TEST_F(BookingScreenOrders, TheFirstLaunchNeitherFollowsThePositionNorWarns) {
    const struct {
        const char* name;
        bool firstLaunch;
        bool services;
        bool follows;
    } cases[] = {{"first launch, services on", true, true, false},
                 {"first launch, services off", true, false, false},
                 {"later launch, services on", false, true, true}};
    // On a first launch positioning must not start whether services are on or off; only a later
    // launch with services on follows the position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::UserDefaults::standardUserDefaults().setBool(c.firstLaunch, ORVAppDelegate::IsFirstLaunchKey);
        kit::LocationAuthorization::shared().setLocationServicesEnabled(c.services);
        open();
        settle();
        EXPECT_EQ(positions->isRunning(), c.follows);
        EXPECT_TRUE(shownAlerts().isEmpty());
        // No disabled-services date may be stored on a first launch, so the next launch can still
        // warn.
        EXPECT_FALSE(kit::UserDefaults::standardUserDefaults().contains(Screen::LocationServicesDisabledKey))
            << "the next launch still tells of services that are off";
        // Stops updates and drops the window so the next case starts with a stopped manager and a
        // fresh screen.
        ORVLocationManager::sharedManager().stopUpdates();
        window.reset();
    }
}

TEST_F(BookingScreenOrders, ServicesOffAreToldOncePerDay) {
    kit::LocationAuthorization::shared().setLocationServicesEnabled(false);
    open();
    // With services off, opening the screen alerts once right away.
    EXPECT_EQ(shownAlerts(), QStringList{text("activate_location_services_body")});
    // Each appearance pushes and pops another controller `afterSeconds` apart, then returns how
    // many alerts are reported.
    const auto appear = [this](double afterSeconds) {
        navigation->pushViewController(kit::makeShared<kit::ViewController>(), false);
        testsupport::advance(afterSeconds);
        navigation->popViewControllerAnimated(false);
        testsupport::advance(1);
        return shownAlerts().size();
    };
    // About 3,601 s and then 83,602 s after the alert stay under a day of 86,400 s; the third
    // appearance, near 87,203 s, alerts again.
    EXPECT_EQ(appear(3600), 0);
    EXPECT_EQ(appear(80000), 0) << "still less than a day since the alert";
    EXPECT_EQ(appear(3600), 1);
    // A stored date three days ahead must be treated as missing, so the next appearance alerts at
    // once.
    kit::UserDefaults::standardUserDefaults().setDate(kit::Clock::now().addDays(3),
                                                      Screen::LocationServicesDisabledKey);
    EXPECT_EQ(appear(1), 1) << "a stored date later than now counts as missing";
}

TEST_F(BookingScreenOrders, DeniedPositioningIsToldOncePerTwoDays) {
    open();
    ORVLocationManager::sharedManager().setLocationDenied(true);
    const auto fail = [] {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVLocationManager::UpdateLocationNotification);
        testsupport::processEvents();
        return shownAlerts();
    };
    EXPECT_EQ(fail(), QStringList{text("allow_positioning_message")});
    // Two days are 172,800 s: 172,000 s after the first alert is too soon, and 173,000 s is past
    // it.
    testsupport::advance(172000);
    EXPECT_TRUE(fail().isEmpty()) << "still less than two days since the alert";
    testsupport::advance(1000);
    EXPECT_EQ(fail().size(), 1);
    // With positioning allowed again, no alert may come even after more than two more days.
    ORVLocationManager::sharedManager().setLocationDenied(false);
    testsupport::advance(172801);
    EXPECT_TRUE(fail().isEmpty()) << "only when denied";
}
