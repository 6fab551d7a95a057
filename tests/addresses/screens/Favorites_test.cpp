// The favourites screens: the settings list with its empty state, the editor, the name dialog,
// and what each save or delete stores and uploads.
#include "addresses/screens/AddressScreensTesting.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVEditFavoriteNameViewController.h"
#include "addresses/ORVEditFavoriteViewController.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "addresses/ORVFavoriteSettingsViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "support/Glass.h"
#include "support/Shots.h"

#include "kit/ui/StatusBar.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LaidOutText.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/Keyboard.h"

#include <QApplication>
#include <QTest>

using namespace addresstest;
using NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

// Looks up the localized string for a key, so expectations on shown texts follow the loaded
// localization instead of fixed wording.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

// Fixture for the favourites screens: each test starts signed in as Eva with location off, and
// keeps the settings screen it opens in `settings` so the navigation's top can be compared with
// it.
class FavoritesTest : public AddressScreensTest {
protected:
    void SetUp() override {
        AddressScreensTest::SetUp();
        switchLocationOff();
        signInEva();
        // Clearing after the sign-in makes userUploads count only what the test itself sends; the
        // first test relies on it, expecting exactly one upload after one delete.
        service.clearRequests();
    }

    // Stores an address with street number 3 in Vallby, makes it Eva's favourite and saves it with
    // the given label. It sends no upload of its own: after one such favourite and one delete, the
    // first test sees exactly one upload. An empty label makes the settings row show "street 3"
    // over "Vallby"; a non-empty one shows the label over "street 3".
    std::shared_ptr<DbFavorite> favorite(const QString& street, qint64 id, const QString& label) {
        const auto address =
            ORVAddressManager::dbAddressFromJSONDictionary(QJsonObject{{"Id", id},
                                                                       {"StreetName", street},
                                                                       {"StreetNumber", 3},
                                                                       {"City", "Vallby"},
                                                                       {"Type", "road"}},
                                                           false);
        const auto stored = ORVAddressManager::addFavoriteAddress(address, usertest::kEvaEmail, false);
        stored->setLabel(label);
        ORVAddressManager::save();
        return stored;
    }

    // An unstored address with street number 7, so a picked address reads "Storgatan 7" and is
    // told apart from the helper favourites' number 3.
    static std::shared_ptr<ORVAddress> address(const QString& street, qint64 id) {
        return ORVAddress::addressFromJsonDictionary(QJsonObject{
            {"Id", id}, {"StreetName", street}, {"StreetNumber", 7}, {"City", "Vallby"}, {"Type", "road"}});
    }

    std::shared_ptr<ORVFavoriteSettingsViewController> openSettings() {
        settings = ORVBaseViewController::viewController<ORVFavoriteSettingsViewController>();
        push(settings);
        return settings;
    }

    /// The favourite's editor pushed, and its name dialog opened by a click on the name row (null
    /// when none opened).
    std::shared_ptr<ORVEditFavoriteNameViewController>
    openNameDialog(const std::shared_ptr<ORVEditFavoriteViewController>& editor) {
        // Pushes the editor so its name row can take a real click; glass::click returns false when
        // nothing was clicked, and then no dialog is looked for.
        push(editor);
        if (!glass::click(*editor->nameTextField())) {
            return nullptr;
        }
        // One second of simulated time lets the presentation finish before presentedViewController
        // is read; the cast yields null if whatever is presented is not the name dialog.
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVEditFavoriteNameViewController>(
            editor->presentedViewController());
    }

    // Null when the top of the navigation is not an editor, which is why tests assert on it before
    // using it.
    std::shared_ptr<ORVEditFavoriteViewController> topEditor() const {
        return std::dynamic_pointer_cast<ORVEditFavoriteViewController>(navigation->topViewController());
    }

