// The order screen: status texts, buttons, the car map switch, the timers, re-read failures,
// the table's insets and the three ways of closing.
#include "OrderScreenFixture.h"

#include "booking/DbDeliveryStatus.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVSignOutController.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVPointAnnotation.h"
#include "sim/Reply.h"
#include "sim/ScriptBook.h"
#include "support/Glass.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QTest>

using namespace orderscreentest;
using Screen = ORVOrderViewController;

namespace {

// Adds readers over the order screen's labels and bar, and request counters, for order 1001, which
// every test below uses.
class OrderScreen : public OrderScreenTest {
protected:
    QString description() const { return screen->statusDescriptionLabel()->text(); }
    // Both sides are compared and the item is also required to exist. Without that, a missing
    // right item and a missing call item would compare equal and count as shown.
    bool phoneShown() const {
        return screen->navigationItem().rightBarButtonItem() == screen->callCustomerServiceBarButtonItem() &&
               screen->callCustomerServiceBarButtonItem();
    }
    // Counts GET requests for booking/<id>, which are the screen's re-reads of the order.
    int rereads(qint64 id = 1001) const { return sentCount("GET", QStringLiteral("booking/%1").arg(id)); }
    // Counts GET requests for vehicleevent/<id>, which are the screen's questions about the car's
    // position.
    int carAsks(qint64 id = 1001) const {
        return sentCount("GET", QStringLiteral("vehicleevent/%1").arg(id));
    }
    /// Answers every car question with this car.
    void carAnswers(qint64 vehicleId, const QJsonValue& latitude, const QJsonValue& longitude) {
        // `Repeat::Always` answers every later car question the same way, with an ETA of 120. The
        // coordinates are JSON values, so cases can pass text instead of numbers.
        service.script("GET", "vehicleevent/<id>",
                       sim::Reply::json(QJsonObject{{"VehicleETA", 120},
                                                    {"VehicleId", vehicleId},
                                                    {"Latitude", latitude},
                                                    {"Longitude", longitude}}),
                       sim::Repeat::Always);
    }
    // A 400 re-read must remove the order from the local store, and this checks whether it is
    // still there.
    bool storedOrderExists(qint64 id) const {
        return ORVOrderManager::sharedManager().orderWithId(QVariant(id)) != nullptr;
    }
};

} // namespace

