// The address screens over the real shell and the stand-in, on the default and the smallest
// phone: the pickup picker with its nearby, favourite and recent rows; search results with the
// keyboard up, while searching and when nothing is found; a delete button out; the open map; the
// street-number list with the closest number marked, and its panel over the dimmed list and
// telling what is no street number; the favourites settings empty and filled; the editor new and
// existing; the name dialog; the map with its pin lifted; the nearby list loaded and searching.
// With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "account/sms/SmsTesting.h"
#include "kit/gestures/Finger.h"
#include "support/FakePositionSource.h"
#include "support/Shots.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVEditFavoriteViewController.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "addresses/ORVFavoriteSettingsViewController.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVNearbyAddressesDataSource.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "addresses/ORVStreetNumberManualViewController.h"
#include "addresses/ORVStreetNumbersDataSource.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocationManager.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/table/TableView.h"

#include <QTimeZone>

namespace {

// The account added to the service and signed in for every walk; orders made by travelled() carry
// this email as their owner.
const QString kEva = QStringLiteral("eva.lind@brisvane.se");
const QString kPassword = QStringLiteral("sommar&Vinter=2024");

class Nobody : public ORVAddressPickerDelegate {};

// The using declarations make these SmsTest members public, because the test reaches them through
// a local object rather than as the fixture itself.
class AddressShotsBase : public SmsTest {
public:
    using SmsTest::root;
    using SmsTest::service;
    using SmsTest::type;

    AddressShotsBase() {
        sim::UserAccount eva;
        eva.email = kEva;
        eva.password = kPassword;
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        service.users().addAccount(eva);
        bool signedIn = false;
        // Both the success and the failure callback set the flag, so the wait below ends on any
        // answer and does not by itself prove a sign-in.
        ORVUserManager::sharedManager().authenticateUserWithUsername(
            kEva, kPassword, QString(), [&](const std::shared_ptr<ORVUser>&) { signedIn = true; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { signedIn = true; },
            QString());
        EXPECT_TRUE(testsupport::waitFor([&] { return signedIn; }));
        // The raw pointer is kept before ownership moves into the location manager, so the test
        // can still report positions; the registry then swaps in a location manager built on it.
        auto fake = std::make_unique<testsupport::FakePositionSource>();
        positions = fake.get();
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        testsupport::advance(0);
        ORVLocationManager::sharedManager().startUpdates();
        // This fix matches the coordinate later given to the nearby list.
        positions->report(59.8415, 17.6125, 12);
        testsupport::processEvents();
        navigation = root->rootNavigationController();
    }

    void shot(const char* name) {
        testsupport::saveShot(*delegate->window(), QStringLiteral("address-") + QString::fromLatin1(name));
    }

    // The second of time lets the push animation finish before any shot is taken.
    void push(const std::shared_ptr<kit::ViewController>& screen) {
        navigation->pushViewController(screen, true);
        testsupport::advance(1);
    }

    // Modal controllers go first, one per pass, then the navigation stack is popped unanimated
    // back to its root.
    void popAll() {
        while (root->presentedViewController()) {
            root->dismissViewController(false);
            testsupport::advance(1);
        }
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }

    // Stores an address from JSON in the one city used throughout, dated daysAgo days before the
    // clock's now, and links it to the account through a new order as its destination; for example
    // ("Storgatan", 101, 4, 2) was last travelled two days ago.
    std::shared_ptr<DbAddress> travelled(const char* street, qint64 id, int number, int daysAgo) {
        const auto address =
            ORVAddressManager::dbAddressFromJSONDictionary(QJsonObject{{"Id", id},
                                                                       {"StreetName", street},
                                                                       {"StreetNumber", number},
                                                                       {"City", "Vallby"},
                                                                       {"Type", "road"}},
                                                           false);
        address->setLastTraveled(kit::Clock::now().addDays(-daysAgo));
        const auto order = NSManagedObjectContext_OrvantaLibrary::sharedContext().insertNewObject<DbOrder>();
        order->setOwnerEmail(kEva);
        order->setToAddress(address);
        ORVAddressManager::save();
        return address;
    }

    // Adds the address as one of the account's favourites and sets its label; an empty label is
    // passed through unchanged.
    std::shared_ptr<DbFavorite> favourite(const std::shared_ptr<DbAddress>& address, const char* label) {
        const auto stored = ORVAddressManager::addFavoriteAddress(address, kEva, false);
        stored->setLabel(QString::fromUtf8(label));
        ORVAddressManager::save();
        return stored;
    }

    testsupport::FakePositionSource* positions = nullptr;
    std::shared_ptr<ORVNavigationViewController> navigation;
    std::shared_ptr<Nobody> nobody = std::make_shared<Nobody>();
};

// Sets the named device profile for its lifetime and puts back the one that was current when it
// was made.
class ProfileScope {
public:
    explicit ProfileScope(const char* name) : m_saved(kit::DeviceProfile::current()) {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(name)));
    }
    ~ProfileScope() { kit::DeviceProfile::setCurrent(m_saved); }

private:
    kit::DeviceProfile m_saved;
};

} // namespace