    /// The "AddressList" of the last upload, as "label|street" texts.
    QStringList lastUploadedList() const {
        const auto uploads = userUploads();
        if (uploads.isEmpty()) {
            return {QStringLiteral("<none>")};
        }
        QStringList entries;
        // Only the last upload counts; each entry joins the capitalised "Label" key and the
        // lower-case "streetName" key, the same spelling as the fixture JSON below, giving e.g.
        // "Jobb|Kungsgatan".
        for (const QJsonValue& entry : uploads.last().jsonObject().value("AddressList").toArray()) {
            const QJsonObject object = entry.toObject();
            entries << object.value("Label").toString() + QLatin1Char('|') +
                           object.value("streetName").toString();
        }
        return entries;
    }

    static int stored(const QString& entity) {
        const auto objects = fetchAllEntitiesWithName(sharedContext(), entity, {});
        // Counts every stored object of the entity; a failed fetch gives -1, which can never equal
        // an expected 0 or 1.
        return objects ? int(objects->size()) : -1;
    }

    std::shared_ptr<ORVFavoriteSettingsViewController> settings;
};

} // namespace

TEST_F(FavoritesTest, TheEmptyStateShowsWithoutFavouritesAlsoAfterDeletingTheLast) {
    // An empty label is used so the row has to fall back to the address and the city.
    const auto only = favorite(QStringLiteral("Storgatan"), 101, QStringLiteral(""));
    openSettings();
    EXPECT_FALSE(settings->emptyStateView()->isVisible());
    EXPECT_TRUE(settings->addFavoriteButton()->isVisible());
    const kit::TableViewCell* row = settings->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textLabel()->text(), "Storgatan 3") << "a label \"\" shows the address";
    EXPECT_EQ(row->detailTextLabel()->text(), "Vallby") << "and the city";

    // Calls the table's selection handler directly rather than clicking, then lets a second pass
    // so the editor is on top.
    settings->tableViewDidSelectRowAtIndexPath(*settings->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    ASSERT_NE(topEditor(), nullptr);
    topEditor()->deleteButtonTapped();
    testsupport::advance(1);
    // Waits until pending work, such as the upload started by the delete, is done before the store
    // and the requests are checked.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(navigation->topViewController(), settings);
    EXPECT_TRUE(settings->emptyStateView()->isVisible());
    EXPECT_FALSE(settings->addFavoriteButton()->isVisible());
    EXPECT_EQ(stored(DbFavorite::entityName()), 0);
    EXPECT_EQ(stored(DbAddress::entityName()), 1) << "the address stays";
    // Deleting the last favourite still uploads, once, with an empty AddressList.
    EXPECT_EQ(userUploads().size(), 1);
    EXPECT_EQ(lastUploadedList(), QStringList());
}

TEST_F(FavoritesTest, TheNewEditorAsksForAnAddressFirst) {
    // With no favourites stored the settings screen starts in its empty state.
    openSettings();
    EXPECT_TRUE(settings->emptyStateView()->isVisible());
    settings->addFavorite();
    testsupport::advance(1);
    const auto editor = topEditor();
    ASSERT_NE(editor, nullptr);
    // Until an address is picked, the address label holds the search hint in the delegate's light
    // text colour, and the name label, Save and Delete are unavailable.
    EXPECT_EQ(editor->addressLabel()->text(), text("pick_address_hint_search"));
    EXPECT_EQ(editor->addressLabel()->textColor(), OrvantaLibrary::delegate()->textColorLight());
    EXPECT_FALSE(editor->editLabel()->isVisible());
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_FALSE(editor->deleteButton()->isVisible());
    // Calling the save handler directly bypasses the disabled button; it must still not leave the
    // editor.
    editor->saveButtonTapped();
    EXPECT_EQ(navigation->topViewController(), editor) << "nothing to save yet";
}