// Each case opens a fresh screen over the stored order. The title always equals the library's
// status description; the description depends on status and companies. One company with a usable
// car gives the car sentence. searchingNewCab with a car still only names the handler. External
// with one company appends the external text. Three companies are joined by a comma and the
// localized "and", ending with a full stop.
TEST_F(OrderScreen, TitleAndDescriptionFollowTheStatusAndTheCompanies) {
    QJsonObject external = orderJson(1001, "external");
    external.insert("DeliveryCompanyInformation", QJsonArray{company("Brisvane Taxi", "")});
    QJsonObject searching = withCar(orderJson(1001, "searchingNewCab"));
    QJsonObject three = orderJson(1001, "pending");
    three.insert("DeliveryCompanyInformation",
                 QJsonArray{company("Alfa Taxi", ""), company("Beta Taxi", ""), company("Gamma Taxi", "")});
    const QString handled = text("order_handled_by");
    const struct {
        const char* name;
        QJsonObject order;
        QString description;
    } cases[] = {
        {"pending, no company", orderJson(1001, "pending"), text("view_booking_order_received")},
        {"underway, no company", orderJson(1001, "underway"), text("view_booking_underway")},
        {"external, no company", orderJson(1001, "external"), QString()},
        {"one company with a car", withCar(orderJson(1001, "underway")),
         "Car 4711 from Brisvane Taxi is on its way to you."},
        {"searching anew with a car", searching, handled},
        {"external with one company", external, handled + " " + text("view_booking_external")},
        {"three companies", three, handled + "Alfa Taxi, Beta Taxi " + text("and") + " Gamma Taxi."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `store` keeps the JSON at the service and saves it locally, so the appearance re-read
        // returns the same order.
        open(store(c.order));
        EXPECT_EQ(screen->statusTitleLabel()->text(),
                  DbOrder_OrvantaLibrary::statusDescription(*screen->order()));
        EXPECT_EQ(description(), c.description);
        window.reset();
    }
}

// Percent signs in a company name are copied as they stand, so "%@ %d" appears literally in the
// car sentence.
TEST_F(OrderScreen, APlaceholderInTheCompanyNameStaysText) {
    QJsonObject order = orderJson(1001, "underway");
    order.insert("DeliveryCompanyInformation", QJsonArray{company("Taxi %@ %d", "12")});
    open(store(order));
    EXPECT_EQ(description(), "Car 12 from Taxi %@ %d is on its way to you.");
}

// The call button needs exactly one company with a phone number and an unfinished order. Two
// companies, none, a company without a number, or a completed order all leave it off.
TEST_F(OrderScreen, TheTelephoneButtonNeedsOneCompanyWithANumber) {
    QJsonObject two = orderJson(1001, "pending");
    two.insert("DeliveryCompanyInformation",
               QJsonArray{company("Alfa Taxi", "1", "+4618100"), company("Beta Taxi", "2", "+4618200")});
    QJsonObject noNumber = orderJson(1001, "pending");
    noNumber.insert("DeliveryCompanyInformation", QJsonArray{company("Alfa Taxi", "1")});
    QJsonObject one = orderJson(1001, "pending");
    one.insert("DeliveryCompanyInformation", QJsonArray{company("Alfa Taxi", "1", "+4618100")});
    QJsonObject finished = one;
    finished.insert("Status", "completed");
    const struct {
        const char* name;
        QJsonObject order;
        bool shown;
    } cases[] = {{"none", orderJson(1001, "pending"), false},
                 {"two", two, false},
                 {"no number", noNumber, false},
                 {"one with a number", one, true},
                 {"finished", finished, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(store(c.order));
        EXPECT_EQ(phoneShown(), c.shown);
        window.reset();
    }
}

// "kept" says whether the calendar button exists at all, and "shown" whether it is visible. A
// pending order made now with pickup 2 min later has no button. The same order underway keeps a
// hidden one. With pickup 60 min later the button is visible only while pending. Without an order
// date the 2 min trip shows the button. Without a pickup time it stays hidden.
TEST_F(OrderScreen, TheCalendarButtonGoesForATripBookedForNowAndHidesWhenUnderwayFinishedOrWithoutPickup) {
    const struct {
        const char* name;
        const char* status;
        int minutes;         // pickup after now; the order was made now
        const char* without; // a date the answer leaves out
        bool kept;
        bool shown;
    } cases[] = {{"now, pending", "pending", 2, nullptr, false, false},
                 {"now, underway", "underway", 2, nullptr, true, false},
                 {"later, pending", "pending", 60, nullptr, true, true},
                 {"later, underway", "underway", 60, nullptr, true, false},
                 {"later, completed", "completed", 60, nullptr, true, false},
                 {"later, no show", "noShow", 60, nullptr, true, false},
                 {"no order date", "pending", 2, "OrderDate", true, true},
                 {"no pickup time", "pending", 2, "PickupTime", true, false}}; // an entry needs a start
    qint64 id = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id per case keeps each order from reusing one already stored. OrderDate is then
        // set to the clock's now, so only the pickup minutes and the status vary.
        QJsonObject order = orderJson(++id, c.status, c.minutes); // a new order keeps its first date
        order.insert("OrderDate", iso(kit::Clock::now()));
        if (c.without) {
            order.remove(QString::fromLatin1(c.without));
        }
        open(store(order));
        EXPECT_EQ(screen->addToCalendarButton() != nullptr, c.kept);
        // Visibility is checked only where the button exists, so a missing button is not
        // dereferenced.
        if (c.kept && screen->addToCalendarButton()) {
            EXPECT_EQ(!screen->addToCalendarButton()->isHidden(), c.shown);
        }
        window.reset();
    }
}

// The screen is opened with the animation requested and without settling, so its first frame can
// be checked: the animation view is visible and both labels are at alpha 0. At 1.5 s the animation
// is partway and the title is still 0. At 2.5 s the title is mid-fade. At 3.5 s everything is
// complete.
TEST_F(OrderScreen, AfterABookingTheAnimationPlaysAndTheStatusFadesInOnce) {
    const auto title = [&] { return screen->statusTitleLabel()->alpha(); };
    const auto description = [&] { return screen->statusDescriptionLabel()->alpha(); };
    open(store(orderJson(1001, "pending")), Screen::ClosingStylePopToRoot, true, "375x667", false);
    ASSERT_NE(screen->animationView(), nullptr);
    EXPECT_FALSE(screen->animationView()->isHidden());
    EXPECT_EQ(title(), 0);
    EXPECT_EQ(description(), 0);

    // The animation runs for 3 s; the texts wait 2 s, then fade in over 1 s.
    testsupport::advance(1.5);
    const double halfway = screen->animationView()->presentationProgress();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    EXPECT_EQ(title(), 0);
    testsupport::advance(1);
    EXPECT_GT(title(), 0);
    EXPECT_LT(title(), 1);
    testsupport::advance(1);
    EXPECT_EQ(screen->animationView()->presentationProgress(), 1);
    EXPECT_EQ(title(), 1);
    EXPECT_EQ(description(), 1);

    // Later refreshes leave it be.
    screen->updateInterface(true);
    EXPECT_EQ(title(), 1);
    EXPECT_EQ(screen->animationView()->presentationProgress(), 1);
    settle();
    window.reset();

    // Without the animation the labels start fully visible. Either the animation was not
    // requested, or the order is already completed, which skips it even when requested.
    const struct {
        const char* name;
        const char* status;
        bool asked;
    } without[] = {{"not asked for", "pending", false}, {"a finished order", "completed", true}};
    for (const auto& c : without) {
        SCOPED_TRACE(c.name);
        open(store(orderJson(1001, c.status)), Screen::ClosingStylePopToRoot, c.asked, "375x667", false);
        EXPECT_EQ(title(), 1);
        // Either no animation view exists or it stays hidden.
        EXPECT_TRUE(!screen->animationView() || screen->animationView()->isHidden());
        settle();
        window.reset();
    }
}

TEST_F(OrderScreen, AnalyticsNameTheScreenTheReceiptAndTheCarOnTheMap) {
    // Screen names are read from the count taken before opening, so only the views logged by this
    // screen are checked.
    const auto screenViewsSince = [](qsizetype before) {
        return testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).mid(before);
    };
    const struct {
        const char* status;
        bool receipt;
    } cases[] = {
        {"pending", false}, {"underway", false}, {"completed", true}, {"noShow", true}, {"deleted", true}};
    // Every status logs "Din resa". Only completed, noShow and deleted also log "Kvitto".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const auto before = testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).size();
        open(store(orderJson(1001, c.status)));
        const QStringList views = screenViewsSince(before);
        EXPECT_TRUE(views.contains("Din resa")) << views.join(", ").toStdString();
        EXPECT_EQ(views.contains("Kvitto"), c.receipt) << views.join(", ").toStdString();
        window.reset();
    }

    // With a car answer scripted, an underway order with a car shows the map. The last event in
    // the map category must be "show", labelled with the company name, " #" and the vehicle id.
    carAnswers(4711, 59.86, 17.64);
    open(store(withCar(orderJson(1001, "underway"))));
    ASSERT_TRUE(screen->isMapInView());
    QList<kit::AnalyticsHit> shows;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.value(kit::AnalyticsFields::EventCategory) == "Bil på karta") {
            shows << hit;
        }
    }
    ASSERT_FALSE(shows.isEmpty());
    EXPECT_EQ(shows.last().value(kit::AnalyticsFields::EventAction), "show");
    EXPECT_EQ(shows.last().value(kit::AnalyticsFields::EventLabel), "Brisvane Taxi #4711");
}

