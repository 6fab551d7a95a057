// The main road of one booking, from launch to the order screen and back, against the stand-in
// in virtual time shared by the service and the client: an anonymous passenger books a car from
// Storgatan 12 to Centralstationen, paying in the car. The road has three endings: the passenger
// follows the car on its way and goes back to the booking screen; cancels the order; or sees the
// trip finished, rates it, has the receipt mailed and finds it in the trips list. Each step
// checks the requests it made.
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "core/ORVAddress.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "orders/ORVCurrentOrderView.h"
#include "orders/ORVFeedbackManager.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVOrderReceiptController.h"
#include "orders/ORVOrderViewController.h"
#include "orders/ORVPointAnnotation.h"
#include "orders/ORVRatingCategoryCell.h"
#include "orders/ORVRatingNumberView.h"
#include "orders/ORVRequestMailModalViewController.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "support/BookingRoad.h"
#include "support/TestSupport.h"
#include "ui/labels/ORVCircleNumberLabel.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/text/TextField.h"

#include <QAbstractButton>
#include <QGeoCoordinate>
#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each character is inserted with a zero-length range at the current end of the text, so the field
// sees one typing edit per character. For example, typing "ab" into "x" inserts at position 1 and
// then at position 2.
void type(kit::TextField& field, const QString& text) {
    for (const QChar character : text) {
        field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
    }
}

/// The row of the search results whose address reads `text` (without its city).
int rowReading(ORVAddressPickerViewController& picker, const QString& text) {
    // Results are compared without their street number. The function returns -1 when no result
    // matches, which the caller's ASSERT_GE turns into a failure.
    const auto& results = picker.tableController()->searchResults();
    for (int row = 0; row < results.size(); ++row) {
        if (results[row]->displayStringWithStreetNumber(false) == text) {
            return row;
        }
    }
    return -1;
}

using testsupport::readable;

