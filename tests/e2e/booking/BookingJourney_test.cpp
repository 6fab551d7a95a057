// A trip composed from launch against the stand-in: a pickup found by search and number, a
// destination from the number list, the closest car and the price, a pickup in 30 minutes, and
// Next to the confirmation with the same draft.
#include "AppDelegate.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/text/TextField.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// True once the API client has no pending operations within the wait's limit.
bool idle() {
    return testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
}

// Appends each character at the end of the current text, one replacement per character, as a
// keyboard does. Empty text changes nothing.
void type(kit::TextField& field, const QString& text) {
    for (const QChar character : text) {
        field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
    }
}

// Returns -1 when no result has exactly this street name. The typed house number is not part of
// the street name.
int rowNamed(ORVAddressPickerViewController& picker, const QString& street) {
    const auto& results = picker.tableController()->searchResults();
    for (int row = 0; row < results.size(); ++row) {
        if (results[row]->streetName() == street) {
            return row;
        }
    }
    return -1;
}

// Returns the keys of the options section in display order, so the test can check whether the
// closest car row is shown.
QStringList optionRows(ORVBookingViewController& screen) {
    QStringList keys;
    for (const auto& row :
         screen.tableView()->sections().sectionWithKey(ORVBookingViewController::OptionsSection)->rows()) {
        keys << row->key();
    }
    return keys;
}

} // namespace

TEST(BookingJourney, FromLaunchToTheConfirmation) {
    sim::BookingService service;
    // A listen result of 0 fails the test before the client is pointed at the service.
    ASSERT_NE(service.listen(), 0);
    // The base URL is set before launch so that the launch's own requests reach this service.
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(std::make_shared<AppDelegate>());
    ASSERT_TRUE(application.launch());
    application.becomeActive();
    // Launch signs in an anonymous user, and the booking screen is checked only after that.
    ASSERT_TRUE(testsupport::waitFor([] {
        const auto user = ORVUserManager::sharedManager().currentUser();
        return user && user->isAnonymous();
    }));
    ASSERT_TRUE(idle());
    testsupport::advance(1);
    const auto root = ORVAppDelegate::sharedAppDelegate()->rootViewController();
    const auto navigation = root->rootNavigationController();
    const auto screen = root->bookViewController();
    ASSERT_EQ(navigation->topViewController(), screen);
    // The first launch's guide comes up over the root; the passenger closes it.
    testsupport::advance(3);
    if (root->presentedViewController()) {
        root->dismissViewController(false);
        testsupport::advance(1);
    }
    ASSERT_EQ(root->presentedViewController(), nullptr);
    auto& table = *screen->tableView();
    // Selects the first row with the given key. If the key is missing, the assertion returns from
    // the lambda only.
    const auto tap = [&](const QString& key) {
        const auto path = table.sections().indexPathOfFirstRowWithKey(key);
        ASSERT_TRUE(path.has_value());
        screen->tableViewDidSelectRowAtIndexPath(table, *path);
        testsupport::advance(1);
    };

    // The pickup by search with its number.
    tap(ORVBookingViewController::FromRow);
    auto picker = std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->searchBar()->becomeFirstResponder();
    type(*picker->searchBar()->searchField(), QStringLiteral("Storgatan 12"));
    ASSERT_TRUE(idle());
    testsupport::processEvents();
    int row = rowNamed(*picker, QStringLiteral("Storgatan"));
    ASSERT_GE(row, 0);
    picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                             kit::IndexPath::forRow(row, 0));
    testsupport::advance(1);
    // The pick starts requests, and the test waits for them before checking that the booking
    // screen is back on top.
    ASSERT_TRUE(idle());
    testsupport::advance(1);
    ASSERT_EQ(navigation->topViewController(), screen);
    ASSERT_NE(screen->fromAddress(), nullptr);
    EXPECT_EQ(screen->fromAddress()->displayStringWithStreetNumber(true), "Storgatan 12");

    // The destination from the number list.
    tap(ORVBookingViewController::ToRow);
    picker = std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->searchBar()->becomeFirstResponder();
    type(*picker->searchBar()->searchField(), QStringLiteral("Kungsgatan"));
    ASSERT_TRUE(idle());
    testsupport::processEvents();
    row = rowNamed(*picker, QStringLiteral("Kungsgatan"));
    ASSERT_GE(row, 0);
    picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                             kit::IndexPath::forRow(row, 0));
    testsupport::advance(1);
    const auto list =
        std::dynamic_pointer_cast<ORVStreetNumberListViewController>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(idle());
    testsupport::advance(1);
    // Row 4, the fifth row, is expected to give "Kungsgatan 5".
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), kit::IndexPath::forRow(4, 0));
    testsupport::advance(1);
    ASSERT_TRUE(idle());
    testsupport::advance(2);
    ASSERT_TRUE(idle());
    ASSERT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->toAddress()->displayStringWithStreetNumber(true), "Kungsgatan 5");

    // The closest car and the price.
    const auto vehicle = service.city().closestVehicle(screen->fromAddress()->toJSONDictionaryWithGeoInfo());
    ASSERT_TRUE(vehicle.has_value());
    ASSERT_NE(screen->closestCarCell(), nullptr);
    // The cell must show the car's pickup seconds formatted by the same function the cell uses.
    EXPECT_TRUE(screen->closestCarCell()->titleLabel()->text().contains(
        ORVBookingClosestCarCell::getTimeStringFromSeconds(
            vehicle->value("EstimatedPickupInSeconds").toDouble())));
    EXPECT_TRUE(optionRows(*screen).contains(ORVBookingViewController::ClosestCarRow));
    EXPECT_GT(screen->priceSpinner()->value(), 0);
    EXPECT_TRUE(screen->nextButton()->isEnabled());

    // A pickup in 30 minutes.
    const int priced = static_cast<int>(service.requests("POST", "tripcalculation").size());
    tap(ORVBookingViewController::TravelTimeRow);
    auto timePicker =
        std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    ASSERT_NE(timePicker, nullptr);
    // Thirty minutes on makes the order a later trip. The closest car row should then go away, and
    // the new price request should carry a pickup time.
    QTest::mouseClick(timePicker->travelInThirtyMinutesButton(), Qt::LeftButton);
    testsupport::advance(1);
    ASSERT_TRUE(idle());
    testsupport::advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(screen->orderInformation()->isTravelLater());
    EXPECT_FALSE(screen->travelTimeCell()->topDetailLabel()->text().isEmpty());
    EXPECT_FALSE(optionRows(*screen).contains(ORVBookingViewController::ClosestCarRow));
    const auto prices = service.requests("POST", "tripcalculation");
    ASSERT_GT(prices.size(), priced);
    EXPECT_TRUE(prices.last().jsonObject().contains("PickupTime"));
    EXPECT_TRUE(screen->nextButton()->isEnabled());

    // Next.
    QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
    testsupport::advance(1);
    const auto confirmation =
        std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    // The confirmation must hold the same draft the booking screen built.
    EXPECT_EQ(confirmation->orderInformation(), screen->orderInformation());
    EXPECT_EQ(screen->orderInformation()->defaultsSetForUser(),
              ORVUserManager::sharedManager().currentUser()->username());
    // The passenger reaches the confirmation without signing in.
    EXPECT_TRUE(ORVUserManager::sharedManager().currentUser()->isAnonymous());
}