// The map needs a numeric vehicle id, a non-zero latitude and longitude, and an unfinished order.
// Each failing case leaves the map hidden, even though the car question is answered with a usable
// car.
TEST_F(OrderScreen, ACarNeedsAVehicleNumberAndAPositionNorthAndEastOfZero) {
    const struct {
        const char* name;
        QJsonObject order;
        bool map;
    } cases[] = {{"car", withCar(orderJson(1001, "underway")), true},
                 {"longitude 0", withCar(orderJson(1001, "underway"), "4711", 59.86, 0), false},
                 {"latitude 0", withCar(orderJson(1001, "underway"), "4711", 0, 17.64), false},
                 {"no vehicle number", withCar(orderJson(1001, "underway"), "Bil"), false},
                 {"finished", withCar(orderJson(1001, "completed")), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carAnswers(4711, 59.86, 17.64);
        open(store(c.order));
        EXPECT_EQ(screen->isMapInView(), c.map);
        window.reset();
        // The scripts are cleared between cases so each case registers its own repeating car
        // answer.
        service.clearScripts();
    }
}

TEST_F(OrderScreen, TheFirstRefreshHidesAJustShownMapAndTheRelayoutShowsItAgain) {
    carAnswers(4711, 59.86, 17.64);
    auto order = store(withCar(orderJson(1001, "underway")));
    // The screen is built outside any window with the pop style. It is sized by hand so its table
    // has a height for the inset check below.
    auto screenOnly = kit::makeShared<Screen>(order, false, false, Screen::ClosingStylePop);
    screenOnly->view()->resize(375, 603);
    // Loading refreshes once: the status is new, so the map it just showed goes again at once.
    EXPECT_FALSE(screenOnly->isMapInView());
    testsupport::advance(0.01);
    // The relayout finds the car and shows the map again.
    EXPECT_TRUE(screenOnly->isMapInView());
    // The top inset is the table height minus 216, so the receipt rests 216 px above the table's
    // bottom and the map fills the space above it.
    EXPECT_EQ(screenOnly->tableView()->contentInset().top(), screenOnly->tableView()->height() - 216);
    // The car shown on the map is logged to usage analytics at least twice. The last event carries
    // the company and vehicle label, the user type and the order id as text.
    const auto events = kit::UsageAnalytics::sharedInstance().events("SHOW-CAR-ON-MAP");
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.last().parameters.value("Vehicle identifier"), "Brisvane Taxi #4711");
    EXPECT_EQ(events.last().parameters.value("Usertype"), "Registered");
    EXPECT_EQ(events.last().parameters.value("Order id"), "1001");
}

