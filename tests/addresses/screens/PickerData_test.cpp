// The address picker's lists: recent addresses from stored orders, the favourites section, and
// the star and delete buttons that queue favourite changes until the picker goes.
#include "addresses/screens/AddressScreensTesting.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVUserManager.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/ui/Application.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"

#include <QJsonArray>
#include <QTimeZone>
#include <functional>

using namespace addresstest;
using NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

// Fixture for the picker's lists; each test starts signed in as Eva with location off and keeps
// the picker it opens in `picker`.
class PickerDataTest : public AddressScreensTest {
protected:
    void SetUp() override {
        AddressScreensTest::SetUp();
        switchLocationOff();
        signInEva();
    }

    /// A stored address used by an order of Eva's, travelled `daysAgo` days ago.
    std::shared_ptr<DbAddress> travelled(const QString& street, int daysAgo, qint64 id) {
        return travelledTo(QJsonObject{{"Id", id},
                                       {"StreetName", street},
                                       {"StreetNumber", 1},
                                       {"City", "Vallby"},
                                       {"Type", "road"}},
                           daysAgo);
    }

    // Stores the address, sets its last travel to a fixed noon UTC moment moved back by daysAgo
    // days, so a smaller daysAgo is newer, and links it as the from-address of a new order owned
    // by Eva before saving.
    std::shared_ptr<DbAddress> travelledTo(const QJsonObject& json, int daysAgo) {
        const auto address = ORVAddressManager::dbAddressFromJSONDictionary(json, false);
        address->setLastTraveled(
            QDateTime(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc()).addDays(-daysAgo));
        const auto order = sharedContext().insertNewObject<DbOrder>();
        order->setOwnerEmail(usertest::kEvaEmail);
        order->setFromAddress(address);
        ORVAddressManager::save();
        return address;
    }

    // The picker is built with the recorder, whose picks the tests read back, and the address type
    // it reports with each pick: a picker opened with 3 records picks of type 3.
    std::shared_ptr<ORVAddressPickerViewController> open(unsigned type = 2) {
        picker = kit::makeShared<ORVAddressPickerViewController>(recorder, type);
        push(picker);
        return picker;
    }

    ORVAddressPickerDataController& data() { return *picker->tableController(); }
    kit::TableView& table() { return *picker->tableView(); }

    // Null when the row is not shown or is not a favourite cell; in these tests section 1 holds
    // the favourites and section 2 the recent addresses.
    ORVFavoriteAddressTableViewCell* cell(int section, int row) {
        return qobject_cast<ORVFavoriteAddressTableViewCell*>(
            table().cellForRow(kit::IndexPath::forRow(row, section)));
    }

    // A failed ASSERT inside this helper only returns from it; the calling test goes on, so later
    // checks on the cell fail as well.
    void star(int section, int row) {
        ORVFavoriteAddressTableViewCell* target = cell(section, row);
        ASSERT_NE(target, nullptr);
        target->favoriteButtonTapped();
        testsupport::advance(1);
    }

    // The delete button has to be open already, which a star on a favourite's row does.
    void tapDelete(int section, int row) {
        ORVFavoriteAddressTableViewCell* target = cell(section, row);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isDeleteButtonVisible());
        target->deleteButtonTapped();
        testsupport::advance(1);
    }

    // -1 on a failed fetch, so it never equals an expected count.
    static int storedFavorites() {
        const auto objects = fetchAllEntitiesWithName(sharedContext(), DbFavorite::entityName(), {});
        return objects ? int(objects->size()) : -1;
    }

    std::shared_ptr<ORVAddressPickerViewController> picker;
};

} // namespace

