// A place that is not a street, made a favourite in My profile -> Favourites, stays one favourite
// after the next start of the application and after signing out and in again: on the phone, in
// the pickup list and in the favourites list, and on the service; renaming it sends it once.
#include "support/BookingRoad.h"
#include "support/TestSupport.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVEditFavoriteViewController.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "addresses/ORVFavoriteSettingsViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/TextField.h"

#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These are the credentials of the account that SetUp adds to the service and that every sign-in
// uses.
const QString kEva = QStringLiteral("eva.lind@brisvane.se");
const QString kPassword = QStringLiteral("sommar2024");

// Works for any range of favourite pointers and keeps their order, so comparisons also check the
// order. A favourite labelled "Tåget" at Centralstationen reads "Tåget|Centralstationen".
template <class Favourites> QStringList namedPlaces(const Favourites& favourites) {
    QStringList named;
    for (const auto& favourite : favourites) {
        named << favourite->label() + QLatin1Char('|') + favourite->address()->streetName();
    }
    return named;
}

/// The service's favourites as the upload wrote them ("streetName") or as it keeps them.
QStringList namedEntries(const QJsonArray& entries, const QString& nameKey) {
    // The key is "streetName" in an upload and "StreetName" in the account record. A missing key
    // leaves nothing after the "|".
    QStringList named;
    for (const QJsonValue& entry : entries) {
        named << entry[QStringLiteral("Label")].toString() + QLatin1Char('|') + entry[nameKey].toString();
    }
    return named;
}

class FavouritePlace : public testsupport::BookingRoad {
protected:
    // The account is added before launch so that sign-in can find it. The first launch's guide is
    // closed only if it was presented.
    void SetUp() override {
        BookingRoad::SetUp();
        addEva(kEva, kPassword);
        ASSERT_NO_FATAL_FAILURE(launch());
        if (root->presentedViewController()) {
            root->dismissViewController(false); // the first launch's guide
            testsupport::advance(1);
        }
        ASSERT_NO_FATAL_FAILURE(signIn());
    }

    // This is static so the sign-out lambda in the test, which captures nothing, can call it. A
    // failed assertion here returns only from the helper.
    static void signIn() {
        bool signedIn = false;
        ORVUserManager::sharedManager().authenticateUserWithUsername(
            kEva, kPassword, QString(), [&](const std::shared_ptr<ORVUser>&) { signedIn = true; },
            [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
                ADD_FAILURE() << "not signed in";
            },
            QString());
        ASSERT_TRUE(testsupport::waitFor([&] { return signedIn; }));
        // Every request started by the sign-in has ended before the test goes on.
        ASSERT_TRUE(testsupport::clientIdle());
    }

    std::shared_ptr<ORVFavoriteSettingsViewController> openFavourites() {
        const auto settings = ORVBaseViewController::viewController<ORVFavoriteSettingsViewController>();
        navigation->pushViewController(settings, false);
        testsupport::advance(1);
        return settings;
    }

    // Waiting for the client after the pop means any upload from a save has reached the service
    // before the next check.
    void backToTheBookingScreen() {
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
        ASSERT_TRUE(testsupport::clientIdle());
    }

    /// Makes the place the search finds first a favourite named `name`, in My profile -> Favourites.
    void makeFavourite(const QString& search, const QString& name) {
        openFavourites()->addFavorite();
        testsupport::advance(1);
        const auto editor =
            std::dynamic_pointer_cast<ORVEditFavoriteViewController>(navigation->topViewController());
        ASSERT_NE(editor, nullptr);
        editor->openAddressPicker();
        testsupport::advance(1);
        const auto picker =
            std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
        ASSERT_NE(picker, nullptr);
        picker->searchBar()->becomeFirstResponder();
        kit::TextField& field = *picker->searchBar()->searchField();
        // Each character is appended at the end of the field, as typing would do it.
        for (const QChar character : search) {
            field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
        }
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::processEvents();
        const auto& results = picker->tableController()->searchResults();
        ASSERT_FALSE(results.isEmpty());
        // The first result must be exactly the searched name and not of type "road", so the
        // favourite is a place rather than a street.
        ASSERT_EQ(results.first()->streetName(), search);
        ASSERT_NE(results.first()->type(), "road") << "a place, not a street";
        picker->tableViewDidSelectRowAtIndexPath(*picker->searchDisplayController()->searchResultsTableView(),
                                                 kit::IndexPath::forRow(0, 0));
        testsupport::advance(1);
        ASSERT_EQ(navigation->topViewController(), editor);
        // The name is set straight into the editor's field, not chosen from a dialog.
        editor->nameTextField()->setText(name);
        editor->saveButtonTapped();
        testsupport::advance(1);
        ASSERT_NO_FATAL_FAILURE(backToTheBookingScreen());
    }