// Without a map only the order timer runs, every 20 s, and one period adds exactly one re-read.
// Pushing another screen over it stops the timer, so 60 s later no re-read has been sent.
TEST_F(OrderScreen, TimersRunEveryTwentySecondsWithoutTheMapAndOnlyWhileShown) {
    open(store(orderJson(1001, "pending")));
    EXPECT_EQ(screen->orderTimerInterval(), 20);
    EXPECT_EQ(screen->mapTimerInterval(), std::nullopt);
    const int before = rereads();
    testsupport::advance(20);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(rereads(), before + 1);

    // Another screen over it stops both; nothing is read while it is gone.
    screen->navigationController()->pushViewController(kit::makeShared<RootScreen>(), false);
    settle();
    EXPECT_EQ(screen->orderTimerInterval(), std::nullopt);
    const int hidden = rereads();
    testsupport::advance(60);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(rereads(), hidden);
}

// With the map showing, the order re-read slows to 120 s and the car is asked for every 5 s. After
// 5 s there is one more car question and no extra re-read. After leaving, both timers stop. A
// forced interface update, as a late answer would cause, must not start them again.
TEST_F(OrderScreen, WithTheMapTheOrderIsReadEvery120SecondsAndTheCarEvery5) {
    carAnswers(4711, 59.86, 17.64);
    open(store(orderJson(1001, "pending")));
    // The car comes with a new status: the status change hides the map, the relayout shows it.
    service.orders().add(withCar(orderJson(1001, "underway")));
    // A background re-read picks up the new underway status with the car.
    screen->updateOrder(true);
    settle();
    ASSERT_TRUE(screen->isMapInView());
    EXPECT_EQ(screen->orderTimerInterval(), 120);
    EXPECT_EQ(screen->mapTimerInterval(), 5);
    const int reads = rereads();
    const int asks = carAsks();
    testsupport::advance(5);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(carAsks(), asks + 1);
    EXPECT_EQ(rereads(), reads);

    // Leaving stops both, and a late answer starts none.
    screen->navigationController()->pushViewController(kit::makeShared<RootScreen>(), false);
    settle();
    EXPECT_EQ(screen->orderTimerInterval(), std::nullopt);
    EXPECT_EQ(screen->mapTimerInterval(), std::nullopt);
    screen->updateInterface(true);
    settle();
    EXPECT_EQ(screen->orderTimerInterval(), std::nullopt);
    EXPECT_EQ(screen->mapTimerInterval(), std::nullopt);
}

// A car answer moves the marker only when it names the car already on the map and both coordinates
// are numeric and non-zero. Any other answer, text coordinates included, leaves the marker where
// it was and causes one extra re-read of the order instead.
TEST_F(OrderScreen, ACarAnswerMovesTheSameCarAndReReadsOtherwise) {
    const struct {
        const char* name;
        qint64 vehicleId;
        QJsonValue latitude;
        QJsonValue longitude;
        bool moves;
    } cases[] = {
        {"the same car", 4711, 59.87, 17.65, true}, {"another car", 4712, 59.87, 17.65, false},
        {"latitude 0", 4711, 0, 17.65, false},      {"longitude 0", 4711, 59.87, 0, false},
        {"vehicle 0", 0, 59.87, 17.65, false},      {"text coordinates", 4711, "59.87", "north", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carAnswers(c.vehicleId, c.latitude, c.longitude);
        open(store(withCar(orderJson(1001, "underway"))));
        ASSERT_TRUE(screen->isMapInView());
        const int reads = rereads();
        testsupport::advance(5);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(2);
        const auto car = screen->orderMapView()->carOnMap();
        // "Moved" means the marker's latitude now equals the answer's 59.87 rather than the stored
        // 59.86.
        EXPECT_EQ(car->coordinate().latitude() == 59.87, c.moves);
        EXPECT_EQ(rereads() - reads, c.moves ? 0 : 1);
        window.reset();
        service.clearScripts();
    }
}

// In the first case the order is stored for another passenger. In the second, the signed-in
// passenger signs out while the cancel question is up and then answers it. Either way the cancel
// button ends hidden, no DELETE is sent, the car timer is stopped, no car question is asked over
// three update periods, and the map keeps the stored car.
TEST_F(OrderScreen, AnotherPassengersOrderOffersNoCancelAndItsCarIsNotAskedFor) {
    const struct {
        const char* name;
        const char* owner; // none: Eva, who signs out while the question to cancel is up
    } cases[] = {{"stored for another passenger", "anna.berg@brisvane.se"},
                 {"its passenger signs out while it shows", nullptr}};
    carAnswers(4711, 59.86, 17.64);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case signs in again, because the second case signs out.
        signInEva();
        const QJsonObject json = withCar(orderJson(1001, "pending"));
        service.orders().add(json);
        const QString owner = c.owner ? QString::fromLatin1(c.owner) : kEvaEmail;
        open(ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, owner, true));
        ASSERT_TRUE(screen->isMapInView());
        if (!c.owner) {
            ASSERT_FALSE(screen->cancelButton()->isHidden());
            ASSERT_EQ(screen->mapTimerInterval(), Screen::kMapUpdateSeconds);
            // The tap opens the cancel question, which is kept so it can be answered after the
            // sign-out.
            QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
            const auto question = kit::AlertView::visibleAlert();
            ASSERT_NE(question, nullptr);
            ORVSignOutController::signOutController()->signOut();
            settle();
            // The question is answered with its second button, after the sign-out has settled.
            QTest::mouseClick(question->buttonAtIndex(1), Qt::LeftButton);
        }
        const int asks = carAsks();
        testsupport::advance(3 * Screen::kMapUpdateSeconds);
        ASSERT_TRUE(waitUntilIdle());

        EXPECT_TRUE(screen->cancelButton()->isHidden());
        EXPECT_EQ(sentCount("DELETE", "booking/1001"), 0);
        EXPECT_EQ(screen->mapTimerInterval(), std::nullopt);
        EXPECT_EQ(carAsks(), asks);
        EXPECT_TRUE(screen->isMapInView()) << "the car stays where it was stored";
        window.reset();
    }
}