/// The road's start (testsupport::BookingRoad), and one booking on it.
class MainRoad : public testsupport::BookingRoad {
protected:
    /// From launch to the order screen: the anonymous passenger books a car from Storgatan 12
    /// to Centralstationen, paying in the car.
    void bookACar() {
        // Start: the anonymous passenger is registered.
        ASSERT_NO_FATAL_FAILURE(launch());
        // A view controller presented right after launch is the first launch's guide. It is
        // dismissed without animation, and one virtual second lets the dismissal finish.
        if (root->presentedViewController()) {
            // The first launch's guide; the passenger closes it.
            root->dismissViewController(false);
            testsupport::advance(1);
        }
        ASSERT_EQ(root->presentedViewController(), nullptr);
        auto& table = *screen->tableView();
        // This selects the booking table's row for the given key as a tap would, then advances one
        // second so the pushed screen settles.
        const auto tap = [&](const QString& key) {
            const auto path = table.sections().indexPathOfFirstRowWithKey(key);
            ASSERT_TRUE(path.has_value());
            screen->tableViewDidSelectRowAtIndexPath(table, *path);
            testsupport::advance(1);
        };
        // This searches in the address picker on top of the stack, waits for the results and
        // selects the matching row. The two rounds of advancing and idling let a request made
        // after the selection, and any request its answer triggers, complete.
        const auto pick = [&](const QString& search, const QString& reading) {
            const auto picker =
                std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
            ASSERT_NE(picker, nullptr);
            picker->searchBar()->becomeFirstResponder();
            type(*picker->searchBar()->searchField(), search);
            ASSERT_TRUE(testsupport::clientIdle());
            testsupport::processEvents();
            const int row = rowReading(*picker, reading);
            ASSERT_GE(row, 0) << reading.toStdString();
            picker->tableViewDidSelectRowAtIndexPath(
                *picker->searchDisplayController()->searchResultsTableView(), kit::IndexPath::forRow(row, 0));
            testsupport::advance(1);
            ASSERT_TRUE(testsupport::clientIdle());
            testsupport::advance(1);
            ASSERT_TRUE(testsupport::clientIdle());
        };

        // The pickup by search, with its number typed.
        log.sinceLastLook();
        tap(ORVBookingViewController::FromRow);
        // The search includes the number, but the row is matched without it. The number must then
        // reappear in the from-address read with its street number.
        pick(QStringLiteral("Storgatan 12"), QStringLiteral("Storgatan"));
        ASSERT_EQ(navigation->topViewController(), screen);
        EXPECT_EQ(screen->fromAddress()->displayStringWithStreetNumber(true), "Storgatan 12");
        // Each entry reads "METHOD path", as in "POST addresses".
        const QSet<QString> pickedUp = log.sinceLastLook();
        EXPECT_TRUE(pickedUp.contains("POST addresses")) << readable(pickedUp);
        EXPECT_TRUE(pickedUp.contains("POST vehicles")) << readable(pickedUp);

        // A destination without numbers, and the price.
        tap(ORVBookingViewController::ToRow);
        pick(QStringLiteral("Centralstationen"), QStringLiteral("Centralstationen"));
        ASSERT_EQ(navigation->topViewController(), screen);
        ASSERT_NE(screen->toAddress(), nullptr);
        // The destination has no street numbers, so the check below expects that no GET
        // streetnumbers request was made.
        EXPECT_FALSE(screen->toAddress()->hasStreetNumbers());
        const QSet<QString> priced = log.sinceLastLook();
        EXPECT_TRUE(priced.contains("POST tripcalculation")) << readable(priced);
        EXPECT_FALSE(priced.contains("GET streetnumbers")) << readable(priced);
        EXPECT_GT(screen->priceSpinner()->value(), 0);
        ASSERT_TRUE(screen->nextButton()->isEnabled());
        // Pickup and arrival local times are taken from the price answer now, so they can be
        // compared with the booking body later. The arrival stays empty if the answer gave none.
        const auto trip = screen->orderInformation()->travelInformation();
        ASSERT_TRUE(trip->pickupDateAndTimeZone().has_value());
        const QString pickup = trip->pickupDateAndTimeZone()->localTime();
        const QString arrival =
            trip->arrivalDateAndTimeZone() ? trip->arrivalDateAndTimeZone()->localTime() : QString();

        // Next, and confirm: the traveller is asked for first.
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        testsupport::advance(1);
        const auto confirmation =
            std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(navigation->topViewController());
        ASSERT_NE(confirmation, nullptr);
        const auto draft = confirmation->orderInformation();
        QTest::mouseClick(confirmation->confirmBookingButton(), Qt::LeftButton);
        testsupport::advance(1);
        const auto dialog = std::dynamic_pointer_cast<ORVNameAndNumberModalViewController>(
            confirmation->presentedViewController());
        ASSERT_NE(dialog, nullptr);
        // Neither the next step nor the confirm button sent anything before the name-and-number
        // dialog appeared.
        EXPECT_TRUE(log.sinceLastLook().isEmpty()) << "nothing is sent before the traveller is known";
        EXPECT_EQ(service.requests("POST", "booking").size(), 0);
        dialog->nameTextField()->becomeFirstResponder();
        type(*dialog->nameTextField(), QStringLiteral("Anna Svensson"));
        dialog->numberTextField()->becomeFirstResponder();
        type(*dialog->numberTextField(), QStringLiteral("0701234567"));
        testsupport::advance(5);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

        // The order is sent, read back, stored for the anonymous passenger and shown.
        ASSERT_TRUE(testsupport::waitFor([&] {
            return std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController()) !=
                   nullptr;
        }));
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::advance(1);
        ASSERT_TRUE(testsupport::clientIdle());
        // The service gives the new order the id 1001, which the read-back check and the later
        // steps rely on.
        const auto booked = service.lastRequest("POST", "booking");
        ASSERT_TRUE(booked.has_value());
        const QJsonObject body = booked->jsonObject();
        EXPECT_TRUE(service.lastRequest("GET", "booking/1001").has_value()) << "the new order is read back";
        QSet<QString> placing = log.sinceLastLook();
        placing.remove("POST tripcalculation"); // the pickup moved to now is priced again
        // Exact set equality rules out any other request during placing, apart from the repricing
        // removed above.
        EXPECT_EQ(placing, (QSet<QString>{"POST booking", "GET booking/1001"})) << readable(placing);