// The profile is chosen before the shell launches, so it is set by a fixture of its own.
class AddressShotsOnProfile : public testing::TestWithParam<const char*> {};

TEST_P(AddressShotsOnProfile, PickerStreetNumbersAndFavourites) {
    // Declared before walk, so the profile is in force while walk is constructed and is restored
    // only after walk is destroyed.
    ProfileScope profile(GetParam());
    // The gtest Test base leaves TestBody pure virtual; the empty override lets the fixture be
    // built as a plain local object inside this parameterised test.
    struct Walk : AddressShotsBase {
        void TestBody() override {}
    } walk;

    // Seeds two favourites (one labelled, one not), one recent destination that is not a
    // favourite, and one address with number 0, each with a different age.
    const auto home = walk.travelled("Storgatan", 101, 4, 2);
    walk.favourite(home, "Hem");
    walk.favourite(walk.travelled("Kungsgatan", 102, 11, 5), "");
    walk.travelled("Drottninggatan", 103, 8, 1);
    walk.travelled("Vallby flygplats", 9001, 0, 9);

    auto picker = kit::makeShared<ORVAddressPickerViewController>(walk.nobody, 1);
    walk.push(picker);
    walk.shot("01-picker");

    // Row 0 of section 1 must be a favourite-address cell; qobject_cast gives null otherwise and
    // the assertion stops the test.
    auto* recent = qobject_cast<ORVFavoriteAddressTableViewCell*>(
        picker->tableView()->cellForRow(kit::IndexPath::forRow(0, 1)));
    ASSERT_NE(recent, nullptr);
    recent->favoriteButtonTapped();
    testsupport::advance(1);
    walk.shot("02-delete-button");
    // The delete button is hidden again, unanimated, so it does not appear in later shots.
    recent->setDeleteFavoriteButtonHidden(true, false);

    // The held reply keeps the search running for the searching shot; the scripts are cleared
    // afterwards so that later searches get answers.
    walk.service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
    picker->searchBar()->becomeFirstResponder();
    walk.type(*picker->searchBar()->searchField(), QStringLiteral("Sto"));
    testsupport::advance(1);
    walk.shot("03-searching");
    walk.service.clearScripts();
    testsupport::processEvents();
    walk.type(*picker->searchBar()->searchField(), QStringLiteral("r"));
    ASSERT_TRUE(testsupport::waitFor([&] { return !picker->tableController()->isExecutingSearch(); }));
    testsupport::advance(1);
    walk.shot("04-search-results");
    // The extra letters make a query that nothing matches, and the test waits until the controller
    // reports that.
    walk.type(*picker->searchBar()->searchField(), QStringLiteral("zzq"));
    ASSERT_TRUE(testsupport::waitFor([&] { return picker->tableController()->foundNothing(); }));
    testsupport::advance(1);
    walk.shot("04-search-nothing-found");
    picker->searchDisplayController()->setActive(false, false);
    testsupport::advance(1);

    // Calls the picker's own delegate method as if its map had been tapped; the wait on the
    // confirm button holds the shot until the map screen can confirm.
    picker->didTapMapViewForMapAddressPickerViewController(picker->mapAddressPickerViewController().get());
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return picker->confirmButton()->isEnabled(); }));
    testsupport::advance(1);
    walk.shot("05-open-map");
    // A finger on the map lifts the pin while the found street stays in the bar.
    testsupport::Finger finger;
    kit::MapView* map = picker->mapAddressPickerViewController()->mapView();
    // The press lands at a third of the map's width and height; the shot 0.1 seconds in catches
    // the gesture while the finger is down, and after release the test waits for confirm to be
    // enabled again.
    finger.press(map, QPoint(map->width() / 3, map->height() / 3));
    testsupport::advance(0.1);
    walk.shot("05-open-map-pin-lifted");
    finger.release();
    testsupport::advance(2);
    ASSERT_TRUE(testsupport::waitFor([&] { return picker->confirmButton()->isEnabled(); }));
    picker->closeButtonTapped();
    testsupport::advance(1);

    // The same street id as the seeded Storgatan address, marked as having street numbers so the
    // list can load them.
    auto street = ORVAddress::addressFromJsonDictionary(QJsonObject{{"Id", 101},
                                                                    {"StreetName", "Storgatan"},
                                                                    {"City", "Vallby"},
                                                                    {"Type", "road"},
                                                                    {"HasStreetNumbers", true}});
    auto list = kit::makeShared<ORVStreetNumberListViewController>(walk.nobody, street, 1);
    list->setScrollToClosestAddress(true);
    walk.push(list);
    ASSERT_TRUE(testsupport::waitFor([&] { return list->dataSource()->didSuccessfullyUpdate(); }));
    testsupport::advance(1);
    walk.shot("06-street-numbers");
    list->manualNumberViewController()->streetNumberTextField()->becomeFirstResponder();
    testsupport::advance(1);
    walk.type(*list->manualNumberViewController()->streetNumberTextField(), QStringLiteral("14b"));
    testsupport::advance(1);
    walk.shot("07-street-number-panel");
    // Text with no digits makes Done raise an alert; its first button dismisses it before the
    // keyboard is put away.
    list->manualNumberViewController()->streetNumberTextField()->setText(QStringLiteral("abc"));
    list->manualNumberViewController()->didPressDone();
    testsupport::advance(1);
    walk.shot("07-street-number-not-a-number");
    ASSERT_NE(kit::AlertView::visibleAlert(), nullptr);
    kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    testsupport::advance(1);
    list->manualNumberViewController()->streetNumberTextField()->resignFirstResponder();
    testsupport::advance(1);
    walk.popAll();

    // Favourites: empty first (for a passenger without any), then filled.
    for (const auto& stored : ORVFavoriteSettingsDataController::allFavorites()) {
        ORVAddressManager::removeFavorite(stored, false);
    }
    ORVAddressManager::save();
    auto settings = ORVBaseViewController::viewController<ORVFavoriteSettingsViewController>();
    walk.push(settings);
    walk.shot("08-favourites-empty");
    // addFavorite brings up the editor for a new entry, which the pop that follows removes again.
    settings->addFavorite();
    testsupport::advance(1);
    walk.shot("09-editor-new");
    walk.navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    const auto favourite = walk.favourite(home, "Hem");
    walk.favourite(walk.travelled("Kungsgatan", 102, 11, 5), "Jobb");
    walk.favourite(walk.travelled("Drottninggatan", 103, 8, 1), "");
    // After the table reloads, the settings screen is popped and pushed again, so the filled shot
    // is taken after a fresh push.
    settings->tableController()->updateFavorites();
    walk.navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    walk.push(settings);
    walk.shot("10-favourites-filled");
    auto editor = ORVEditFavoriteViewController::controllerWithFavorite(favourite);
    walk.push(editor);
    walk.shot("11-editor-existing");
    // The new name is put into the field before the name dialog opens.
    editor->nameTextField()->setText(QStringLiteral("Mormor"));
    editor->presentNameAddressModalInputView();
    testsupport::advance(1);
    walk.shot("12-name-dialog");
    walk.popAll();

    // The nearby list loaded, then while it searches (the stand-in holds the answer).
    auto nearby = kit::makeShared<ORVNearbyAddressesPickerViewController>(
        walk.nobody, QGeoCoordinate(59.8415, 17.6125), 1);
    walk.push(nearby);
    ASSERT_TRUE(testsupport::waitFor([&] { return nearby->dataSource()->didSuccessfullyUpdate(); }));
    testsupport::advance(1);
    walk.shot("13-nearby-loaded");
    walk.popAll();
    // With the addresses reply held, a second nearby list is still searching when the shot is
    // taken right after its push.
    walk.service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
    walk.push(kit::makeShared<ORVNearbyAddressesPickerViewController>(walk.nobody,
                                                                      QGeoCoordinate(59.8415, 17.6125), 1));
    walk.shot("14-nearby-searching");
    walk.popAll();
    // Leaves the shared application without a delegate before walk and profile go out of scope.
    kit::Application::sharedApplication().setDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, AddressShotsOnProfile, testing::Values("375x667", "320x480"),
    [](const testing::TestParamInfo<const char*>& info) {
        // gtest allows only letters, digits and underscores in test names, so "375x667" becomes
        // "phone_375_667".
        return QString::fromLatin1(info.param).replace('x', '_').prepend("phone_").toStdString();
    });