// For 503, the alert depends on the mode: silent for a background re-read, alerted for the
// appearance re-read. 401 alerts in both modes. Neither removes the order or closes the screen.
// The loop below shows that a 400 in either mode removes the stored order and dismisses the
// screen, with no alert.
TEST_F(OrderScreen, ReReadFailuresAlertByStatusAndA400DeletesTheOrderSilently) {
    const struct {
        int status;
        bool background;
        bool alert;
    } cases[] = {{503, true, false}, {503, false, true}, {401, true, true}, {401, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << (c.background ? " in background" : " on appearance"));
        open(store(orderJson(1001, "pending")));
        service.script("GET", "booking/1001", sim::Reply::empty(c.status));
        screen->updateOrder(c.background);
        settle();
        EXPECT_EQ(!shownAlerts().isEmpty(), c.alert);
        EXPECT_TRUE(storedOrderExists(1001));
        EXPECT_NE(root->presentedViewController(), nullptr);
        window.reset();
    }
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background);
        open(store(orderJson(1001, "pending")));
        service.script("GET", "booking/1001", sim::Reply::empty(400));
        screen->updateOrder(background);
        settle();
        EXPECT_TRUE(shownAlerts().isEmpty());
        EXPECT_FALSE(storedOrderExists(1001));
        EXPECT_EQ(root->presentedViewController(), nullptr);
        window.reset();
    }
}

// For both closing styles and each kind of dialog, two overlapping re-reads both answered 400 must
// close the dialog and then the screen exactly once. The order leaves the store, no alert shows,
// and three order periods later no further re-read has been sent.
TEST_F(OrderScreen, A400WhileADialogIsUpClosesTheDialogThenTheScreenOnce) {
    const struct {
        const char* name;
        std::function<void(Screen&)> openDialog;
    } dialogs[] = {
        {"no dialog", nullptr},
        {"mail", [](Screen& s) { s.didSelectEmailRow(); }},
        {"book again", [](Screen& s) { s.orderReceiptController()->showBookReturnTripViewController(); }},
        {"need help", [](Screen& s) { s.showCustomerServiceDialog(); }}};
    for (const int style : {Screen::ClosingStylePop, Screen::ClosingStyleDismiss}) {
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(testing::Message() << dialog.name << ", closing style " << style);
            open(store(orderJson(1001, "pending")), style);
            const auto middle = kit::makeShared<RootScreen>();
            if (style == Screen::ClosingStylePop) {
                // The stack is set to root, middle and screen. A close that popped more than the
                // order screen would then leave only the root.
                navigation->setViewControllers({root, middle, screen}, false);
                settle();
            }
            const auto stack = screen->navigationController(); // what presents the dialog
            if (dialog.openDialog) {
                dialog.openDialog(*screen);
                settle();
                ASSERT_NE(stack->presentedViewController(), nullptr);
            }

            // The service no longer knows the order: two re-reads out at once (a timer's and an
            // appearance's) are both answered 400, and so would be any later one.
            service.script("GET", "booking/1001", sim::Reply::empty(400), sim::Repeat::Always);
            // Two calls back to back put two re-reads in flight at the same time.
            screen->updateOrder(true);
            screen->updateOrder(true);
            // Two seconds leave room for the dialog's dismissal and then the screen's.
            settle(2);
            EXPECT_EQ(stack->presentedViewController(), nullptr) << "the dialog went";
            if (style == Screen::ClosingStylePop) {
                EXPECT_EQ(navigation->viewControllers(),
                          (std::vector<std::shared_ptr<kit::ViewController>>{root, middle}))
                    << "the screen went, and only it";
            } else {
                EXPECT_EQ(root->presentedViewController(), nullptr) << "the screen went";
            }
            EXPECT_FALSE(storedOrderExists(1001));
            EXPECT_TRUE(shownAlerts().isEmpty());
            const int asked = rereads();
            // Three order periods would give the order timer at least three chances to re-read if
            // it were still running.
            testsupport::advance(3 * Screen::kOrderUpdateSeconds);
            settle();
            EXPECT_EQ(rereads(), asked) << "a deleted order is not asked for again";
            service.clearScripts();
            window.reset();
        }
    }
}