        // The pickup and destination times sent are those of the price answer, not times
        // recomputed at confirmation.
        EXPECT_EQ(body.value("PickupTime").toString(), pickup) << "the times of the price answer";
        EXPECT_EQ(body.value("DestinationTime").toString(), arrival);
        EXPECT_EQ(body.value("From").toObject().value("StreetName").toString(), "Storgatan");
        EXPECT_EQ(body.value("To").toObject().value("StreetName").toString(), "Centralstationen");
        EXPECT_EQ(body.value("FirstName").toString(), "Anna");
        EXPECT_EQ(body.value("LastName").toString(), "Svensson");
        // The typed national number is sent with its leading zero replaced by the country code.
        EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701234567");
        // toInteger(-1) makes a missing key read as -1, so a result of 0 shows the field was sent.
        EXPECT_EQ(body.value("PaymentId").toInteger(-1), 0);
        EXPECT_EQ(body.value("PaymentTypeType").toString(), "paycash");
        // The notification flags are sent as the strings "false", not as JSON booleans.
        EXPECT_EQ(body.value("SMSNotification").toString(), "false");
        EXPECT_EQ(body.value("PushNotification1").toString(), "false");
        EXPECT_EQ(body.value("PushNotification2").toString(), "false");
        EXPECT_EQ(body.value("PriceType").toString(), "metered");
        EXPECT_EQ(body.value("OrderAttributes").toArray(), QJsonArray());
        // Optional fields with nothing to send are left out of the body entirely.
        for (const char* absent : {"Comment", "FieldList", "DeviceToken", "PaymentDeviceData"}) {
            EXPECT_FALSE(body.contains(QLatin1String(absent))) << absent;
        }

        // The stored order and the order screen are kept in fields so that each test can continue
        // from them.
        stored = ORVOrderManager::sharedManager().orderWithId(1001);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->ownerEmail(), passenger);
        orderScreen = std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController());
        ASSERT_NE(orderScreen, nullptr);
        EXPECT_EQ(orderScreen->order(), stored);
        // shouldAskToRateApp must be false for this first order.
        EXPECT_FALSE(orderScreen->shouldAskToRateApp()) << "the first order asks for no rating";
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // The confirmation's draft keeps the trip, but the traveller's name is not written back
        // into it.
        EXPECT_TRUE(draft->customerName().isEmpty()) << "the draft keeps the trip only";
        EXPECT_EQ(draft->travelInformation()->travelTo()->displayStringWithStreetNumber(false),
                  "Centralstationen");
        const auto anonymous = ORVUserManager::sharedManager().currentUser();
        // The name and number typed in the dialog are also saved on the anonymous account.
        EXPECT_EQ(anonymous->firstName(), "Anna");
        EXPECT_EQ(anonymous->mobilePhoneNr(), "+46701234567");
    }

    // Both fields are set by bookACar and stay null if it fails before reaching them.
    std::shared_ptr<ORVOrderViewController> orderScreen;
    std::shared_ptr<DbOrder> stored;
};

} // namespace

// After booking, the order screen follows the car on the map and then returns to the booking
// screen, which shows the current-order banner.
TEST_F(MainRoad, AnAnonymousPassengerBooksACarAndSeesTheOrder) {
    ASSERT_NO_FATAL_FAILURE(bookACar());

    // Underway with a car: the next re-read shows the map and the telephone button, and each
    // position of the car glides it there.
    log.sinceLastLook();
    // Advancing the order at the service moves it on, to underway as the wait below checks. The
    // client only learns of this at its next re-read.
    ASSERT_TRUE(service.orders().advance(1001));
    // Advancing time by the re-read interval fires the order screen's timer.
    testsupport::advance(ORVOrderViewController::kOrderUpdateSeconds);
    ASSERT_TRUE(testsupport::waitFor([&] { return stored->status() == "underway"; }));
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_TRUE(orderScreen->isMapInView());
    EXPECT_EQ(orderScreen->navigationItem().rightBarButtonItem(),
              orderScreen->callCustomerServiceBarButtonItem());
    EXPECT_NE(orderScreen->callCustomerServiceBarButtonItem(), nullptr);
    const auto car = orderScreen->orderMapView()->carOnMap();
    ASSERT_NE(car, nullptr);
    const QGeoCoordinate before = car->coordinate();
    ASSERT_TRUE(before.isValid());
    // The map interval fires the vehicle-event read whose answer moves the car.
    testsupport::advance(ORVOrderViewController::kMapUpdateSeconds);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !service.requests("GET", "vehicleevent/1001").isEmpty(); }));
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::processEvents();
    // The car is sampled 0.7 seconds into its glide and again 1.5 seconds later. The gliding point
    // must differ from both ends and lie nearer the start than the end does.
    testsupport::advance(0.7);
    const QGeoCoordinate gliding = car->coordinate();
    testsupport::advance(1.5);
    const QGeoCoordinate arrived = car->coordinate();
    EXPECT_NE(arrived, before) << "the car has moved on towards the pickup";
    EXPECT_NE(gliding, before);
    EXPECT_NE(gliding, arrived) << "half-way, the car is still gliding";
    EXPECT_LT(before.distanceTo(gliding), before.distanceTo(arrived));
    const QSet<QString> followed = log.sinceLastLook();
    // Following the car requested only the order and its vehicle events.
    EXPECT_EQ(followed, (QSet<QString>{"GET booking/1001", "GET vehicleevent/1001"})) << readable(followed);

    // The down arrow goes back to the root, where the banner tells of the booking under way.
    ASSERT_NE(orderScreen->navigationItem().leftBarButtonItem(), nullptr);
    // Triggering the left bar button item acts like tapping the down arrow.
    orderScreen->navigationItem().leftBarButtonItem()->trigger();
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(screen->isShowingCurrentOrderView());
    ASSERT_NE(screen->currentBookingView(), nullptr);
    EXPECT_TRUE(screen->currentBookingView()->isVisible());
}