TEST_F(FavoritesTest, CreatingHomeStoresItAndUploadsTheWholeList) {
    // An existing "Jobb" favourite checks that the save uploads the whole list, not just the new
    // entry.
    favorite(QStringLiteral("Kungsgatan"), 102, QStringLiteral("Jobb"));
    openSettings();
    settings->addFavorite();
    testsupport::advance(1);
    const auto editor = topEditor();
    // Opening the picker from the editor pushes it with address type 4; the pick is then reported
    // back through the editor's delegate method with the same type, as the picker would.
    editor->openAddressPicker();
    testsupport::advance(1);
    const auto picker =
        std::dynamic_pointer_cast<ORVAddressPickerViewController>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->addressType(), 4u);
    editor->addressPickerDidPickAddress(picker.get(), address(QStringLiteral("Storgatan"), 101), 4);
    testsupport::advance(1);
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_EQ(editor->addressLabel()->text(), "Storgatan 7");
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    // The count of 1 is the Jobb favourite alone: picking only fills the editor.
    EXPECT_EQ(stored(DbFavorite::entityName()), 1) << "nothing stored while picking";

    // Row 0 of the name dialog is the "home" suggestion; selecting it puts its localized text into
    // the editor's name field.
    const auto dialog = editor->presentNameAddressModalInputView();
    testsupport::advance(1);
    dialog->tableViewDidSelectRowAtIndexPath(*dialog->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    EXPECT_EQ(editor->nameTextField()->text(), text("favorites_home"));

    editor->saveButtonTapped();
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(navigation->topViewController(), settings);
    EXPECT_EQ(settings->tableController()->favorites().size(), 2);
    EXPECT_FALSE(settings->emptyStateView()->isVisible());
    EXPECT_EQ(userUploads().size(), 1) << "one PUT per save";
    // Newest first by the date added: a favourite of an address never travelled has none.
    EXPECT_EQ(lastUploadedList(), QStringList({"Jobb|Kungsgatan", text("favorites_home") + "|Storgatan"}));
    // The exact JSON of the upload: the address keys keep the service's spelling ("Id", "Label",
    // "Scope", "Type" capitalised, "city", "streetName", "streetNumber" lower-case), Jobb keeps
    // number 3 from the helper, Storgatan has the 7 picked, and %1 is filled with the localized
    // home name.
    const QString fixture = QStringLiteral(R"([
        {"Id": 102, "Label": "Jobb", "Scope": "favourite", "Type": "road",
         "city": "Vallby", "streetName": "Kungsgatan", "streetNumber": 3},
        {"Id": 101, "Label": "%1", "Scope": "favourite", "Type": "road",
         "city": "Vallby", "streetName": "Storgatan", "streetNumber": 7}
    ])")
                                .arg(text("favorites_home"));
    EXPECT_EQ(userUploads().last().jsonObject().value("AddressList").toArray(),
              QJsonDocument::fromJson(fixture.toUtf8()).array())
        << "the whole list, as the service keeps it";
}

TEST_F(FavoritesTest, EditingOnlyTheNameOrOnlyTheAddressKeepsTheOther) {
    const auto home = favorite(QStringLiteral("Storgatan"), 101, QStringLiteral("Hem"));
    openSettings();

    // The editor is built for the stored favourite and given the settings screen as delegate, as
    // selecting its row would do.
    auto editor = ORVEditFavoriteViewController::controllerWithFavorite(home);
    editor->setDelegate(settings);
    push(editor);
    // Only the name changes here; the address must stay Storgatan.
    editor->nameTextField()->setText(QStringLiteral("Mamma"));
    editor->saveButtonTapped();
    testsupport::advance(1);
    EXPECT_EQ(home->label(), "Mamma");
    EXPECT_EQ(home->address()->streetName(), "Storgatan");

    editor = ORVEditFavoriteViewController::controllerWithFavorite(home);
    editor->setDelegate(settings);
    push(editor);
    // A null picker is passed because no picker was pushed; the editor only needs the picked
    // address and type 4.
    editor->addressPickerDidPickAddress(nullptr, address(QStringLiteral("Drottninggatan"), 103), 4);
    testsupport::advance(1);
    // The editor for an existing favourite keeps its Delete button visible after a new address is
    // picked.
    EXPECT_TRUE(editor->deleteButton()->isVisible());
    editor->saveButtonTapped();
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(home->label(), "Mamma");
    EXPECT_EQ(home->address()->streetName(), "Drottninggatan");
    EXPECT_EQ(stored(DbAddress::entityName()), 2) << "the earlier address stays stored";
    // Two saves, two uploads: each save sends the whole list, which is now the single renamed and
    // moved favourite.
    EXPECT_EQ(userUploads().size(), 2);
    EXPECT_EQ(lastUploadedList(), QStringList({"Mamma|Drottninggatan"}));
}