TEST_F(PickerDataTest, RecentAddressesAreTheTenNewestWithAStreetName) {
    // Twelve addresses with ids from 500, one per day back; day 4 has no street name.
    for (int day = 0; day < 12; ++day) {
        travelled(day == 4 ? QString() : QStringLiteral("Gata %1").arg(day), day, 500 + day);
    }
    // Someone else's order does not count.
    const auto other = ORVAddressManager::dbAddressFromJSONDictionary(
        QJsonObject{{"Id", 999}, {"StreetName", "Annans väg"}, {"Type", "road"}}, false);
    const auto order = sharedContext().insertNewObject<DbOrder>();
    order->setOwnerEmail(QStringLiteral("someone@else.se"));
    order->setToAddress(other);
    ORVAddressManager::save();

    open();
    // The ten newest are days 0 to 9; day 4 has no street name and drops out, leaving 9 rows, so
    // the blank one takes a place among the ten rather than making room for day 10.
    ASSERT_EQ(data().latestTrips().size(), 9);
    EXPECT_EQ(data().latestTrips().first()->streetName(), "Gata 0");
    EXPECT_EQ(data().latestTrips().last()->streetName(), "Gata 9");
    // With no favourites the favourites section has no header.
    EXPECT_EQ(data().favoriteSectionHeaderHeight(), ORVAddressPickerDataController::kNoHeaderHeight);
}

TEST_F(PickerDataTest, PickingAFavouriteOrARecentRowHandsItsAddressToTheDelegate) {
    const auto home = travelled(QStringLiteral("Storgatan"), 1, 101);
    travelled(QStringLiteral("Kungsgatan"), 2, 102);
    ORVAddressManager::addFavoriteAddress(home, usertest::kEvaEmail, false)->setLabel(QStringLiteral("Hem"));
    ORVAddressManager::save();
    // Section 1 row 0 is the Hem favourite; section 2 row 1 is Kungsgatan, the second newest
    // recent address after Storgatan.
    const struct {
        int section;
        int row;
        const char* street;
        const char* action;
        const char* method;
    } cases[] = {{1, 0, "Storgatan", "Favorit", "FAVORITE"}, {2, 1, "Kungsgatan", "Senaste", "HISTORY"}};
    open(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        recorder->picks.clear();
        // The row is selected first so the last check can show the picker clearing the selection
        // after the pick.
        table().selectRow(kit::IndexPath::forRow(c.row, c.section), false,
                          kit::TableView::ScrollPosition::None);
        picker->tableViewDidSelectRowAtIndexPath(table(), kit::IndexPath::forRow(c.row, c.section));
        testsupport::advance(1);
        ASSERT_EQ(recorder->picks.size(), 1u);
        EXPECT_EQ(recorder->picks[0].picker, picker.get());
        // The pick carries the picker and the type 3 it was opened with.
        EXPECT_EQ(recorder->picks[0].type, 3u);
        EXPECT_EQ(recorder->picks[0].address->streetName(), c.street);
        EXPECT_EQ(recorder->picks[0].address->streetNumber(), 1);
        EXPECT_EQ(recorder->picks[0].address->city(), "Vallby");
        // Each pick is logged as a usage event and in three web analytics fields, the label being
        // "street, city".
        EXPECT_EQ(usageEvents().last(), QStringLiteral("ADDRESSPICK ") + c.method);
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventAction).last(), c.action);
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventCategory).last(),
                  "Res via: Välj adress");
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventLabel).last(),
                  QString::fromUtf8(c.street) + ", Vallby");
        EXPECT_FALSE(table().indexPathForSelectedRow().has_value());
    }
}