// Cancelling and confirming deletes the order at the service and locally, pops back to the booking
// screen and prices the trip anew.
TEST_F(MainRoad, ThePassengerCancelsTheOrderAndIsBackAtTheBookingScreen) {
    ASSERT_NO_FATAL_FAILURE(bookACar());
    log.sinceLastLook();

    // Cancel, and yes: the order is deleted at the service and the stack goes back to its root.
    ASSERT_FALSE(orderScreen->cancelButton()->isHidden());
    QTest::mouseClick(orderScreen->cancelButton(), Qt::LeftButton);
    // The confirmation alert's button at index 1 is the one that confirms the cancel.
    const auto confirmation = kit::AlertView::visibleAlert();
    ASSERT_NE(confirmation, nullptr);
    QTest::mouseClick(confirmation->buttonAtIndex(1), Qt::LeftButton);
    // The repeated rounds let the DELETE request, the re-read after it and the repricing each
    // complete.
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    const QSet<QString> cancelled = log.sinceLastLook();
    EXPECT_TRUE(cancelled.contains("DELETE booking/1001")) << readable(cancelled);
    // The order is marked deleted both at the service and in the local store.
    EXPECT_EQ(service.orders().order(1001)->value("Status").toString(), "deleted");
    EXPECT_EQ(stored->status(), "deleted");
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // No banner for the cancelled order, and the trip is priced anew.
    EXPECT_FALSE(screen->isShowingCurrentOrderView());
    // The cancelled order no longer counts as active, so no banner is shown.
    EXPECT_EQ(ORVOrderManager::sharedManager().activeOrdersForCurrentUserSortedAscending().size(), 0);
    EXPECT_TRUE(cancelled.contains("POST tripcalculation")) << readable(cancelled);
    EXPECT_GT(screen->priceSpinner()->value(), 0);
}