// The 400 arrives while the mail dialog's animated dismissal is still running. At that moment the
// dialog is still presented. Once the animation ends, the dialog is gone and the screen closes
// just as when no dialog was up.
TEST_F(OrderScreen, A400WhileTheMailDialogIsGoingAwayStillClosesTheScreen) {
    for (const int style : {Screen::ClosingStylePop, Screen::ClosingStyleDismiss}) {
        SCOPED_TRACE(testing::Message() << "closing style " << style);
        open(store(orderJson(1001, "pending")), style);
        const auto middle = kit::makeShared<RootScreen>();
        if (style == Screen::ClosingStylePop) {
            navigation->setViewControllers({root, middle, screen}, false);
            settle();
        }
        const auto stack = screen->navigationController();
        screen->didSelectEmailRow();
        settle();
        const auto mail = stack->presentedViewController();
        ASSERT_NE(mail, nullptr);

        // The passenger closes the dialog; the 400 arrives while it slides away.
        service.script("GET", "booking/1001", sim::Reply::empty(400), sim::Repeat::Always);
        screen->updateOrder(true);
        mail->dismissViewController(true);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(stack->presentedViewController(), mail) << "still going away when the answer came";

        settle(2);
        EXPECT_EQ(stack->presentedViewController(), nullptr);
        if (style == Screen::ClosingStylePop) {
            EXPECT_EQ(navigation->viewControllers(),
                      (std::vector<std::shared_ptr<kit::ViewController>>{root, middle}))
                << "the screen on the deleted order went";
        } else {
            EXPECT_EQ(root->presentedViewController(), nullptr) << "the screen on the deleted order went";
        }
        EXPECT_FALSE(storedOrderExists(1001));
        EXPECT_TRUE(shownAlerts().isEmpty());
        service.clearScripts();
        window.reset();
    }
}

// A 503 on the re-read made when the screen appears produces exactly one alert.
TEST_F(OrderScreen, AnAppearanceAnswered503Alerts) {
    service.script("GET", "booking/1001", sim::Reply::empty(503));
    open(store(orderJson(1001, "pending")));
    EXPECT_EQ(shownAlerts().size(), 1);
}

// Malformed answers to a background re-read: fields of the wrong type, a company list that is an
// object, an array body and a text page. In every case the stored order must survive with its id,
// and the status title must still be set. Any alert shown is taken up without being checked.
TEST_F(OrderScreen, BadAnswersAreReadLenientlyOrFailCleanly) {
    QJsonObject numericStatus = orderJson(1001, "pending");
    numericStatus.insert("Status", 3);
    QJsonObject textPrice = orderJson(1001, "pending");
    textPrice.insert("Price", "dyrt");
    QJsonObject companies = orderJson(1001, "pending");
    companies.insert("DeliveryCompanyInformation", QJsonObject{{"Name", "Alfa"}});
    QJsonObject numericVehicle = orderJson(1001, "underway");
    numericVehicle.insert("DeliveryCompanyInformation",
                          QJsonArray{QJsonObject{{"Name", "Alfa"}, {"VehicleId", 4711}}});
    const struct {
        const char* name;
        sim::Reply reply;
    } cases[] = {{"numeric status", sim::Reply::json(numericStatus)},
                 {"text price", sim::Reply::json(textPrice)},
                 {"company list not an array", sim::Reply::json(companies)},
                 {"numeric vehicle id", sim::Reply::json(numericVehicle)},
                 {"a list", sim::Reply::json(QJsonArray{1, 2})},
                 {"not JSON", sim::Reply::raw("<html>", "text/html")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(store(orderJson(1001, "pending")));
        service.script("GET", "booking/1001", c.reply);
        screen->updateOrder(true);
        settle();
        shownAlerts();
        const auto stored = ORVOrderManager::sharedManager().orderWithId(QVariant(1001));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->orderId(), 1001);
        EXPECT_FALSE(screen->statusTitleLabel()->text().isNull());
        window.reset();
    }
}

