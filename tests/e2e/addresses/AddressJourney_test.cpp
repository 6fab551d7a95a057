// A signed-in passenger's addresses against the stand-in: a pickup found by typing its number,
// a destination from the number list, a recent address of an order starred, "Hem" created in
// the favourites screens, and a refresh of the account bringing both favourites back.
#include "addresses/screens/AddressScreensTesting.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVEditFavoriteNameViewController.h"
#include "addresses/ORVEditFavoriteViewController.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "addresses/ORVFavoriteSettingsViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVUserManager.h"

#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/TableView.h"

#include <QUuid>

using namespace addresstest;
using NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

class AddressJourney : public AddressScreensTest {
protected:
    void SetUp() override {
        AddressScreensTest::SetUp();
        // The Swedish locale is set before any screen opens. The label "Hem" that the test expects
        // later comes from the first row of the name dialog, so it relies on this locale.
        ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
        switchLocationOff();
        signInEva();
    }

    /// Places an order on the stand-in from `from` to `to`, then refreshes the passenger's order
    /// list, which stores the orders with their addresses.
    void placeAndRefreshOrders(const QJsonObject& from, const QJsonObject& to) {
        // Only the success callback sets this flag. A failed booking records "not placed" as a
        // non-fatal failure, and the assertion below then ends the helper. The caller sees that
        // only through HasFatalFailure.
        bool placed = false;
        // Each call sends a fresh token in the plain hyphenated form without braces, so two orders
        // placed in one run never share one.
        OrvantaAPIClient::sharedClient().POST(
            QStringLiteral("booking"),
            QJsonObject{{"CollisionToken", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {"From", from},
                        {"To", to}},
            [&](kit::HTTPRequestOperation&, const QJsonValue&) { placed = true; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
                ADD_FAILURE() << "not placed";
            });
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_TRUE(placed);
        bool refreshed = false;
        // The order list refresh is what stores the orders' addresses on the phone. Without it,
        // the picker's recent trips in the test would stay empty.
        ORVOrderManager::sharedManager().refreshOrdersSinceLastOrderOnly(
            false, [&] { refreshed = true; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
                ADD_FAILURE() << "no list";
            });
        // The failure callback never sets `refreshed`, so a failed refresh shows up as "no list"
        // plus a timed-out wait.
        ASSERT_TRUE(testsupport::waitFor([&] { return refreshed; }));
    }

    // Pushes a picker onto the navigation stack and returns it, so the test can drive it directly.
    // The test passes 1 for a pickup and 2 for a destination.
    std::shared_ptr<ORVAddressPickerViewController>
    openPicker(const std::weak_ptr<ORVAddressPickerDelegate>& to, unsigned type) {
        const auto picker = kit::makeShared<ORVAddressPickerViewController>(to, type);
        push(picker);
        return picker;
    }

    // The search field is focused first, then typed into. The wait and the event pass let the
    // search answer fill the results table before rowNamed reads it.
    void search(ORVAddressPickerViewController& picker, const QString& text) {
        picker.searchBar()->becomeFirstResponder();
        type(*picker.searchBar()->searchField(), text);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }

    // Returns the first search result whose street name matches exactly, or -1 if none does. The
    // house number is not part of the street name, so a search for "Storgatan 12" is found under
    // "Storgatan".
    static int rowNamed(ORVAddressPickerViewController& picker, const QString& street) {
        const auto& results = picker.tableController()->searchResults();
        for (int row = 0; row < results.size(); ++row) {
            if (results[row]->streetName() == street) {
                return row;
            }
        }
        return -1;
    }

    // Gives each stored favourite as "label|street", sorted so the comparison does not depend on
    // fetch order. An unlabelled favourite reads "|Kungsgatan". A fetch that returns nothing gives
    // an empty list.
    static QStringList storedFavorites() {
        QStringList names;
        const auto objects = fetchAllEntitiesWithName(sharedContext(), DbFavorite::entityName(), {});
        for (const auto& object : objects.value_or(QList<kit::ManagedObjectPtr>{})) {
            const auto favorite = std::dynamic_pointer_cast<DbFavorite>(object);
            names << favorite->label() + QLatin1Char('|') + favorite->address()->streetName();
        }
        names.sort();
        return names;
    }
};

} // namespace