TEST_F(PickerDataTest, AStarOnARecentRowAddsItOnTopWithTheHeaderAndLeavingSavesAndUploadsIt) {
    travelled(QStringLiteral("Storgatan"), 1, 101);
    open();
    ASSERT_TRUE(data().favorites().isEmpty());
    ASSERT_NE(cell(2, 0), nullptr);
    EXPECT_FALSE(cell(2, 0)->isStarred());

    // Starring the only recent row adds a favourite: it shows on top in section 1, the favourites
    // header gets height 42, and the change waits in the added queue.
    star(2, 0);
    ASSERT_EQ(data().favorites().size(), 1);
    EXPECT_EQ(data().favoriteSectionHeaderHeight(), 42);
    EXPECT_TRUE(cell(2, 0)->isStarred());
    ASSERT_NE(cell(1, 0), nullptr);
    EXPECT_EQ(cell(1, 0)->textLabel()->text(), "Storgatan 1");
    EXPECT_EQ(data().addedFavorites().size(), 1);
    EXPECT_TRUE(userUploads().isEmpty()) << "nothing is sent while the picker shows";

    // Leaving the picker stores the queued favourite and uploads the list once.
    navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(storedFavorites(), 1);
    ASSERT_EQ(userUploads().size(), 1);
    const QJsonArray list = userUploads()[0].jsonObject().value("AddressList").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject().value("streetName").toString(), "Storgatan");
}

TEST_F(PickerDataTest, LeavingUploadsOnlyAfterAnEditAndThenTheStoredList) {
    const auto home = travelled(QStringLiteral("Storgatan"), 1, 101);
    const auto work = travelled(QStringLiteral("Kungsgatan"), 2, 102);
    travelled(QStringLiteral("Drottninggatan"), 3, 103);
    ORVAddressManager::addFavoriteAddress(home, usertest::kEvaEmail, true);
    // Street names of the last upload, sorted so the comparison does not depend on the order of
    // the list.
    const auto streets = [&] {
        QStringList names;
        for (const QJsonValue& entry : userUploads().last().jsonObject().value("AddressList").toArray()) {
            names << entry.toObject().value("streetName").toString();
        }
        names.sort();
        return names;
    };

    // A favourite saved elsewhere while a picker is open (another device, the refresh after a
    // sign-in) is not overwritten by a picker that changed nothing, on any way out.
    for (const unsigned type : {1u, 2u, 3u}) {
        // For each type the picker is left by covering it with another screen and then popping to
        // the root; type 1 also sees a favourite saved while it is open.
        SCOPED_TRACE(type);
        open(type);
        if (type == 1) {
            ORVAddressManager::addFavoriteAddress(work, usertest::kEvaEmail, true);
        }
        push(ORVBaseViewController::viewController());
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_TRUE(userUploads().isEmpty());
    }

    // An edit uploads the list as stored now, with the edit and with what others saved.
    open(2);
    // The two favourites are Storgatan and Kungsgatan, the latter saved during the type 1 round.
    ASSERT_EQ(data().favorites().size(), 2);
    // Vasagatan becomes a favourite while this picker is open, so the upload must contain it too.
    ORVAddressManager::addFavoriteAddress(travelled(QStringLiteral("Vasagatan"), 4, 104), usertest::kEvaEmail,
                                          true);
    star(2, 2); // Drottninggatan
    // Covering the picker with another screen is enough to send the edit.
    push(ORVBaseViewController::viewController());
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(userUploads().size(), 1);
    // The upload holds all four favourites in the store, not only the picker's own view of them.
    EXPECT_EQ(streets(), QStringList({"Drottninggatan", "Kungsgatan", "Storgatan", "Vasagatan"}));
}

TEST_F(PickerDataTest, AStarOnAFavouriteOpensItsDeleteButtonAndClosesAnyOther) {
    const auto first = travelled(QStringLiteral("Storgatan"), 1, 101);
    const auto second = travelled(QStringLiteral("Kungsgatan"), 2, 102);
    ORVAddressManager::addFavoriteAddress(first, usertest::kEvaEmail, true);
    ORVAddressManager::addFavoriteAddress(second, usertest::kEvaEmail, true);
    open();
    ASSERT_EQ(data().favorites().size(), 2);
    EXPECT_TRUE(cell(2, 0)->isStarred()) << "a favourite's recent row shows its star too";

    // A star on a favourite's row opens its delete button instead of adding anything.
    star(1, 0);
    EXPECT_TRUE(cell(1, 0)->isDeleteButtonVisible());
    star(2, 1); // the recent row of the other favourite
    EXPECT_FALSE(cell(1, 0)->isDeleteButtonVisible());
    EXPECT_TRUE(cell(2, 1)->isDeleteButtonVisible());
    EXPECT_EQ(data().favorites().size(), 2) << "no duplicate";

    picker->scrollViewWillBeginDragging(table());
    testsupport::advance(1);
    EXPECT_FALSE(cell(2, 1)->isDeleteButtonVisible()) << "dragging closes it";
}