// A completed trip offers a rating row. Rating it sends feedback and removes the row, the receipt
// is mailed, and the trip appears among the finished trips.
TEST_F(MainRoad, TheFinishedTripIsRatedAndItsReceiptMailed) {
    ASSERT_NO_FATAL_FAILURE(bookACar());
    auto& table = *orderScreen->tableView();
    const auto hasRow = [&](const QString& key) {
        return table.sections().indexPathOfFirstRowWithKey(key).has_value();
    };
    // Before the trip completes there is no rating row.
    EXPECT_FALSE(hasRow(ORVOrderReceiptController::RatingActionCell));

    // The trip ends: the next re-read finds it completed and offers the rating.
    ASSERT_TRUE(service.orders().setStatus(1001, "completed"));
    log.sinceLastLook();
    testsupport::advance(ORVOrderViewController::kOrderUpdateSeconds);
    ASSERT_TRUE(testsupport::waitFor([&] { return stored->status() == "completed"; }));
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_TRUE(orderScreen->orderIsCompleted());
    EXPECT_TRUE(orderScreen->cancelButton()->isHidden());
    EXPECT_TRUE(hasRow(ORVOrderReceiptController::RatingActionCell));

    // The passenger rates the driver 5 through the rating screen and sends it.
    orderScreen->didSelectRatingRow();
    testsupport::advance(1);
    const auto ratingStack =
        std::dynamic_pointer_cast<kit::NavigationController>(orderScreen->presentedViewController());
    ASSERT_NE(ratingStack, nullptr);
    const auto rating =
        std::dynamic_pointer_cast<ORVFeedbackViewController>(ratingStack->topViewController());
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->order(), stored);
    const auto categories = rating->ratingCells();
    ASSERT_FALSE(categories.empty());
    // The fifth rating view, at index 4, is clicked at its center to give the first category a 5.
    ORVRatingNumberView* numbers = categories.front()->numberViews();
    QTest::mouseClick(numbers, Qt::LeftButton, Qt::NoModifier,
                      numbers->ratingViewObjectArray().at(4)->geometry().center());
    testsupport::advance(0.5);
    ASSERT_TRUE(rating->submitButton()->isEnabled());
    log.sinceLastLook();
    QTest::mouseClick(rating->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::processEvents();
    const auto feedback = service.lastRequest("POST", "feedback");
    ASSERT_TRUE(feedback.has_value());
    const QJsonObject rated = feedback->jsonObject();
    EXPECT_EQ(rated.value("OrderId").toString(), "1001");
    // The rating is sent as a fixed six-decimal string, not as a number.
    EXPECT_EQ(rated.value("Categories").toArray().first().toObject().value("Rating").toString(), "5.000000");
    // A stored value of 1 means feedback was recorded for order 1001.
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(1001), 1) << "the rating is stored";
    EXPECT_TRUE(rating->feedbackSent());
    // Advancing one second past the thank-you delay lets the rating screen close itself.
    testsupport::advance(ORVFeedbackViewController::kCloseAfterThanksSeconds + 1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_EQ(orderScreen->presentedViewController(), nullptr);

    // The next re-read no longer offers the rating.
    testsupport::advance(ORVOrderViewController::kOrderUpdateSeconds);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_FALSE(hasRow(ORVOrderReceiptController::RatingActionCell));

    // The receipt by mail: the anonymous passenger types an address and sends.
    ASSERT_TRUE(hasRow(ORVOrderReceiptController::EmailDetailsCell));
    orderScreen->didSelectEmailRow();
    testsupport::advance(1);
    const auto mail =
        std::dynamic_pointer_cast<ORVRequestMailModalViewController>(orderScreen->presentedViewController());
    ASSERT_NE(mail, nullptr);
    // The anonymous account has no e-mail address, so the field starts empty.
    EXPECT_TRUE(mail->textField()->text().isEmpty()) << "nothing is prefilled for an anonymous passenger";
    mail->textField()->becomeFirstResponder();
    type(*mail->textField(), QStringLiteral("anna.svensson@example.se"));
    log.sinceLastLook();
    QTest::mouseClick(mail->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::clientIdle());
    const auto mailed = service.lastRequest("POST", "BookingConfirmation");
    ASSERT_TRUE(mailed.has_value());
    EXPECT_EQ(mailed->jsonObject().value("Email").toString(), "anna.svensson@example.se");
    // Advancing one second past the success delay lets the mail screen close itself.
    testsupport::advance(ORVRequestMailModalViewController::kCloseAfterSuccessSeconds + 1);
    EXPECT_EQ(orderScreen->presentedViewController(), nullptr);
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);

    // Back at the booking screen, the order is finished among the passenger's orders.
    orderScreen->navigationItem().leftBarButtonItem()->trigger();
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(screen->isShowingCurrentOrderView());
    bool listed = false;
    log.sinceLastLook();
    // The completion callback sets listed, and the wait below polls that flag.
    ORVOrderManager::sharedManager().refreshOrdersSinceLastOrderOnly(false, [&listed] { listed = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&listed] { return listed; }));
    const QSet<QString> refreshed = log.sinceLastLook();
    EXPECT_TRUE(refreshed.contains("GET booking")) << readable(refreshed);
    const auto finished = ORVOrderManager::sharedManager().orderWithId(1001);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->status(), "completed");
    // The completed order is kept in the store but no longer counts as active.
    EXPECT_TRUE(ORVOrderManager::sharedManager().activeOrdersForCurrentUserSortedAscending().isEmpty());

    // The trips list, opened from the menu, shows it among the finished trips.
    root->menuViewControllerDidPressMenuItem(*root->menuViewController(), 1);
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    const auto history =
        std::dynamic_pointer_cast<ORVBookingHistoryViewController>(navigation->topViewController());
    ASSERT_NE(history, nullptr);
    auto& trips = *history->tableView();
    QList<qint64> finishedTrips;
    // Only rows in sections marked as completed are collected. An order without an id is recorded
    // as 0.
    for (int section = 0; section < history->numberOfSectionsInTableView(trips); ++section) {
        for (int row = 0; section >= 0 && history->isCompletedSection(section) &&
                          row < history->tableViewNumberOfRowsInSection(trips, section);
             ++row) {
            finishedTrips
                << history->orderAtIndexPath(kit::IndexPath::forRow(row, section))->orderId().value_or(0);
        }
    }
    // The finished trips must be exactly the one order placed on this road.
    EXPECT_EQ(finishedTrips, QList<qint64>{1001});
}