// The steps build on each other. The pickup and destination picked here become the order whose
// recent Kungsgatan address is starred, and both favourites must come back after the store is
// emptied.
TEST_F(AddressJourney, PickStarNameAndGetFavouritesBack) {
    // A pickup by typing its number.
    auto picker = openPicker(recorder, 1);
    search(*picker, QStringLiteral("Storgatan 12"));
    const int storgatan = rowNamed(*picker, QStringLiteral("Storgatan"));
    ASSERT_GE(storgatan, 0);
    picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                             kit::IndexPath::forRow(storgatan, 0));
    // One tick lets the selection reach the recorder before its picks are counted.
    testsupport::advance(1);
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].address->displayStringWithStreetNumber(true), "Storgatan 12");
    const auto pickup = recorder->picks[0].address;
    // Search is turned off before popping, so the next picker starts from the root with no search
    // active.
    picker->searchDisplayController()->setActive(false, false);
    navigation->popToRootViewControllerAnimated(false);
    testsupport::advance(1);

    // A destination from the number list.
    picker = openPicker(recorder, 2);
    search(*picker, QStringLiteral("Kungsgatan"));
    const int kungsgatan = rowNamed(*picker, QStringLiteral("Kungsgatan"));
    ASSERT_GE(kungsgatan, 0);
    picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                             kit::IndexPath::forRow(kungsgatan, 0));
    testsupport::advance(1);
    const auto list =
        std::dynamic_pointer_cast<ORVStreetNumberListViewController>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    // The number list for Kungsgatan has 19 rows. Row 4 is the fifth, and the pick is expected to
    // read "Kungsgatan 5".
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 19);
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), kit::IndexPath::forRow(4, 0));
    ASSERT_EQ(recorder->picks.size(), 2u);
    EXPECT_EQ(recorder->picks[1].address->displayStringWithStreetNumber(true), "Kungsgatan 5");
    const auto destination = recorder->picks[1].address;
    picker->searchDisplayController()->setActive(false, false);
    navigation->popToRootViewControllerAnimated(false);
    testsupport::advance(1);

    // The trip is booked; the list refresh stores its addresses as recent ones.
    placeAndRefreshOrders(pickup->toJSONDictionaryWithGeoInfo(), destination->toJSONDictionaryWithGeoInfo());
    picker = openPicker(recorder, 1);
    // The one order gives exactly two recent addresses, its pickup and its destination.
    ASSERT_EQ(picker->tableController()->latestTrips().size(), 2);
    int recentRow = -1;
    // Both rows are checked because the order of the recent trips is not assumed.
    for (int row = 0; row < 2; ++row) {
        if (picker->tableController()->latestTrips()[row]->streetName() == "Kungsgatan") {
            recentRow = row;
        }
    }
    ASSERT_GE(recentRow, 0);
    // Recent trips are shown in section 2 in the same order as latestTrips, so recentRow addresses
    // the Kungsgatan cell.
    auto* cell = qobject_cast<ORVFavoriteAddressTableViewCell*>(
        picker->tableView()->cellForRow(kit::IndexPath::forRow(recentRow, 2)));
    ASSERT_NE(cell, nullptr);
    // Starring a recent address makes an unlabelled favourite, which appears later as
    // "|Kungsgatan".
    cell->favoriteButtonTapped();
    testsupport::advance(1);
    navigation->popToRootViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    // The star uploads the user. The last upload's address list holds just the one starred
    // address, since "Hem" does not exist yet.
    ASSERT_FALSE(userUploads().isEmpty());
    EXPECT_EQ(userUploads().last().jsonObject().value("AddressList").toArray().size(), 1)
        << "the account holds the starred address";

    // "Hem" from the favourites screens.
    const auto settings = ORVBaseViewController::viewController<ORVFavoriteSettingsViewController>();
    push(settings);
    // Add pushes the editor, and the editor pushes a picker. Picking a result returns to the
    // editor, which is checked below before naming.
    settings->addFavorite();
    testsupport::advance(1);
    const auto editor =
        std::dynamic_pointer_cast<ORVEditFavoriteViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    editor->openAddressPicker();
    testsupport::advance(1);
    picker = std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    search(*picker, QStringLiteral("Drottninggatan 3"));
    const int drottninggatan = rowNamed(*picker, QStringLiteral("Drottninggatan"));
    ASSERT_GE(drottninggatan, 0);
    picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                             kit::IndexPath::forRow(drottninggatan, 0));
    testsupport::advance(1);
    ASSERT_EQ(navigation->topViewController(), editor);
    const auto dialog = editor->presentNameAddressModalInputView();
    testsupport::advance(1);
    // The first row of the name dialog sets the label "Hem".
    dialog->tableViewDidSelectRowAtIndexPath(*dialog->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    editor->saveButtonTapped();
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(navigation->topViewController(), settings);
    // Sorting puts "Hem|Drottninggatan" first because 'H' comes before '|'.
    EXPECT_EQ(storedFavorites(), QStringList({"Hem|Drottninggatan", "|Kungsgatan"}));

    // The account's record brings both back into an emptied store.
    for (const QString& entity : {DbFavorite::entityName()}) {
        for (const auto& object :
             fetchAllEntitiesWithName(sharedContext(), entity, {}).value_or(QList<kit::ManagedObjectPtr>{})) {
            sharedContext().deleteObject(object);
        }
    }
    // Saving makes the deletions part of the store, so the empty check reads the emptied store.
    ORVAddressManager::save();
    ASSERT_TRUE(storedFavorites().isEmpty());
    usertest::Outcome refreshed;
    // The refresh takes the account record from the service. The favourites must be rebuilt from
    // that record, with their labels.
    manager().updateUserFromAPI(manager().currentUser(), false, QString(), refreshed.success(),
                                refreshed.failure());
    ASSERT_TRUE(refreshed.waitUntilEnded());
    EXPECT_EQ(refreshed.successCalls, 1);
    EXPECT_EQ(storedFavorites(), QStringList({"Hem|Drottninggatan", "|Kungsgatan"}));
}