// Pop: there is no left bar button, and the close action pops back to the root. PopToRoot: after a
// push and pop the left button exists, and triggering it pops to the root at once while a 0.4 s
// reveal-from-bottom transition runs on the window. Dismiss: the left button dismisses the
// presented stack.
TEST_F(OrderScreen, ClosingFollowsTheStyle) {
    open(store(orderJson(1001, "pending")), Screen::ClosingStylePop);
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem(), nullptr);
    screen->closeButtonTouched(nullptr);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    open(store(orderJson(1001, "pending")), Screen::ClosingStylePopToRoot);
    navigation->pushViewController(kit::makeShared<RootScreen>(), false);
    navigation->popViewControllerAnimated(false);
    ASSERT_NE(screen->navigationItem().leftBarButtonItem(), nullptr);
    screen->navigationItem().leftBarButtonItem()->trigger();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    const auto* reveal = qobject_cast<kit::LayerTransition*>(
        kit::SnapshotTransition::runningTransition(navigation->view()->window()));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->options().type, kit::LayerTransition::Type::Reveal);
    EXPECT_EQ(reveal->options().subtype, kit::LayerTransition::Subtype::FromBottom);
    EXPECT_DOUBLE_EQ(reveal->options().duration, 0.4);
    settle();

    open(store(orderJson(1001, "pending")), Screen::ClosingStyleDismiss);
    ASSERT_NE(screen->navigationItem().leftBarButtonItem(), nullptr);
    screen->navigationItem().leftBarButtonItem()->trigger();
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The top inset follows the lowest visible element of the status area. Pending and cancellable
// uses the whole status container. Underway and cancellable uses the cancel button plus 16.
// Pending and fixed uses the calendar button plus 16. Every other case uses the title or
// description label plus 32. The bottom inset cancels the footer's height, and the table rests at
// its top inset.
TEST_F(OrderScreen, TheTableInsetFollowsTheStatus) {
    QJsonObject cancellableUnderway = orderJson(1001, "underway");
    cancellableUnderway.insert("CanCancel", true);
    QJsonObject fixedPending = orderJson(1001, "pending");
    fixedPending.insert("CanCancel", false);
    // y plus height is the first pixel row below the widget.
    const auto bottom = [](QWidget* view) { return view->geometry().y() + view->geometry().height(); };
    const struct {
        const char* name;
        QJsonObject order;
        std::function<int(Screen&)> inset;
    } cases[] = {
        {"pending, cancellable", orderJson(1001, "pending"),
         [](Screen& s) { return s.statusContainerView()->height(); }},
        {"underway, cancellable", cancellableUnderway,
         [bottom](Screen& s) { return bottom(s.cancelButton()) + 16; }},
        {"underway", orderJson(1001, "underway"),
         [bottom](Screen& s) { return bottom(s.statusDescriptionLabel()) + 32; }},
        {"pending, fixed", fixedPending,
         [bottom](Screen& s) { return bottom(s.addToCalendarButton()) + 16; }},
        {"completed", orderJson(1001, "completed"),
         [bottom](Screen& s) { return bottom(s.statusTitleLabel()) + 32; }},
        {"no show", orderJson(1001, "noShow"),
         [bottom](Screen& s) { return bottom(s.statusDescriptionLabel()) + 32; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(store(c.order));
        EXPECT_EQ(screen->tableView()->contentInset().top(), c.inset(*screen));
        EXPECT_EQ(screen->tableView()->contentInset().bottom(),
                  -screen->tableView()->tableFooterView()->height());
        EXPECT_EQ(screen->tableView()->contentOffset().y(), -screen->tableView()->contentInset().top());
        window.reset();
    }
}

// A background re-read that turns the order into noShow updates the description, hides the cancel
// button and recomputes the inset. `geometry().bottom() + 1` is the same edge as y plus height,
// plus 32.
TEST_F(OrderScreen, AStatusChangeRefreshesTheLayout) {
    open(store(orderJson(1001, "pending")));
    EXPECT_FALSE(screen->cancelButton()->isHidden());
    QJsonObject done = orderJson(1001, "noShow");
    service.orders().add(done);
    screen->updateOrder(true);
    settle();
    EXPECT_EQ(screen->statusDescriptionLabel()->text(), text("view_booking_no_show_description"));
    EXPECT_TRUE(screen->cancelButton()->isHidden());
    const int bottom = screen->statusDescriptionLabel()->geometry().bottom() + 1;
    EXPECT_EQ(screen->tableView()->contentInset().top(), bottom + 32);
}

// Both replies are delayed by 200 ms, and the screen and everything holding it are released before
// they arrive. The `QPointer` shows the screen object was destroyed. The late answers must show no
// alert and must leave the stored order in place.
TEST_F(OrderScreen, AnAnswerAfterTheScreenWentTouchesNothingOfIt) {
    open(store(withCar(orderJson(1001, "underway"))));
    service.script("GET", "booking/1001",
                   sim::Reply::json(withCar(orderJson(1001, "underway"))).withDelay(200));
    service.script("GET", "vehicleevent/<id>",
                   sim::Reply::json(QJsonObject{{"VehicleId", 4711}}).withDelay(200));
    screen->updateOrder(false);
    // The map update is started by hand so a car question is in flight together with the order
    // re-read.
    screen->timerUpdateMap();
    window.reset();
    navigation.reset();
    root.reset();
    QPointer<Screen> gone(screen.get());
    screen.reset();
    testsupport::processEvents();
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(shownAlerts().isEmpty());
    EXPECT_NE(ORVOrderManager::sharedManager().orderWithId(QVariant(1001)), nullptr);
}

// Without a map, the gradient holding the button stays at alpha 0 after a scroll. With the map,
// `rest` is the offset at which the receipt sits 216 px above the table's bottom. Scrolling up 20
// px halves the alpha, and 40 px or more hides it. The scroll-to-top action then moves the table
// past that 40 px.
TEST_F(OrderScreen, TheMoreInformationButtonShowsOnlyWhileTheTableRestsUnderTheMap) {
    open(store(orderJson(1001, "pending")));
    auto& table = *screen->tableView();
    screen->scrollViewDidScroll(table);
    EXPECT_EQ(screen->gradientContainerView()->alpha(), 0);

    carAnswers(4711, 59.86, 17.64);
    open(store(withCar(orderJson(1001, "underway"))));
    auto& mapTable = *screen->tableView();
    ASSERT_TRUE(screen->isMapInView());
    const double rest = -(mapTable.height() - 216.0);
    const struct {
        double up;
        double alpha;
    } cases[] = {{0, 1}, {20, 0.5}, {40, 0}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.up);
        mapTable.setContentOffset(QPointF(0, rest + c.up));
        screen->scrollViewDidScroll(mapTable);
        EXPECT_NEAR(screen->gradientContainerView()->alpha(), c.alpha, 0.01);
    }
    mapTable.setContentOffset(QPointF(0, rest));
    screen->scrollToTopButtonTouched(nullptr);
    settle();
    EXPECT_GT(mapTable.contentOffset().y(), rest + 40);

    // Over the map it is the library's action button, a pill in the middle that reads clearly.
    const ORVActionButton* button = screen->scrollToTopButton();
    // The button's title colour is the library delegate's primary button text colour.
    EXPECT_EQ(button->currentTitleColor(), LibraryImplementation().primaryButtonTextColor());
    const QRect pill(button->mapTo(screen->view(), QPoint(0, 0)), button->size());
    EXPECT_GT(pill.left(), 0);
    // `right()` is the last pixel column, so equal margins mean left equals width − 1 − right.
    EXPECT_EQ(pill.left(), screen->view()->width() - 1 - pill.right());
}

// Each case opens on the small profile, drags the receipt up 150 px and opens the details row. A
// periodic re-read then brings back a changed order. The scroll offset must be exactly the same
// afterwards, and every details row shown before must still be shown.
TEST_F(OrderScreen, ARefreshKeepsWhereThePassengerScrolledAndTheOpenDetails) {
    QJsonObject json = orderJson(1001, "pending");
    json.insert("Comment", "Ring at the gate");
    QJsonObject company = json;
    // The local variable named `company` hides the helper of the same name, so the helper is
    // called with its namespace.
    company.insert("DeliveryCompanyInformation", QJsonArray{orderscreentest::company("Brisvane Taxi", "")});
    QJsonObject message = json;
    message.insert("Comment", "Ring twice");
    QJsonObject underway = json;
    underway.insert("Status", "underway");
    QJsonObject finished = json;
    finished.insert("Status", "completed");
    const struct {
        const char* name;
        QJsonObject answer;
    } cases[] = {
        {"the same order", json}, {"a company takes it", company},      {"a new message", message},
        {"underway", underway},   {"the car comes", withCar(underway)}, {"the trip is over", finished}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(store(json), ORVOrderViewController::ClosingStyleDismiss, false, "320x480");
        auto& table = *screen->tableView();
        QWidget& glassWindow = glass::windowOf(table);
        const auto more = table.sections().rowWithKey(ORVOrderReceiptController::ShowMoreInfoCell);
        ASSERT_NE(more, nullptr);
        // The passenger pulls the receipt up and opens the details.
        const QPoint low(glassWindow.width() / 2, glassWindow.height() - 40);
        glass::drag(glassWindow, low, low - QPoint(0, 150), 0.6);
        settle();
        ASSERT_TRUE(glass::click(*more->cellInstance()));
        settle();
        // The row keys of the info section, read while the details are open, are the ones that
        // must still be shown after the re-read.
        const QStringList open = shownRows(ORVOrderReceiptController::InfoSection);
        ASSERT_GT(open.size(), 2);
        const QPointF offset = table.contentOffset();
        // The offset is above the resting position, so a refresh that reset the scroll would be
        // visible.
        ASSERT_GT(offset.y(), -table.contentInset().top()) << "the list was pulled up";

        service.orders().add(c.answer);
        const int before = rereads();
        testsupport::advance(20); // the periodic re-read
        settle();
        ASSERT_GT(rereads(), before);
        // Still open: the rows the details showed are shown (a car row may come with them).
        const QStringList shown = shownRows(ORVOrderReceiptController::InfoSection);
        for (const QString& row : open) {
            EXPECT_TRUE(shown.contains(row)) << row.toStdString();
        }
        // The offset is compared exactly, so even a small jump from the refresh fails the check.
        EXPECT_EQ(table.contentOffset(), offset);
        window.reset();
    }
}
