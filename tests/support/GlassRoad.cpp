/*
 * Drives the application the way a passenger would, for the end-to-end tests. Each walk clicks and
 * types through `glass`, which delivers events to the window, and then advances virtual time with
 * `advance` or `settle` so that queued work and service replies land before the next assertion.
 * `start` or `restart` must run first: they put the fake position source in place, launch the
 * application and set `window`, which every later walk uses. Screens are found after each step
 * with `top`, `presentedBy` and `presentedInStackBy`, and rows are found by the text their labels
 * show. `bookACar` chains these walks and leaves `orderScreen` set for `receiptRow` and the rating
 * walks.
 */
#include "support/GlassRoad.h"

#include "account/ORVEditUserViewController.h"
#include "account/ORVMyProfileViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "core/ORVLocationManager.h"
#include "core/ORVUserManager.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVOrderViewController.h"
#include "orders/ORVRatingCategoryCell.h"
#include "orders/ORVRatingNumberView.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "support/FakePositionSource.h"
#include "support/Glass.h"
#include "support/TestSupport.h"
#include "ui/labels/ORVCircleNumberLabel.h"
#include "ui/modal/ORVModalTableViewController.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/search/SearchField.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

namespace {

/// The passenger's phone, on Kungsgatan in the stand-in's city: it tells where it is as soon as
/// it is asked.
class PassengerOnKungsgatan : public FakePositionSource {
public:
    // The position is reported through a queued call, so `startUpdates` returns before any report
    // reaches its caller; the report then arrives on a later turn of the event loop.
    void startUpdates() override {
        FakePositionSource::startUpdates();
        QMetaObject::invokeMethod(
            this, [this] { report(59.8455, 17.621); }, Qt::QueuedConnection);
    }
};

/// Puts the passenger's phone on Kungsgatan.
void placeThePassenger() {
    // This replaces the shared location manager before any launch, so the application reads its
    // positions from the fake source; both `start` and `restart` call it first.
    kit::SharedRegistry::instance().replace<ORVLocationManager>(std::make_unique<ORVLocationManager>(
        std::make_unique<kit::LocationManager>(std::make_unique<PassengerOnKungsgatan>())));
}

} // namespace

// It checks that no request is in flight, advances one second for replies and timers, and checks
// again, because answers can start new requests. It then advances once more so the screens draw
// the results. The ASSERTs only return from this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop.
void settle() {
    ASSERT_TRUE(clientIdle());
    advance(1);
    ASSERT_TRUE(clientIdle());
    advance(1);
}

// Only visible cells and shown labels count, and the text must match exactly; the first match in
// `visibleCells` order wins. Rows scrolled out of view are never found, which is why `receiptRow`
// scrolls.
kit::TableViewCell* rowReading(const kit::TableView& table, const QString& text) {
    for (kit::TableViewCell* cell : table.visibleCells()) {
        for (const kit::Label* label : cell->findChildren<kit::Label*>()) {
            if (label->isVisible() && label->text() == text) {
                return cell;
            }
        }
    }
    return nullptr;
}

// The passenger is placed before launch so that the first location request already reads the fake
// source. The guide must be up on a first launch, and after its close button and one second
// nothing may be presented. Reading the log at the end makes later looks start after the launch.
void GlassRoad::start() {
    placeThePassenger();
    ASSERT_NO_FATAL_FAILURE(launch());
    window = ORVAppDelegate::sharedAppDelegate()->window();
    ASSERT_NE(window, nullptr);
    const auto guide =
        std::dynamic_pointer_cast<ORVSwipeGuideViewController>(root->presentedViewController());
    ASSERT_NE(guide, nullptr) << "a first launch shows the guide";
    ASSERT_TRUE(glass::click(*guide->closeGuide()));
    advance(1);
    ASSERT_EQ(root->presentedViewController(), nullptr);
    log.sinceLastLook();
}

// Unlike `start`, no guide is expected, because the relaunch keeps what the phone stored.
void GlassRoad::restart() {
    ASSERT_NO_FATAL_FAILURE(relaunch(placeThePassenger));
    window = ORVAppDelegate::sharedAppDelegate()->window();
    ASSERT_NE(window, nullptr);
    log.sinceLastLook();
}

