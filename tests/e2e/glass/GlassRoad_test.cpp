// Roads through the whole application as a passenger walks them at the glass: every click and
// drag is a mouse event at the window coordinates where the control is drawn, every key goes to
// the window and reaches whatever has the focus. Screens are asked only where their controls are
// drawn and what they show; the stand-in's request log tells what was sent.
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVMapButton.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "addresses/ORVStreetNumberManualViewController.h"
#include "booking/ORVBookingViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "core/ORVLocationManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVCurrentOrderView.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVOrderViewController.h"
#include "orders/ORVPointAnnotation.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "sim/Reply.h"
#include "support/BookingRoad.h"
#include "support/FakePositionSource.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/modal/ORVModalTableViewController.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextViewBoxed.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/calendar/EventEditForm.h"
#include "kit/services/calendar/EventEditViewController.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/map/AnnotationView.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/pickers/PickerWheel.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/search/SearchField.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/TextField.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::readable;
using testsupport::rowReading;
using testsupport::settle;
using GlassRoad = testsupport::GlassRoad;

// Walks both ends of a trip: the pickup is found by typing a street and entering its number by
// hand, and the destination is found by dragging the map under the pin. Each step checks what the
// booking screen shows and which requests the log recorded since the previous look.
TEST_F(GlassRoad, AddressesAreFoundByTypingAndPickedOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(start());

    // The pickup: typed into the search, its street picked, and a number typed under "Number
    // not listed?" and confirmed with OK above the keyboard.
    ASSERT_TRUE(glass::click(*screen->fromCell()));
    // Moves time on one step so that the screen change started by the click has happened before
    // top<> reads the navigation stack.
    advance(1);
    const auto picker = top<ORVAddressPickerViewController>();
    ASSERT_NE(picker, nullptr);
    kit::TextField& search = *picker->searchBar()->searchField();
    // The search field must hold the focus first, because glass::type sends keys to the window and
    // they reach only the focused widget.
    ASSERT_TRUE(glass::click(search));
    advance(1);
    glass::type(*window, QStringLiteral("Storgatan"));
    // Checked before settle so that it tests only that the keys arrived, not the search reply.
    EXPECT_EQ(search.text(), "Storgatan") << "the typed keys reach the search field";
    // Waits until the address search has answered, so the result rows exist before rowReading
    // looks for "Storgatan".
    ASSERT_NO_FATAL_FAILURE(settle());
    kit::TableViewCell* found =
        rowReading(*picker->searchDisplayController()->searchResultsTableView(), QStringLiteral("Storgatan"));
    ASSERT_NE(found, nullptr);
    // Each sinceLastLook call returns the requests sent since the previous call, as "METHOD path"
    // strings, and starts a new window.
    const QSet<QString> searched = log.sinceLastLook();
    EXPECT_TRUE(searched.contains("POST addresses")) << readable(searched);
    ASSERT_TRUE(glass::click(*found));
    ASSERT_NO_FATAL_FAILURE(settle());
    // A street picked without a number leads to the street-number list, which holds the form for a
    // number typed by hand.
    const auto numbers = top<ORVStreetNumberListViewController>();
    ASSERT_NE(numbers, nullptr);
    const auto manual = numbers->manualNumberViewController();
    EXPECT_EQ(manual->infoHeader()->text(), "Number not listed?");
    ASSERT_TRUE(glass::click(*manual->streetNumberTextField()));
    advance(1);
    // The street-number field was clicked just before, so it holds the focus and receives these
    // keys.
    glass::type(*window, QStringLiteral("12"));
    advance(1);
    // OK takes the typed number, so the pickup should read "Storgatan 12", the street followed by
    // the typed number.
    ASSERT_TRUE(glass::click(*manual->doneButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(navigation->topViewController() == screen) << "OK takes the typed number";
    EXPECT_EQ(screen->fromCell()->streetLabel()->text(), "Storgatan 12");
    // Once the pickup is set, the cars near it are asked for; this window covers the number entry
    // and the return to the booking screen.
    const QSet<QString> numbered = log.sinceLastLook();
    EXPECT_TRUE(numbered.contains("POST vehicles")) << readable(numbered);

    // The destination on the map: the passenger drags the map and the address under the pin
    // follows; Choose address takes it.
    ASSERT_TRUE(glass::click(*screen->toCell()));
    advance(1);
    const auto destination = top<ORVAddressPickerViewController>();
    ASSERT_NE(destination, nullptr);
    // Switches the address picker from the list to the map, where the address under the pin
    // appears in addressLabel.
    ASSERT_TRUE(glass::click(*destination->selectStreetOnMapIndicatorButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    const QString before = destination->addressLabel()->text();
    // A non-empty starting address means the comparison after the drag is between two real
    // addresses, not an empty one and the first result.
    ASSERT_FALSE(before.isEmpty());
    kit::MapView& map = *destination->mapAddressPickerViewController()->mapView();
    // The grip point is a quarter of the map's height above the point whereDrawn gives; for a map
    // 400 points high, that is 100 points above it.
    const QPoint grip = glass::whereDrawn(map) - QPoint(0, map.height() / 4);
    // The hit test guards against an overlay at the grip point. If the press landed on something
    // other than the map or its children, the drag would not move the map, and the failure would
    // point at the wrong step.
    ASSERT_TRUE(map.isAncestorOf(glass::widgetAt(*window, grip)) || glass::widgetAt(*window, grip) == &map)
        << "the drag starts on the map";
    // Empties the log so that `looked` holds only requests caused by the drag.
    log.sinceLastLook();
    // Drags 120 points left and 150 up, far enough to move a different address under the pin.
    glass::drag(*window, grip, grip + QPoint(-120, -150));
    advance(2);
    ASSERT_NO_FATAL_FAILURE(settle());
    const QString after = destination->addressLabel()->text();
    EXPECT_NE(after, before) << "the address under the pin follows the map";
    EXPECT_FALSE(after.isEmpty());
    const QSet<QString> looked = log.sinceLastLook();
    // Any request is enough here; the test does not depend on the path used for the address
    // lookup.
    EXPECT_FALSE(looked.isEmpty()) << "the address under the pin is asked for";
    ASSERT_TRUE(glass::click(*destination->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(navigation->topViewController() == screen);
    // The to-cell's street label must be the start of the pin's address text; the pin's text may
    // carry more, such as the town after the street.
    EXPECT_TRUE(after.startsWith(screen->toCell()->streetLabel()->text()))
        << after.toStdString() << " / " << screen->toCell()->streetLabel()->text().toStdString();
    const QSet<QString> priced = log.sinceLastLook();
    // Setting the destination completes the trip, so a price is asked for and the Next button
    // appears.
    EXPECT_TRUE(priced.contains("POST tripcalculation")) << readable(priced);
    EXPECT_TRUE(screen->nextButton()->isVisible());
}

// Picks a pickup time on the time picker, then changes the passenger count twice, and checks after
// each new price that the shown time and the time sent stay as picked.
TEST_F(GlassRoad, APickedTimeStaysThroughTwoNewPrices) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    // Empties the log so that `timed` holds only what the time picker caused.
    log.sinceLastLook();

    // The time picker opens at the next allowed time, 13:10 in the brand's zone; a tap two rows
    // down the hours column turns it to 15:10.
    ASSERT_TRUE(glass::click(*screen->travelTimeCell()));
    advance(1);
    const auto picker = presentedBy<ORVDateTimePickerViewController>(*root);
    ASSERT_NE(picker, nullptr);
    kit::DatePicker& wheels = *picker->departureDatePicker();
    // The wheels show day, hour, minute and the half of the day, so 13:10 reads as "1", "10",
    // "PM".
    ASSERT_EQ(wheels.selectedTexts(), (QStringList{"Tue Mar 10", "1", "10", "PM"}));
    const QRectF hours = wheels.columnFrames().at(1);
    // The click lands two wheel rows below the centre of the hour column. The wheel turns by two
    // rows, taking the hour from 1 PM to 3 PM, which is 13:10 to 15:10.
    glass::clickAt(
        *window,
        wheels.mapTo(window, (hours.center() + QPointF(0, 2 * kit::PickerWheel::kRowHeight)).toPoint()));
    advance(1);
    ASSERT_EQ(wheels.selectedTexts(), (QStringList{"Tue Mar 10", "3", "10", "PM"}));
    ASSERT_TRUE(glass::click(*picker->departureConfirmButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    // The confirm button dismisses the picker, so nothing is presented over the root afterwards.
    ASSERT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(screen->travelTimeCell()->topDetailLabel()->text(), "Today, 15:10");
    const QSet<QString> timed = log.sinceLastLook();
    EXPECT_TRUE(timed.contains("POST tripcalculation")) << readable(timed);

    // Two new prices, for more passengers and back: the picked time stays the time shown.
    for (const QString& option : {QStringLiteral("5–6"), QStringLiteral("1–4")}) {
        ASSERT_NO_FATAL_FAILURE(choosePassengers(option));
        const QSet<QString> repriced = log.sinceLastLook();
        EXPECT_TRUE(repriced.contains("POST tripcalculation"))
            << option.toStdString() << ' ' << readable(repriced);
        EXPECT_EQ(screen->travelTimeCell()->topDetailLabel()->text(), "Today, 15:10") << option.toStdString();
    }
    // The last price request is the one for "1–4". Its pickup time carries the wheel's date, Mar
    // 10, and the picked 15:10 in 24-hour form.
    const auto asked = service.lastRequest("POST", "tripcalculation");
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->jsonObject().value("PickupTime").toString(), "2026-03-10 15:10");
}

// Books a trip paid in the car at a fixed price for 7–8 passengers. It checks that the price panel
// is unchanged after the payment list is opened and closed, that the order is sent as chosen, and
// that the order screen keeps its receipt in place and moves the car as positions come in.
TEST_F(GlassRoad, ThePassengerChoosesHowToPayBooksAndFollowsTheCar) {
    // Fixed prices make the booking go out with PriceType "fixed", which is checked further down.
    useFixedPrices(true);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    ASSERT_NO_FATAL_FAILURE(searchDestination(QStringLiteral("Vallby flygplats")));
    ASSERT_NO_FATAL_FAILURE(choosePassengers(QStringLiteral("7–8")));

    // The confirmation: the total price in the bottom panel stays there after the passenger opens
    // the payment list and chooses paying in the car.
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->passengerCountLabel()->text(), "7–8");
    kit::Label& price = *confirmation->priceLabel();
    // The total is read before the payment list is touched, so it can be compared once the list
    // has opened and closed.
    const QString total = price.text();
    ASSERT_FALSE(total.isEmpty());
    ORVTableView& payments = *confirmation->bottomTableView();
    kit::TableViewCell* method = rowReading(payments, QStringLiteral("Pay in car"));
    ASSERT_NE(method, nullptr);
    // A click on the chosen method opens the method list; a second click on the same row closes it
    // again.
    ASSERT_TRUE(glass::click(*method));
    advance(2);
    ASSERT_NE(rowReading(payments, QStringLiteral("Add card or PayPal")), nullptr) << "the list is open";
    // The row is looked up again rather than reused, because the open list shows a different set
    // of rows.
    method = rowReading(payments, QStringLiteral("Pay in car"));
    ASSERT_NE(method, nullptr);
    ASSERT_TRUE(glass::click(*method));
    advance(2);
    EXPECT_EQ(rowReading(payments, QStringLiteral("Add card or PayPal")), nullptr) << "the list is closed";
    EXPECT_EQ(price.text(), total);
    EXPECT_TRUE(price.isVisible());
    // The panel rectangle is taken in window coordinates so that it can be compared with
    // whereDrawn's point.
    const QRect panel(payments.mapTo(window, QPoint(0, 0)), payments.size());
    EXPECT_TRUE(panel.contains(glass::whereDrawn(price))) << "the total price stands in the bottom panel";
    const QWidget* atPrice = glass::widgetAt(*window, glass::whereDrawn(price));
    // The widget hit at the price's point may be the label, a child of it or one of its ancestors;
    // any other widget there is one drawn over the price.
    EXPECT_TRUE(atPrice == &price || price.isAncestorOf(atPrice) ||
                (atPrice && atPrice->isAncestorOf(&price)))
        << "nothing covers the total price";

    // Booking: the order is sent with the choice and the screen follows it.
    log.sinceLastLook();
    ASSERT_NO_FATAL_FAILURE(bookAsTraveller(*confirmation));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    const QSet<QString> placed = log.sinceLastLook();
    EXPECT_TRUE(placed.contains("POST booking")) << readable(placed);
    // After the order is placed, the order screen reads it back by its number, 1001.
    EXPECT_TRUE(placed.contains("GET booking/1001")) << readable(placed);
    const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
    EXPECT_EQ(body.value("PaymentTypeType").toString(), "paycash");
    EXPECT_EQ(body.value("PriceType").toString(), "fixed");
    // The option "7–8" is sent as its upper bound, 8.
    EXPECT_EQ(body.value("PassengersOption").toInt(), 8);
    EXPECT_EQ(body.value("FirstName").toString(), "Anna");
    EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701234567");
    EXPECT_NE(rowReading(*orderScreen->tableView(), QStringLiteral("Vallby flygplats, Vallby")), nullptr)
        << "an address without a number reads without one";

    // Show details stays open, and the receipt where the passenger scrolled it, through the
    // next re-read.
    kit::TableViewCell* details = receiptRow(QStringLiteral("Show details"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(glass::click(*details));
    advance(1);
    ASSERT_NE(rowReading(*orderScreen->tableView(), QStringLiteral("Booking number")), nullptr)
        << "the details open";
    // Gives a row's top edge in window coordinates, or -1 when no row reads `text`. The asserts
    // that follow rule out -1 before positions are compared.
    const auto drawnAt = [&](const QString& text) {
        const kit::TableViewCell* cell = rowReading(*orderScreen->tableView(), text);
        return cell ? cell->mapTo(window, QPoint(0, 0)).y() : -1;
    };
    const int opened = drawnAt(QStringLiteral("Booking number"));
    // One notch of the wheel downwards scrolls the receipt, so the row moves up and its y becomes
    // smaller.
    glass::wheel(*window, glass::whereDrawn(*orderScreen->tableView()), -1);
    advance(1);
    const int wheeled = drawnAt(QStringLiteral("Booking number"));
    ASSERT_NE(wheeled, -1);
    EXPECT_LT(wheeled, opened) << "the wheel scrolls the receipt";
    const QPoint low(window->width() / 2, window->height() - 40);
    // The drag starts 40 points above the window's bottom, midway across, and pulls the receipt up
    // by 150 points.
    glass::drag(*window, low, low - QPoint(0, 150), 0.6);
    advance(3);
    const int scrolled = drawnAt(QStringLiteral("Booking number"));
    ASSERT_NE(scrolled, -1);
    ASSERT_LT(scrolled, wheeled) << "the passenger pulls the receipt up";
    log.sinceLastLook();
    // Waiting one order-update period makes the order screen read the order again; the receipt
    // position is compared before and after this re-read.
    testsupport::advance(ORVOrderViewController::kOrderUpdateSeconds);
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> reread = log.sinceLastLook();
    EXPECT_TRUE(reread.contains("GET booking/1001")) << readable(reread);
    // An equal y means that the re-read neither closed the details nor reset the scroll position.
    EXPECT_EQ(drawnAt(QStringLiteral("Booking number")), scrolled)
        << "the details stay open and the receipt where the passenger scrolled it";

    // Underway: the map shows the car, and each new position moves it on the glass.
    ASSERT_TRUE(service.orders().advance(1001));
    testsupport::advance(ORVOrderViewController::kOrderUpdateSeconds);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(drawnAt(QStringLiteral("Booking number")), scrolled)
        << "the receipt stays open where the passenger scrolled it when the car comes";
    // The next order update brings the car, which must now appear as an annotation with a visible
    // view.
    const auto car = orderScreen->orderMapView()->carOnMap();
    ASSERT_NE(car, nullptr);
    kit::AnnotationView* carView = orderScreen->orderMapView()->mapView()->viewForAnnotation(car.get());
    ASSERT_NE(carView, nullptr);
    ASSERT_TRUE(carView->isVisible());
    const QPoint before = glass::whereDrawn(*carView);
    ASSERT_TRUE(window->rect().contains(before)) << "the car is drawn in the window";
    testsupport::advance(ORVOrderViewController::kMapUpdateSeconds);
    // Once the map-update period has passed, the test waits until the car's position has actually
    // been requested before it measures any movement.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !service.requests("GET", "vehicleevent/1001").isEmpty(); }));
    ASSERT_TRUE(testsupport::clientIdle());
    // 0.7 seconds into the glide the car must already have moved; three seconds later it must
    // still be inside the window.
    advance(0.7);
    EXPECT_NE(glass::whereDrawn(*carView), before) << "the car glides towards the pickup on the map";
    advance(3);
    EXPECT_TRUE(window->rect().contains(glass::whereDrawn(*carView))) << "the car stays in the window";

    // The down arrow back to the booking screen, where the banner tells of the booking.
    ASSERT_TRUE(glass::click(*navigation->navigationBar().leftButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(navigation->topViewController() == screen);
    ASSERT_NE(screen->currentBookingView(), nullptr);
    EXPECT_TRUE(screen->currentBookingView()->isVisible());
    EXPECT_TRUE(window->rect().contains(glass::whereDrawn(*screen->currentBookingView())));
}

// Cancels a booked car from the order screen and checks that the service deletes the order and
// that the booking screen shows no banner for it.
TEST_F(GlassRoad, ThePassengerCancelsTheBooking) {
    ASSERT_NO_FATAL_FAILURE(bookACar());

    ASSERT_TRUE(glass::click(*orderScreen->cancelButton()));
    advance(1);
    const auto question = kit::AlertView::visibleAlert();
    ASSERT_NE(question, nullptr);
    // The alert's second button is the one that confirms, because the DELETE request is expected
    // after it.
    ASSERT_TRUE(glass::click(*question->buttonAtIndex(1)));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> cancelled = log.sinceLastLook();
    EXPECT_TRUE(cancelled.contains("DELETE booking/1001")) << readable(cancelled);
    EXPECT_EQ(service.orders().order(1001)->value("Status").toString(), "deleted");
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
    EXPECT_TRUE(navigation->topViewController() == screen);
    const QWidget* banner = screen->currentBookingView();
    // The test passes when there is no banner, when the banner is hidden, or when it lies wholly
    // outside the window.
    EXPECT_FALSE(banner && banner->isVisible() &&
                 window->rect().intersects(QRect(banner->mapTo(window, QPoint(0, 0)), banner->size())))
        << "no banner for a cancelled booking";
    EXPECT_TRUE(screen->nextButton()->isVisible());
}

// Makes the booking answer with a demand for verification, then checks that one SMS code is sent,
// that the number pad shows, and that Need help? can still be reached while the pad is up.
TEST_F(GlassRoad, AnSMSCodeIsAskedForAndHelpIsAtHandAboveTheNumberPad) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    // Booking requests are now answered with 403 and the "requiresuserverification" warning, which
    // should lead the app to the code screen instead of an order.
    service.script("POST", "booking",
                   sim::Reply::empty(403).withHeader("Warning", "requiresuserverification"));
    ASSERT_NO_FATAL_FAILURE(bookAsTraveller(*confirmation));
    ASSERT_NO_FATAL_FAILURE(settle());

    // The code screen, with the number pad up for the code.
    const auto code = presentedInStackBy<ORVSMSValidationViewController>(*confirmation);
    ASSERT_NE(code, nullptr);
    const QSet<QString> sent = log.sinceLastLook();
    // Exactly one code goes to the traveller's number; the log is printed alongside to explain a
    // mismatch.
    EXPECT_EQ(service.phoneVerification().codesSent("+46701234567"), 1) << readable(sent);
    // The number pad is found by its object name among the window's descendants.
    const auto* keyboard = window->findChild<QWidget*>(QStringLiteral("keyboard"));
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(keyboard->isVisible()) << "the number pad is up";

    // "Need help?" while the pad is up opens the help.
    ASSERT_TRUE(glass::click(*code->helpButton()));
    advance(1);
    const auto help = presentedBy<ORVSMSValidationHelpViewController>(*code);
    ASSERT_NE(help, nullptr) << "the tap on Need help? opens the help";
    EXPECT_TRUE(help->modalView()->isVisible());
}

// Adds the booked trip to the calendar and checks the entry file offered to the desktop, then
// rates the ended trip with five and a comment and checks the feedback request.
TEST_F(GlassRoad, ATripGoesToTheCalendarAndIsRatedWithAComment) {
    // No calendar application on this machine takes the entry it is offered.
    QList<QUrl> opened;
    // The opener records each URL and returns false, so the entry goes nowhere while the test can
    // still read the file it points to.
    kit::Application::sharedApplication().setURLOpener([&opened](const QUrl& url) {
        opened << url;
        return false;
    });
    ASSERT_NO_FATAL_FAILURE(bookACar());

    // The calendar: the editor's Add writes the entry and offers it to the desktop's calendar.
    ASSERT_TRUE(glass::click(*orderScreen->addToCalendarButton()));
    ASSERT_TRUE(testsupport::waitFor([&] { return orderScreen->presentedViewController() != nullptr; }));
    advance(1);
    const auto editor =
        std::dynamic_pointer_cast<kit::EventEditViewController>(orderScreen->presentedViewController());
    ASSERT_NE(editor, nullptr);
    // The passenger adds to the title, and taps Add while the keyboard is still up.
    ASSERT_TRUE(glass::click(*editor->form().titleField()));
    advance(1);
    // End moves the caret past the existing title, so the typed words are added to it rather than
    // replacing it.
    glass::key(*window, Qt::Key_End);
    glass::type(*window, QStringLiteral(" to the airport"));
    advance(1);
    kit::BarButtonView* add = editor->navigationBar().rightButton();
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(glass::click(*add));
    advance(1);
    ASSERT_EQ(opened.size(), 1) << "Add offers the entry to the calendar";
    // The offered URL points to a local file, which holds the written calendar entry.
    QFile entry(opened.front().toLocalFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray written = entry.readAll();
    // The calendar format escapes commas in text values with a backslash, so the location reads as
    // pickup, then "\," and then the town.
    EXPECT_TRUE(written.contains(QStringLiteral("LOCATION:%1\\, Vallby").arg(pickup).toUtf8()))
        << written.toStdString();
    EXPECT_TRUE(written.contains("SUMMARY:Taxi booked with Brisvane to the airport"))
        << written.toStdString();
    const auto saved = kit::AlertView::visibleAlert();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->title(), "Saved");
    ASSERT_TRUE(glass::click(*saved->buttonAtIndex(0)));
    advance(2);
    EXPECT_EQ(orderScreen->presentedViewController(), nullptr);

    // The trip ends; the rating row opens the rating.
    const auto rating = openTheRatingOfTheEndedTrip();
    ASSERT_NE(rating, nullptr);

    // Five for the driver, a comment typed, and Send rating above the keyboard.
    ASSERT_TRUE(giveTheFirstCategoryFive(*rating));
    ASSERT_TRUE(glass::click(*rating->comment()));
    advance(1);
    glass::type(*window, QStringLiteral("A calm and careful driver."));
    advance(1);
    log.sinceLastLook();
    // Clicking the submit button while the keyboard is up checks that the button is not hidden
    // behind the keyboard.
    ASSERT_TRUE(glass::click(*rating->submitButton())) << "Send rating stands above the keyboard";
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto feedback = service.lastRequest("POST", "feedback");
    ASSERT_TRUE(feedback.has_value());
    const QJsonObject rated = feedback->jsonObject();
    EXPECT_EQ(rated.value("OrderId").toString(), "1001");
    EXPECT_EQ(rated.value("Comment").toString(), "A calm and careful driver.");
    // The rating is sent as a string with six decimals, so five reads "5.000000".
    EXPECT_EQ(rated.value("Categories").toArray().first().toObject().value("Rating").toString(), "5.000000");
}

// Registers a new passenger through the menu's Sign up page, filling each field by click and
// typing, and checks that the signed-in user is then the e-mail address.
TEST_F(GlassRoad, ANewPassengerSignsUpWithEMailAndPassword) {
    ASSERT_NO_FATAL_FAILURE(start());

    // The menu's sign-in, its Sign up page, and the form filled field by field.
    kit::BarButtonView* menu = navigation->navigationBar().leftButton();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(glass::click(*menu));
    advance(1);
    ASSERT_TRUE(glass::click(*root->menuViewController()->signInOrRegisterButton()));
    advance(1);
    const auto account = presentedInStackBy<ORVSignInOrRegisterViewController>(*root);
    ASSERT_NE(account, nullptr);
    // Switches the sign-in screen to its second page, the registration form.
    ASSERT_TRUE(glass::click(*account->switchToSecondViewButton()));
    advance(1);
    const auto form = account->registerViewController();
    ASSERT_NE(form, nullptr);
    // An ASSERT inside the lambda returns only from the lambda, so each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto fill = [&](QWidget& field, const QString& text) {
        ASSERT_TRUE(glass::click(field));
        advance(1);
        // Typed keys reach only the focused widget, so a field that did not take the focus would
        // receive nothing.
        ASSERT_TRUE(field.hasFocus()) << field.objectName().toStdString() << " takes the focus";
        glass::type(*window, text);
        advance(1);
    };
    ASSERT_NO_FATAL_FAILURE(fill(*form->emailTextField(), QStringLiteral("anna.svensson@example.se")));
    ASSERT_NO_FATAL_FAILURE(fill(*form->passwordTextField(), QStringLiteral("resa1234")));
    ASSERT_NO_FATAL_FAILURE(fill(*form->nameTextField(), QStringLiteral("Anna Svensson")));
    ASSERT_NO_FATAL_FAILURE(fill(*form->phoneTextField(), QStringLiteral("0701234567")));
    EXPECT_EQ(form->emailTextField()->text(), "anna.svensson@example.se");
    // Only the e-mail address and the password are read back as typed; the name and phone fields
    // are not checked here.
    EXPECT_EQ(form->passwordTextField()->text(), "resa1234");

    // Save: the service knows the passenger by the e-mail address from now on.
    ASSERT_TRUE(glass::click(*form->btnAdd()));
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> registered = log.sinceLastLook();
    const auto user = ORVUserManager::sharedManager().currentUser();
    ASSERT_NE(user, nullptr);
    // A user who is not anonymous shows that the registration signed the passenger in.
    EXPECT_FALSE(user->isAnonymous()) << readable(registered);
    EXPECT_EQ(user->username(), "anna.svensson@example.se") << readable(registered);
    // Five seconds is given for the form to close after the account is saved.
    advance(5);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the form closes";
}

} // namespace