TEST_F(FavoritesTest, ReplacingAnotherFavouriteAsksFirstNamingIt) {
    // Each case leaves a different starting store: Hem and Jobb when editing, only Jobb when a new
    // favourite is made.
    struct Case {
        const char* what;
        bool editing; // Hem moves to Jobb's address; else a new favourite there is named Hem
    };
    const Case cases[] = {{"an edited favourite", true}, {"a new favourite", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every stored favourite is deleted from the context at the start of each case, so the
        // second case does not see what the first one saved.
        for (const auto& object : fetchAllEntitiesWithName(sharedContext(), DbFavorite::entityName(), {})
                                      .value_or(QList<kit::ManagedObjectPtr>{})) {
            sharedContext().deleteObject(object);
        }
        const auto home = favorite(QStringLiteral("Storgatan"), 101, QStringLiteral("Hem"));
        const auto work = favorite(QStringLiteral("Kungsgatan"), 102, QStringLiteral("Jobb"));
        if (!c.editing) {
            // In the new-favourite case Hem is removed again, so the editor creates a favourite
            // rather than moving one.
            ORVAddressManager::removeFavorite(home, true);
        }
        openSettings();
        // Requests are cleared after the setup, so the emptiness check after the cancel covers
        // only what this editor sends.
        service.clearRequests();
        const auto editor = c.editing ? ORVEditFavoriteViewController::controllerWithFavorite(home)
                                      : ORVEditFavoriteViewController::controller();
        editor->setDelegate(settings);
        push(editor);
        // Id 102 and Kungsgatan 3 are Jobb's stored address, so saving it under "Hem" would take
        // Jobb's place, and the editor asks first.
        editor->addressPickerDidPickAddress(
            nullptr,
            ORVAddress::addressFromJsonDictionary(QJsonObject{{"Id", 102},
                                                              {"StreetName", "Kungsgatan"},
                                                              {"StreetNumber", 3},
                                                              {"City", "Vallby"},
                                                              {"Type", "road"}}),
            4);
        editor->nameTextField()->setText(QStringLiteral("Hem"));
        // The address count is taken right before the save so the cancel can be shown to add no
        // address row.
        const int addresses = stored(DbAddress::entityName());

        editor->saveButtonTapped();
        auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->message().contains(QStringLiteral("Jobb"))) << alert->message().toStdString();
        // Cancel is pressed with a real mouse click on the alert's button.
        QTest::mouseClick(alert->buttonAtIndex(alert->cancelButtonIndex()), Qt::LeftButton);
        testsupport::advance(1);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(navigation->topViewController(), editor);
        EXPECT_EQ(work->label(), "Jobb");
        EXPECT_EQ(work->address()->streetName(), "Kungsgatan");
        // Cancel keeps the store as it was: 2 favourites (Hem, Jobb) when editing, 1 (Jobb) for a
        // new favourite, with no unsaved change left in the context and nothing uploaded.
        EXPECT_EQ(stored(DbFavorite::entityName()), c.editing ? 2 : 1);
        EXPECT_EQ(stored(DbAddress::entityName()), addresses);
        EXPECT_FALSE(sharedContext().hasChanges());
        EXPECT_TRUE(userUploads().isEmpty());

        editor->saveButtonTapped();
        alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        // The second save asks again; confirming with the first other button replaces Jobb,
        // leaving one favourite, Hem at Kungsgatan, in both cases.
        QTest::mouseClick(alert->buttonAtIndex(alert->firstOtherButtonIndex()), Qt::LeftButton);
        testsupport::advance(1);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(navigation->topViewController(), settings);
        EXPECT_EQ(stored(DbFavorite::entityName()), 1);
        EXPECT_EQ(lastUploadedList(), QStringList({"Hem|Kungsgatan"}));
        // Returning to the root resets the navigation for the next case.
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

// "One favourite per place" is asked of the place, not of the stored row: the favourite read
// back from the account (the upload's "road" copy of the place) is the one a new favourite of the
// place itself replaces; a street that shares the place's id is another place.
TEST_F(FavoritesTest, ANewFavouriteOfAPlaceIsTheFavouriteReadBackOfIt) {
    // PlacesOfOneId gives three places sharing one id: the station that is picked, the "road" copy
    // of it that the account returns, and a street.
    const auto [station, copy, street] = PlacesOfOneId();
    struct Case {
        const char* what;
        QJsonObject picked;
        const char* name;
        bool asks;
        QStringList favourites;
    };
    // Expected lists are "label|street|type" texts in sorted order: the first two cases end with
    // the station itself, type "institution", in place of the read-back road copy; the third keeps
    // both the new street and the copy.
    const Case cases[] = {
        {"the place, under the same name", station, "Tåget", false, {"Tåget|Centralstationen|institution"}},
        {"the place, under another name", station, "Resan", true, {"Resan|Centralstationen|institution"}},
        {"a street with the place's id",
         street,
         "Hem",
         false,
         {"Hem|Storgatan|road", "Tåget|Centralstationen|road"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every favourite of Eva's is removed first, so each case starts from the read-back
        // favourite alone.
        for (const auto& favorite : ORVAddressManager::favoritesOf(usertest::kEvaEmail)) {
            ORVAddressManager::removeFavorite(favorite, true);
        }
        const auto readBack = ORVAddressManager::addFavoriteAddress(
            ORVAddressManager::dbAddressFromJSONDictionary(copy, false), usertest::kEvaEmail, false);
        readBack->setLabel(QStringLiteral("Tåget"));
        ORVAddressManager::save();
        openSettings();
        service.clearRequests();
        const auto editor = ORVEditFavoriteViewController::controller();
        editor->setDelegate(settings);
        push(editor);
        editor->addressPickerDidPickAddress(nullptr, ORVAddress::addressFromJsonDictionary(c.picked), 4);
        // Naming the new favourite like the read-back one replaces it without a question; another
        // name asks, and the alert names "Tåget".
        editor->nameTextField()->setText(QString::fromUtf8(c.name));

        editor->saveButtonTapped();
        const auto alert = kit::AlertView::visibleAlert();
        // Whether an alert shows must match the case; when it does, it is confirmed.
        EXPECT_EQ(alert != nullptr, c.asks);
        if (alert) {
            EXPECT_TRUE(alert->message().contains(QStringLiteral("Tåget"))) << alert->message().toStdString();
            QTest::mouseClick(alert->buttonAtIndex(alert->firstOtherButtonIndex()), Qt::LeftButton);
        }
        testsupport::advance(1);
        ASSERT_TRUE(waitUntilIdle());
        QStringList favourites;
        for (const auto& favorite : ORVAddressManager::favoritesOf(usertest::kEvaEmail)) {
            favourites << favorite->label() + '|' + favorite->address()->streetName() + '|' +
                              favorite->address()->type();
        }
        // Sorted so the comparison does not depend on the order favoritesOf returns.
        favourites.sort();
        EXPECT_EQ(favourites, c.favourites);
        // The upload holds as many entries as there are stored favourites, so the whole list went
        // up.
        EXPECT_EQ(lastUploadedList().size(), c.favourites.size());
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(FavoritesTest, TheNameDialogIsPrefilledUnlessTheNameIsASuggestion) {
    // A custom name is expected prefilled, while the localized home and work suggestions leave the
    // dialog's field empty.
    struct Case {
        QString current;
        QString prefilled;
    };
    const Case cases[] = {{QStringLiteral("Mamma"), QStringLiteral("Mamma")},
                          {text("favorites_home"), QString()},
                          {text("favorites_work"), QString()}};
    // One editor serves every case; each case sets the name first and cancels the dialog
    // afterwards, so the next presentation starts afresh.
    const auto home = favorite(QStringLiteral("Storgatan"), 101, QStringLiteral(""));
    const auto editor = ORVEditFavoriteViewController::controllerWithFavorite(home);
    push(editor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.toStdString());
        editor->nameTextField()->setText(c.current);
        const auto dialog = editor->presentNameAddressModalInputView();
        testsupport::advance(1);
        ASSERT_NE(dialog->nameTextField(), nullptr);
        EXPECT_EQ(dialog->nameTextField()->text(), c.prefilled);
        dialog->didTouchCancelButton(nullptr);
        testsupport::advance(1);
    }
}

/// The smallest phone, chosen before the window is made.
class SmallPhoneFavoritesTest : private testsupport::ProfileScope, public FavoritesTest {
protected:
    // Base classes are built in the order listed, so the ProfileScope for a 320x480 screen exists
    // before FavoritesTest and its window are constructed.
    SmallPhoneFavoritesTest() : ProfileScope("320x480") {}
};

TEST_F(SmallPhoneFavoritesTest, TheNameDialogShowsBothSuggestionsAndTheOwnNameField) {
    const auto editor = ORVEditFavoriteViewController::controller();
    push(editor);
    const auto dialog = editor->presentNameAddressModalInputView();
    testsupport::advance(1);
    kit::TableView* table = dialog->tableView();
    ASSERT_NE(dialog->nameTextField(), nullptr);
    // The field's rectangle in the table's coordinates; lying within 0 and height-1 means it shows
    // without scrolling.
    const QRect field(dialog->nameTextField()->mapTo(table, QPoint(0, 0)), dialog->nameTextField()->size());
    EXPECT_GE(field.top(), 0);
    EXPECT_LE(field.bottom(), table->height() - 1) << "the own-name field is in view without scrolling";
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 2u) << "home and work";
    EXPECT_EQ(dialog->nameTextField()->textColor(), LibraryImplementation().textColorDark())
        << "a field of the library's own, set up with its box";
    // The dialog's own view, mapped into the window, must lie inside the window's rectangle.
    const QRect box(dialog->view()->mapTo(&window, QPoint(0, 0)), dialog->view()->size());
    EXPECT_TRUE(window.rect().contains(box)) << "the dialog fits the screen";
}

TEST_F(SmallPhoneFavoritesTest, TheOwnNameFieldKeepsEditingWhileTheListScrollsItOutOfViewAndBack) {
    const auto editor = ORVEditFavoriteViewController::controller();
    // The dialog is opened by a click on the editor's name row, as a user would.
    const auto dialog = openNameDialog(editor);
    ASSERT_NE(dialog, nullptr) << "the name row opens the dialog";
    ORVSimpleTextField& field = *dialog->nameTextField();
    ASSERT_TRUE(glass::click(field));
    // Waiting the keyboard's animation plus 0.05 s lets it finish showing before keys are typed.
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    glass::type(window, QStringLiteral("Mor"));
    testsupport::advance(1);
    ASSERT_EQ(field.text(), "Mor");

    // The wheel turned over the list, up until the footer with the field has left its view.
    kit::TableView& list = *dialog->tableView();
    // The footer's rectangle in content coordinates; it holds the field, so the footer leaving the
    // visible content means the field has scrolled away.
    const QRect footer = list.rectForFooterInSection(0);
    const QPoint overTheList = list.mapTo(&window, list.rect().center());
    // At most 10 wheel turns; the loop also stops if the field stops editing or the footer leaves
    // view, and the assertions after it tell which of these happened.
    for (int turn = 0; turn < 10 && field.isFirstResponder() && list.visibleContentRect().intersects(footer);
         ++turn) {
        glass::wheel(window, overTheList, 1);
        testsupport::advance(1);
    }
    const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(field.isFirstResponder()) << "the field still edits";
    EXPECT_TRUE(keyboard.isVisible());
    ASSERT_FALSE(list.visibleContentRect().intersects(footer)) << "the footer is out of the list's view";
    EXPECT_EQ(field.text(), "Mor") << "the text typed is kept";
    // Typing while the field is scrolled away checks that the keys still reach it: "Mor" + "mor" =
    // "Mormor".
    glass::type(window, QStringLiteral("mor"));
    EXPECT_EQ(field.text(), "Mormor") << "the keys typed meanwhile land in it";

    // And down again until the field shows whole.
    for (int turn = 0; turn < 10 && !list.visibleContentRect().contains(list.contentRectOf(&field)); ++turn) {
        // One wheel step the other way per turn, at most 10 turns, until the field's whole
        // rectangle is inside the visible content.
        glass::wheel(window, overTheList, -1);
        testsupport::advance(1);
    }
    ASSERT_TRUE(list.visibleContentRect().contains(list.contentRectOf(&field))) << "back in view";
    glass::type(window, QStringLiteral("s"));
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(field.text(), "Mormors");
    // The dialog's Save hands the typed name to the editor's name field.
    ASSERT_TRUE(glass::click(*dialog->saveButton()));
    testsupport::advance(1);
    EXPECT_EQ(editor->nameTextField()->text(), "Mormors") << "the name typed is the favourite's";
}

/// The phone named by the test's parameter, chosen before the window is made.
class PhoneFavoritesTest : private testsupport::ProfileScope,
                           public FavoritesTest,
                           public testing::WithParamInterface<const char*> {
protected:
    // GetParam can be read in the constructor; as ProfileScope is the first base, it is built with
    // the parameter's screen size before FavoritesTest and its window.
    PhoneFavoritesTest() : ProfileScope(GetParam()) {}

    // The widget's rectangle in its top-level window's coordinates, so the field, the buttons and
    // the keyboard frame can be compared.
    static QRect inWindow(const QWidget& widget) {
        return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    }
    // Turns a rectangle into "x,y wxh" text, e.g. "0,120 320x44", so a failed comparison prints
    // both rectangles readably.
    static std::string described(const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .toStdString();
    }
};

TEST_P(PhoneFavoritesTest, TheOwnNameFieldTakesATapAndTheKeysInSightAboveTheKeyboard) {
    const auto editor = ORVEditFavoriteViewController::controller();
    const auto dialog = openNameDialog(editor);
    ASSERT_NE(dialog, nullptr) << "the name row opens the dialog";
    ORVSimpleTextField& field = *dialog->nameTextField();

    // The click goes to whatever the window shows at the middle of the field.
    const QPoint middle = inWindow(field).center();
    // childAt returns the topmost widget at that point; if it is neither the field nor inside it,
    // something covers the field and the message names its class and object name.
    QWidget* there = window.childAt(middle);
    ASSERT_NE(there, nullptr);
    EXPECT_TRUE(there == &field || field.isAncestorOf(there))
        << "the field is covered by " << there->metaObject()->className() << " \""
        << there->objectName().toStdString() << "\"";
    // The click goes to the widget found, at the middle point mapped into its own coordinates.
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(&window, middle));
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    // The keys go to whatever holds focus after the click, so the test fails if the field did not
    // take it.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget takes the keys";
    QTest::keyClicks(focus, QStringLiteral("Mormor"));
    testsupport::advance(1);

    EXPECT_EQ(field.text(), "Mormor");
    EXPECT_TRUE(field.hasFocus());
    EXPECT_TRUE(field.isFirstResponder()) << "the field edits, with its cursor";
    const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(keyboard.isVisible());
    const QRect drawn = inWindow(field);
    // Comparing the visible part with the whole drawn rectangle checks that no part of the field
    // is clipped by the list.
    EXPECT_EQ(described(glass::visiblePart(field)), described(drawn)) << "the list shows the whole field";
    EXPECT_GE(drawn.top(), kit::StatusBar::kHeight) << "below the status bar";
    for (const QWidget* button :
         std::initializer_list<const QWidget*>{dialog->saveButton(), dialog->cancelButton()}) {
        EXPECT_LT(drawn.bottom(), inWindow(*button).top()) << "above the dialog's buttons";
    }
    // QRect's bottom is its last pixel row, so bottom()+1 is the first row below the field; it may
    // touch the keyboard's top but not overlap it.
    EXPECT_LE(drawn.bottom() + 1, keyboard.frame().top()) << "above the keyboard";

    ASSERT_TRUE(glass::click(*dialog->saveButton()));
    testsupport::advance(1);
    EXPECT_EQ(editor->nameTextField()->text(), "Mormor") << "the name typed is the favourite's";
}

// Runs the test for four screen sizes; the name generator turns each parameter into the test's
// suffix, e.g. ".../375x667".
INSTANTIATE_TEST_SUITE_P(Phones, PhoneFavoritesTest,
                         testing::Values("320x480", "320x568", "375x667", "414x736"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(FavoritesTest, TheNameDialogStaysOpenWhenSavedEmpty) {
    const auto editor = ORVEditFavoriteViewController::controller();
    push(editor);
    const auto dialog = editor->presentNameAddressModalInputView();
    testsupport::advance(1);
    // Saving with the empty field leaves the dialog presented.
    dialog->didTouchSaveButton(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(editor->presentedViewController(), dialog);

    // A name of three blanks counts as a name: the dialog closes and passes it on unchanged.
    dialog->nameTextField()->setText(QStringLiteral("   "));
    dialog->didTouchSaveButton(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    EXPECT_EQ(editor->nameTextField()->text(), "   ") << "a name of blanks is taken";
    EXPECT_EQ(stored(DbFavorite::entityName()), 0) << "nothing stored before the editor saves";
}

TEST_F(FavoritesTest, ServiceTextsShowLiterally) {
    // Markup-like texts from the service must show as typed, not as formatting; with a label, the
    // row shows the label over "street 3".
    favorite(QStringLiteral("<b>Storgatan</b>"), 101, QStringLiteral("<i>Hem</i>"));
    openSettings();
    const kit::TableViewCell* row = settings->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textLabel()->text(), "<i>Hem</i>");
    EXPECT_EQ(row->detailTextLabel()->text(), "<b>Storgatan</b> 3");
}

TEST_F(FavoritesTest, AFavouriteOfAHundredThousandCharactersShowsWholeButLaysOutWhatFits) {
    // 100000 characters each for the label and the street.
    const QString label(100000, QLatin1Char('H'));
    const QString street(100000, QLatin1Char('S'));
    favorite(street, 101, label);
    openSettings();
    const kit::TableViewCell* row = settings->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textLabel()->text(), label) << "the row keeps the whole name";
    EXPECT_EQ(row->detailTextLabel()->text(), street + " 3");
    for (const kit::Label* shown : {row->textLabel(), row->detailTextLabel()}) {
        // What one line lays out: the first LineLength characters followed by an ellipsis
        // (U+2026); the label's size hint may be no wider than that text's rounded-up advance plus
        // one pixel.
        const QString laidOut = shown->text().left(kit::LaidOutText::LineLength) + QChar(0x2026);
        EXPECT_LE(shown->sizeHint().width(),
                  std::ceil(QFontMetricsF(shown->font()).horizontalAdvance(laidOut)) + 1)
            << "as wide as one line of what it lays out";
        // Each label lays out one visible line ending in the ellipsis, while its text stays whole.
        ASSERT_EQ(shown->visibleLines().size(), 1);
        EXPECT_TRUE(shown->visibleLines().first().endsWith(QChar(0x2026)));
    }
}