// The pickup comes from nearby addresses, then Storgatan, then the number row marked Closest. Each
// list is loaded by a request, hence `settle` after each click rather than a single `advance`.
void GlassRoad::pickATripByTapping() {
    ASSERT_TRUE(glass::click(*screen->fromCell()));
    advance(1);
    const auto picker = top<ORVAddressPickerViewController>();
    ASSERT_NE(picker, nullptr);
    kit::TableViewCell* nearbyRow = rowReading(*picker->tableView(), QStringLiteral("Nearby addresses"));
    ASSERT_NE(nearbyRow, nullptr);
    ASSERT_TRUE(glass::click(*nearbyRow));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto nearby = top<ORVNearbyAddressesPickerViewController>();
    ASSERT_NE(nearby, nullptr);
    kit::TableViewCell* street = rowReading(*nearby->tableView(), QStringLiteral("Storgatan"));
    ASSERT_NE(street, nullptr);
    ASSERT_TRUE(glass::click(*street));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto numbers = top<ORVStreetNumberListViewController>();
    ASSERT_NE(numbers, nullptr);
    kit::TableViewCell* closest = rowReading(*numbers->tableView(), QStringLiteral("Closest"));
    ASSERT_NE(closest, nullptr) << "the number closest to the passenger is marked";
    // The row carries two labels: one reads Closest and finds the row, and its `textLabel` holds
    // the address, which is kept in `pickup` and compared with the booking screen.
    const QString number = closest->textLabel()->text();
    ASSERT_TRUE(number.startsWith("Storgatan ")) << number.toStdString();
    ASSERT_TRUE(glass::click(*closest));
    ASSERT_NO_FATAL_FAILURE(settle());
    // The pointers are compared, so the booking screen itself must be back on top, not a copy of
    // it.
    ASSERT_TRUE(navigation->topViewController() == screen);
    EXPECT_EQ(screen->fromCell()->streetLabel()->text(), number);
    pickup = number;

    ASSERT_TRUE(glass::click(*screen->toCell()));
    advance(1);
    const auto destination = top<ORVAddressPickerViewController>();
    ASSERT_NE(destination, nullptr);
    // The map indicator opens the pin picker; the address under the pin is read before confirming
    // so the booking screen can be checked against it.
    ASSERT_TRUE(glass::click(*destination->selectStreetOnMapIndicatorButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    const QString underThePin = destination->addressLabel()->text();
    ASSERT_FALSE(underThePin.isEmpty());
    ASSERT_TRUE(glass::click(*destination->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(navigation->topViewController() == screen);
    EXPECT_EQ(screen->toCell()->streetLabel()->text(), underThePin);
    // With both ends chosen, the Next button is expected to show.
    ASSERT_TRUE(screen->nextButton()->isVisible());
}

void GlassRoad::openMenu() {
    kit::BarButtonView* menu = navigation->navigationBar().leftButton();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(glass::click(*menu));
    advance(1);
}

// The focus check catches a click that landed elsewhere, since `glass::type` sends keys to
// whatever holds the focus.
void GlassRoad::typeInto(QWidget& field, const QString& text) {
    ASSERT_TRUE(glass::click(field));
    advance(1);
    ASSERT_TRUE(field.hasFocus()) << field.objectName().toStdString();
    glass::type(*window, text);
    advance(1);
}

// The checks run in order: cut by the views around it, then outside the room, then covered at its
// middle. The first one that fails is reported, with the measures from `where`. Example: a bar at
// y 0 with height 64 gives top 64, and a keyboard at y 500 gives bottom 500. A widget at y 480
// with height 40 has `whole.bottom()` 519, so it fails the room check.
testing::AssertionResult GlassRoad::inSight(const QWidget& widget, const QWidget& bar) const {
    const std::string name =
        widget.objectName().isEmpty() ? widget.metaObject()->className() : widget.objectName().toStdString();
    const QRect whole(widget.mapTo(window, QPoint(0, 0)), widget.size());
    const QRect seen = glass::visiblePart(widget);
    const int top = bar.mapTo(window, QPoint(0, bar.height())).y();
    const QWidget* keyboard = window->findChild<QWidget*>(QStringLiteral("keyboard"));
    // Without a shown keyboard, the room reaches the window's bottom edge.
    const int bottom =
        keyboard && keyboard->isVisible() ? keyboard->mapTo(window, QPoint(0, 0)).y() : window->height();
    const auto where = [&] {
        return " (drawn at y " + std::to_string(whole.top()) + ".." + std::to_string(whole.bottom() + 1) +
               ", seen " + std::to_string(seen.height()) + " of " + std::to_string(whole.height()) +
               " points; room from " + std::to_string(top) + " to " + std::to_string(bottom) + ")";
    };
    if (seen != whole) {
        return testing::AssertionFailure() << name << " is cut by the views around it" << where();
    }
    if (whole.top() < top || whole.bottom() >= bottom) {
        return testing::AssertionFailure()
               << name << " lies outside the room between the bar and the keyboard" << where();
    }
    const QWidget* drawn = glass::widgetAt(*window, whole.center());
    // A press at the middle must reach the widget or one of its own children; anything else drawn
    // there counts as covering it.
    if (drawn != &widget && !widget.isAncestorOf(drawn)) {
        return testing::AssertionFailure() << name << " is covered at its middle" << where();
    }
    return testing::AssertionSuccess();
}

// EXPECT is used here instead of ASSERT because the function returns a value. The result is null
// when the presented stack's top is not the sign-in screen.
std::shared_ptr<ORVSignInOrRegisterViewController> GlassRoad::openSignInOrRegister() {
    EXPECT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(glass::click(*root->menuViewController()->signInOrRegisterButton()));
    advance(1);
    return presentedInStackBy<ORVSignInOrRegisterViewController>(*root);
}

void GlassRoad::signInFromTheMenu(const QString& email, const QString& password) {
    const auto account = openSignInOrRegister();
    ASSERT_NE(account, nullptr);
    const auto page = account->signInViewController();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeInto(*page->emailTextField(), email));
    ASSERT_NO_FATAL_FAILURE(typeInto(*page->passwordTextField(), password));
    ASSERT_TRUE(glass::click(*page->signInButton()));
    // Sign-in waits longer than one settle: it settles, lets five more seconds pass, and settles
    // again before the user manager must report a signed-in passenger.
    ASSERT_NO_FATAL_FAILURE(settle());
    advance(5);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(ORVUserManager::sharedManager().isLoggedIn());
    ASSERT_EQ(root->presentedViewController(), nullptr) << "the sign-in closes";
}

std::shared_ptr<ORVMyProfileViewController> GlassRoad::openProfile() {
    EXPECT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(glass::click(*root->menuViewController()->signedInAsUserButton()));
    advance(1);
    return top<ORVMyProfileViewController>();
}

std::shared_ptr<ORVEditUserViewController> GlassRoad::openPersonalDetails() {
    const auto profile = openProfile();
    if (!profile) {
        ADD_FAILURE() << "the name opens the profile";
        return nullptr;
    }
    // The personal details are the row at index 0 of section 0; the `&&` keeps a missing cell from
    // being clicked.
    QWidget* personalDetails = profile->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    EXPECT_NE(personalDetails, nullptr);
    EXPECT_TRUE(personalDetails && glass::click(*personalDetails));
    advance(1);
    return top<ORVEditUserViewController>();
}

void GlassRoad::searchAddress(QWidget& cell, const QString& name) {
    ASSERT_TRUE(glass::click(cell));
    advance(1);
    const auto picker = top<ORVAddressPickerViewController>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(glass::click(*picker->searchBar()->searchField()));
    advance(1);
    glass::type(*window, name);
    ASSERT_NO_FATAL_FAILURE(settle());
    // Results live in the search display controller's own table, not the picker's table, and the
    // row must read exactly `name`.
    kit::TableViewCell* found =
        rowReading(*picker->searchDisplayController()->searchResultsTableView(), name);
    ASSERT_NE(found, nullptr) << name.toStdString();
    ASSERT_TRUE(glass::click(*found));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(navigation->topViewController() == screen);
}

void GlassRoad::searchDestination(const QString& name) {
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->toCell(), name));
    EXPECT_EQ(screen->toCell()->streetLabel()->text(), name);
}

// It finds the last POST to tripcalculation and has the city price that request's body at the
// current clock time. It returns the first promotion's TotalAmount as `byCard`. When there is no
// request or no price, both values are zero.
GlassRoad::TripPrices GlassRoad::standInPrices() const {
    const auto asked = service.lastRequest("POST", "tripcalculation");
    EXPECT_TRUE(asked.has_value());
    const std::optional<QJsonObject> priced =
        asked ? service.city().price(asked->jsonObject(), kit::Clock::now()) : std::nullopt;
    EXPECT_TRUE(priced.has_value());
    if (!priced) {
        return {};
    }
    return {priced->value("TotalAmount").toInteger(),
            priced->value("Promotions").toArray().first().toObject().value("TotalAmount").toInteger()};
}

void GlassRoad::choosePassengers(const QString& option) {
    ASSERT_TRUE(glass::click(*screen->passengerOptionCell()));
    advance(1);
    // The passengers dialog is presented modally by the root screen, not pushed on the navigation
    // stack.
    const auto dialog = presentedBy<ORVModalTableViewController>(*root);
    ASSERT_NE(dialog, nullptr);
    kit::TableViewCell* row = rowReading(*dialog->tableView(), option);
    ASSERT_NE(row, nullptr) << option.toStdString();
    ASSERT_TRUE(glass::click(*row));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(screen->passengerOptionCell()->detailLabel()->text(), option);
}

std::shared_ptr<ORVBookingConfirmationViewController> GlassRoad::next() {
    EXPECT_TRUE(glass::click(*screen->nextButton()));
    advance(1);
    return top<ORVBookingConfirmationViewController>();
}

// The traveller dialog is presented by the confirmation screen. Each field is clicked before
// typing so that the keys reach it. Nothing is settled after the last click;
// `waitForTheOrderScreen` waits for the order.
void GlassRoad::bookAsTraveller(ORVBookingConfirmationViewController& confirmation) {
    ASSERT_TRUE(glass::click(*confirmation.confirmBookingButton()));
    advance(1);
    const auto traveller = presentedBy<ORVNameAndNumberModalViewController>(confirmation);
    ASSERT_NE(traveller, nullptr);
    ASSERT_TRUE(glass::click(*traveller->nameTextField()));
    glass::type(*window, QStringLiteral("Anna Svensson"));
    ASSERT_TRUE(glass::click(*traveller->numberTextField()));
    glass::type(*window, QStringLiteral("0701234567"));
    advance(1);
    ASSERT_TRUE(glass::click(*traveller->confirmButton()));
}

void GlassRoad::waitForTheOrderScreen() {
    // This polls until the order screen is on top, then settles and keeps it in `orderScreen` for
    // the receipt and rating walks.
    ASSERT_TRUE(testsupport::waitFor([this] { return top<ORVOrderViewController>() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(settle());
    orderScreen = top<ORVOrderViewController>();
    ASSERT_NE(orderScreen, nullptr);
}

void GlassRoad::bookACar() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_NO_FATAL_FAILURE(bookAsTraveller(*confirmation));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    log.sinceLastLook();
}

kit::TableViewCell* GlassRoad::receiptRow(const QString& text) {
    kit::TableView& table = *orderScreen->tableView();
    // There are at most ten tries. A row counts only when its whole rectangle lies inside the
    // window; otherwise one wheel notch toward the passenger scrolls the receipt down. Null is
    // returned after the tenth try.
    for (int turn = 0; turn < 10; ++turn) {
        kit::TableViewCell* cell = rowReading(table, text);
        if (cell && window->rect().contains(QRect(cell->mapTo(window, QPoint(0, 0)), cell->size()))) {
            return cell;
        }
        glass::wheel(*window, glass::whereDrawn(table), -1);
        advance(1);
    }
    return nullptr;
}

std::shared_ptr<ORVFeedbackViewController> GlassRoad::openTheRatingOfTheEndedTrip() {
    // The order is completed by the service, and time advances by the order screen's update period
    // so the screen sees the new status. `settle` is not wrapped here, so its failures mark the
    // test but do not stop this walk.
    const std::optional<qint64> id = orderScreen->order() ? orderScreen->order()->orderId() : std::nullopt;
    EXPECT_TRUE(id && service.orders().setStatus(*id, "completed"));
    advance(ORVOrderViewController::kOrderUpdateSeconds);
    settle();
    kit::TableViewCell* rate = receiptRow(QStringLiteral("Rate your trip"));
    EXPECT_NE(rate, nullptr);
    if (!rate || !glass::click(*rate)) {
        return nullptr;
    }
    advance(1);
    return presentedInStackBy<ORVFeedbackViewController>(*orderScreen);
}
bool GlassRoad::giveTheFirstCategoryFive(ORVFeedbackViewController& rating) {
    const auto categories = rating.ratingCells();
    if (categories.empty() ||
        !glass::click(*categories.front()->numberViews()->ratingViewObjectArray().at(4))) {
        return false;
    }
    advance(1);
    return true;
}

void GlassRoad::expectTheInvalidNumberAlert() {
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr) << "the number is told invalid";
    EXPECT_EQ(alert->message(), QStringLiteral("Type a valid mobile number."));
    // The alert's first button closes it, and no alert may remain afterwards.
    ASSERT_TRUE(glass::click(*alert->buttonAtIndex(0)));
    advance(1);
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
}

} // namespace testsupport