TEST_F(PickerDataTest, AStarThenADeleteQueuesOnlyARemovalAndLeavingDeletesTheInsertedRow) {
    travelled(QStringLiteral("Storgatan"), 1, 101);
    open();
    // The star on the recent row adds a favourite; the star on the new favourite row opens its
    // delete button; the delete then turns the queued addition into a single queued removal.
    star(2, 0);
    star(1, 0);
    tapDelete(1, 0);
    EXPECT_TRUE(data().favorites().isEmpty());
    EXPECT_TRUE(data().addedFavorites().isEmpty());
    EXPECT_EQ(data().removedFavorites().size(), 1);
    EXPECT_FALSE(cell(2, 0)->isStarred());

    navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    EXPECT_EQ(storedFavorites(), 0) << "the row the star inserted is gone";
}

TEST_F(PickerDataTest, DeletingTheOnlyFavouriteWithNoRecentRowsRemovesTheHeaderAndReloadsLater) {
    // An address no order uses, so the recent list is empty and the favourite is the only row
    // under a header.
    const auto address = ORVAddressManager::dbAddressFromJSONDictionary(
        QJsonObject{{"Id", 101}, {"StreetName", "Storgatan"}, {"Type", "road"}}, false);
    ORVAddressManager::addFavoriteAddress(address, usertest::kEvaEmail, true);
    open();
    ASSERT_EQ(data().favoriteSectionHeaderHeight(), 42);
    star(1, 0);
    ASSERT_TRUE(cell(1, 0)->isDeleteButtonVisible());
    // Called right after the star opened it; the header height falls to 0 once no favourite is
    // left.
    cell(1, 0)->deleteButtonTapped();
    EXPECT_EQ(data().favoriteSectionHeaderHeight(), 0);

    // A change the table has not shown yet reveals the late reload.
    data().setLocationServicesEnabled(true);
    // Location services on change what row 0 of section 0 shows only once the table reloads: at
    // 0.29 s the row is still absent, at 0.31 s it is there, so the reload runs 0.3 s after the
    // delete.
    testsupport::advance(0.29);
    EXPECT_EQ(table().cellForRow(kit::IndexPath::forRow(0, 0)), nullptr);
    testsupport::advance(0.02);
    EXPECT_NE(table().cellForRow(kit::IndexPath::forRow(0, 0)), nullptr) << "reloaded 0.3 s later";
}