    /// Renames the favourite first in My profile -> Favourites.
    void renameFavourite(const QString& name) {
        const auto settings = openFavourites();
        // Row 0 is the favourite the test made, since it makes only one.
        settings->tableViewDidSelectRowAtIndexPath(*settings->tableView(), kit::IndexPath::forRow(0, 0));
        testsupport::advance(1);
        const auto editor =
            std::dynamic_pointer_cast<ORVEditFavoriteViewController>(navigation->topViewController());
        ASSERT_NE(editor, nullptr);
        editor->nameTextField()->setText(name);
        editor->saveButtonTapped();
        testsupport::advance(1);
        ASSERT_NO_FATAL_FAILURE(backToTheBookingScreen());
    }

    /// The favourites My profile -> Favourites lists, as "name|place"; the pickup list shows the same.
    static QStringList listed() {
        const QStringList favourites = namedPlaces(ORVFavoriteSettingsDataController().favorites());
        // The pickup list check is non-fatal, so the caller still gets the favourites list to
        // compare.
        EXPECT_EQ(namedPlaces(ORVAddressPickerDataController().favorites()), favourites) << "the pickup list";
        return favourites;
    }

    QStringList onTheService() {
        return namedEntries(service.users().account(kEva)->addressList, QStringLiteral("StreetName"));
    }

    /// The favourites the last upload sent.
    QStringList lastUpload() {
        const auto uploads = service.requests(
            QStringLiteral("PUT"), QStringLiteral("user/%1").arg(service.users().account(kEva)->id));
        if (uploads.isEmpty()) {
            return {QStringLiteral("<none>")};
        }
        return namedEntries(uploads.last().jsonObject().value("AddressList").toArray(),
                            QStringLiteral("streetName"));
    }
};

} // namespace

TEST_F(FavouritePlace, StaysOneFavouriteAfterTheNextStartAndANewSignIn) {
    ASSERT_NO_FATAL_FAILURE(makeFavourite(QStringLiteral("Centralstationen"), QStringLiteral("Tåget")));
    ASSERT_EQ(listed(), QStringList{"Tåget|Centralstationen"});
    ASSERT_EQ(onTheService(), QStringList{"Tåget|Centralstationen"});

    // Each road pairs a way back into the app with the name the favourite gets afterwards.
    const struct {
        const char* road;
        std::function<void()> comeBack;
        const char* renamed;
    } roads[] = {
        {"the next start", [this] { relaunch(); }, "Stationen"},
        {"signing out and in again",
         [] {
             ORVSignOutController::signOutController()->signOut();
             signIn();
         },
         "Resecentrum"},
    };
    QString name = QStringLiteral("Tåget");
    for (const auto& road : roads) {
        // Failures inside the loop are labelled with the road being taken.
        SCOPED_TRACE(road.road);
        road.comeBack();
        // A failed assertion inside comeBack returns only from it, so the loop stops here instead.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ORVUserManager::sharedManager().isLoggedIn());
        EXPECT_EQ(listed(), QStringList{name + "|Centralstationen"});
        EXPECT_EQ(onTheService(), QStringList{name + "|Centralstationen"});

        // The name carries over. The first road checks "Tåget" and renames to "Stationen", and the
        // second road expects "Stationen" after signing in again, then renames to "Resecentrum".
        name = QString::fromUtf8(road.renamed);
        ASSERT_NO_FATAL_FAILURE(renameFavourite(name));
        // The upload after a rename holds exactly one entry, so the place is sent once and is not
        // duplicated.
        EXPECT_EQ(lastUpload(), QStringList{name + "|Centralstationen"});
        EXPECT_EQ(onTheService(), QStringList{name + "|Centralstationen"});
        EXPECT_EQ(listed(), QStringList{name + "|Centralstationen"});
    }
}