// A favourite read back from the account is the upload's copy of the place (a "road" of its
// name): the recent row of the place itself shows it as the favourite, and its star makes no
// second one. A street that shares the place's id is another place.
TEST_F(PickerDataTest, ARecentRowShowsTheFavouriteOfItsPlaceWhateverRowItWasReadInto) {
    const auto [station, copy, street] = PlacesOfOneId();
    // The entry is the read-back copy marked as a favourite named Tåget, stored as if it came from
    // the account's record.
    QJsonObject entry = copy;
    entry.insert("Scope", "favourite");
    entry.insert("Label", "Tåget");
    ORVUserManager::storeFavoritesOfRecord(*ORVUserManager::sharedManager().currentUser(),
                                           {{"AddressList", QJsonArray{entry}}});
    ASSERT_EQ(storedFavorites(), 1);
    // The station, travelled 1 day ago, is recent row 0; the street, 2 days ago, is row 1.
    travelledTo(station, 1);
    travelledTo(street, 2);
    service.clearRequests();
    open();
    ASSERT_EQ(data().latestTrips().size(), 2);
    EXPECT_TRUE(cell(2, 0)->isStarred()) << "the station";
    EXPECT_FALSE(cell(2, 1)->isStarred()) << "the street that shares its id";

    // The station already counts as a favourite through its read-back copy, so its star opens the
    // delete button and queues nothing; leaving then sends nothing.
    star(2, 0);
    EXPECT_TRUE(cell(2, 0)->isDeleteButtonVisible()) << "the star of a favourite opens its delete button";
    EXPECT_EQ(data().favorites().size(), 1) << "no second favourite";
    EXPECT_TRUE(data().addedFavorites().isEmpty());
    navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(storedFavorites(), 1);
    EXPECT_TRUE(userUploads().isEmpty());

    // Its delete takes the star off the station's row; the street keeps its own.
    open();
    // Starring the street adds a favourite of its own; the station's star then opens its delete,
    // and deleting removes the read-back favourite only.
    star(2, 1);
    ASSERT_EQ(data().favorites().size(), 2) << "the street is a favourite of its own";
    star(2, 0);
    tapDelete(2, 0);
    EXPECT_FALSE(cell(2, 0)->isStarred());
    EXPECT_TRUE(cell(2, 1)->isStarred());
    navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(userUploads().size(), 1);
    // The single upload holds just the street's favourite.
    const QJsonArray list = userUploads()[0].jsonObject().value("AddressList").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject().value("streetName").toString(), "Storgatan");
}

// A star tapped in an open list is done: when the application goes to the background or ends
// with the list still open, it is stored and uploaded as leaving the list would have (the end
// waits for the upload).
TEST_F(PickerDataTest, AStarInAnOpenListIsKeptWhenTheApplicationGoesOrEnds) {
    // Going to the background and ending; only the end waits for the upload to be answered before
    // going on.
    const struct {
        const char* what;
        std::function<void()> go;
        bool waitsForTheUpload;
    } ways[] = {
        {"to the background", [] { kit::Application::sharedApplication().enterBackground(); }, false},
        {"ended", [] { kit::Application::sharedApplication().terminate(); }, true},
    };
    travelled(QStringLiteral("Storgatan"), 1, 101);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Every favourite of Eva's is removed and the requests cleared, so each way starts from no
        // favourite and no upload.
        for (const auto& favorite : ORVAddressManager::favoritesOf(usertest::kEvaEmail)) {
            ORVAddressManager::removeFavorite(favorite, true);
        }
        service.clearRequests();
        open();
        star(2, 0);
        // The star inserts the favourite row at once but leaves it unsaved in the context.
        ASSERT_EQ(storedFavorites(), 1) << "the star's row, not saved yet";
        ASSERT_TRUE(sharedContext().hasChanges());

        way.go();
        EXPECT_FALSE(sharedContext().hasChanges()) << "saved";
        EXPECT_EQ(storedFavorites(), 1);
        // After going to the background the upload may still be pending, so the test waits; after
        // the end it must already be answered.
        if (!way.waitsForTheUpload) {
            ASSERT_TRUE(waitUntilIdle());
        }
        ASSERT_EQ(userUploads().size(), 1) << "the upload was answered before the end went on";
        EXPECT_EQ(userUploads()[0].jsonObject().value("AddressList").toArray().size(), 1);

        // Leaving the picker afterwards finds nothing queued and sends no second upload.
        navigation->popViewControllerAnimated(false);
        testsupport::advance(1);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(userUploads().size(), 1) << "leaving after that sends nothing more";
        // The application is made active again before the next way is tried.
        kit::Application::sharedApplication().becomeActive();
        ASSERT_TRUE(waitUntilIdle());
    }
}
