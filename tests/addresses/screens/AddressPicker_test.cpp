// The address picker: searching as the passenger types, what a search sends, how a search
// result becomes a pick, the favourite mode, and the map header.
#include "addresses/screens/AddressScreensTesting.h"
#include "support/Glass.h"

#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

using namespace addresstest;

namespace {

// The base fixture provides recorder, push, type, window, navigation, service, searchBodies and
// timeOutHeldRequest, which these helpers and tests use.
class AddressPickerTest : public AddressScreensTest {
protected:
    // The reference address is set before the push, so it is in place when the screen appears and
    // searches. Passing null leaves the picker without one.
    std::shared_ptr<ORVAddressPickerViewController>
    open(unsigned type, const std::shared_ptr<ORVAddress>& reference = nullptr) {
        picker = kit::makeShared<ORVAddressPickerViewController>(recorder, type);
        picker->setReferenceAddress(reference);
        push(picker);
        return picker;
    }

    // The search display controller's results table, which is separate from picker->tableView(),
    // the main table that holds the nearby row.
    kit::TableView& results() { return *picker->searchDisplayController()->searchResultsTableView(); }

    /// Types `text` into the search bar and waits for the answers.
    void search(const QString& text) {
        // Types straight into the field as the first responder. It then waits for idle and
        // processes events, so the answers reach the table before the test reads it.
        picker->searchBar()->becomeFirstResponder();
        type(*picker->searchBar()->searchField(), text);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }

    // Rows are counted through the table controller's data source, which includes rows that are
    // not drawn.
    int resultRows() { return picker->tableController()->tableViewNumberOfRowsInSection(results(), 0); }

    /// What the result rows read where the passenger sees them (empty for a row out of sight).
    QStringList rowTexts() {
        // A row out of sight reads as an empty string, so comparing the whole list also checks
        // what the passenger can actually see.
        QStringList texts;
        for (int row = 0; row < resultRows(); ++row) {
            const kit::TableViewCell* cell = results().cellForRow(kit::IndexPath::forRow(row, 0));
            texts << (cell && !glass::visiblePart(*cell).isEmpty() ? cell->textLabel()->text() : QString());
        }
        return texts;
    }

    static QString nothingFound() {
        return ORVLocalization::sharedLocalization().getStringForKey("pick_address_search_no_results");
    }

    /// Keys typed at the glass into the search field, and the answers waited for.
    void typeAndWait(const QString& text) {
        // Unlike search(), the keys go to the window, so they reach whatever holds focus, as a
        // real keyboard would.
        glass::type(window, text);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }

    /// The row of the first result named `street`.
    int rowOf(const QString& street) {
        // Returns the first index in the controller's results whose street name matches. It
        // records a failure and returns -1 if none does.
        const auto& found = picker->tableController()->searchResults();
        for (int row = 0; row < found.size(); ++row) {
            if (found[row]->streetName() == street) {
                return row;
            }
        }
        ADD_FAILURE() << "no result " << street.toStdString();
        return -1;
    }

    void pickResult(const QString& street) {
        // Calls the selection handler directly rather than tapping, then gives one second for any
        // push.
        picker->tableViewDidSelectRowAtIndexPath(results(), kit::IndexPath::forRow(rowOf(street), 0));
        testsupport::advance(1);
    }

    std::shared_ptr<ORVAddressPickerViewController> picker;
};

} // namespace

TEST_F(AddressPickerTest, TheThirdCharacterSearchesAndOnlyTheNewestAnswerReachesTheTable) {
    open(2);
    // "St" is two characters, too short to send a search.
    search(QStringLiteral("St"));
    EXPECT_TRUE(searchBodies().isEmpty()) << "two characters search nothing";

    // Holding the reply keeps the "Sto" search unanswered while the next character is typed.
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
    type(*picker->searchBar()->searchField(), QStringLiteral("o"));
    ASSERT_TRUE(testsupport::waitFor([&] { return searchBodies().size() == 1; }));
    EXPECT_TRUE(picker->tableController()->isExecutingSearch());
    // While that search is out, a single row says it is searching.
    ASSERT_EQ(resultRows(), 1) << "one row says it is searching";
    const kit::TableViewCell* searching = results().cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(searching, nullptr);
    EXPECT_EQ(searching->textLabel()->text(),
              ORVLocalization::sharedLocalization().getStringForKey("searching"));

    type(*picker->searchBar()->searchField(), QStringLiteral("r"));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_EQ(searchBodies().size(), 2);
    // Each character from the third on sends its own search: first "Sto", then "Stor".
    EXPECT_EQ(searchBodies()[0].value("SearchTerm").toString(), "Sto");
    EXPECT_EQ(searchBodies()[1].value("SearchTerm").toString(), "Stor");
    EXPECT_FALSE(picker->tableController()->isExecutingSearch());
    // Only the answer to "Stor", the newest search, fills the table.
    ASSERT_EQ(resultRows(), 1) << "only Storgatan answers the newest search";
    EXPECT_EQ(results().cellForRow(kit::IndexPath::forRow(0, 0))->textLabel()->text(), "Storgatan");
}

TEST_F(AddressPickerTest, TheSearchFieldClickedAtTheGlassTakesTheTypedKeysAndSearches) {
    open(2);
    kit::SearchBar* bar = picker->searchBar();
    // A click on the field at the glass starts the search display, as a passenger would.
    ASSERT_TRUE(glass::click(*bar->searchField()));
    testsupport::advance(1);
    ASSERT_TRUE(picker->searchDisplayController()->isActive()) << "the search began";
    glass::type(window, QStringLiteral("Stork"));
    // Typing "Stork" and pressing one backspace leaves "Stor", which is the term the last search
    // sends.
    glass::key(window, Qt::Key_Backspace);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    EXPECT_EQ(bar->searchField()->text(), "Stor");
    ASSERT_FALSE(searchBodies().isEmpty());
    EXPECT_EQ(searchBodies().last().value("SearchTerm").toString(), "Stor");
}

TEST_F(AddressPickerTest, ASearchThatFindsNothingSaysSoUntilOneFindsAddresses) {
    open(2);
    const QString nothingFound = AddressPickerTest::nothingFound();
    ASSERT_FALSE(nothingFound.isEmpty());
    kit::TextField& field = *picker->searchBar()->searchField();
    ASSERT_TRUE(glass::click(field));
    testsupport::advance(1);
    glass::type(window, QStringLiteral("Zzqx"));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_EQ(searchBodies().last().value("SearchTerm").toString(), "Zzqx");
    EXPECT_TRUE(picker->tableController()->searchResults().isEmpty());
    // With no results, the table holds exactly one row, the "nothing found" message.
    EXPECT_EQ(rowTexts(), QStringList{nothingFound}) << "the list says that nothing was found";
    const kit::TableViewCell* message = results().cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(glass::click(*message));
    testsupport::advance(1);
    // Clicking the message row picks nothing.
    EXPECT_TRUE(recorder->picks.empty()) << "the message picks nothing";

    ASSERT_TRUE(glass::click(field));
    testsupport::advance(1);
    // Four backspaces empty "Zzqx" before "Storgatan" is typed.
    for (int i = 0; i < 4; ++i) {
        glass::key(window, Qt::Key_Backspace);
    }
    glass::type(window, QStringLiteral("Storgatan"));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_EQ(field.text(), "Storgatan");
    const QStringList found = rowTexts();
    EXPECT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.contains("Storgatan")) << found.join(", ").toStdString();
    // The message is gone once a search finds addresses.
    EXPECT_FALSE(found.contains(nothingFound)) << "the message went with the results";
}

TEST_F(AddressPickerTest, TheNoAddressesRowGoesWithAFailedSearchAndWithATextTooShortToSearch) {
    // The row speaks only of the newest search, and only when it answered with no address.
    enum class Then { SearchFails, TextShortened, TextShortenedWhileSearching };
    // Each way starts from "Zzqx" showing the message. SearchFails types "y" and lets the held
    // search time out. TextShortened deletes down to "Zz", two characters, too short to search.
    // TextShortenedWhileSearching types "u" and, with the search held, deletes three characters to
    // "Zz".
    for (const Then then : {Then::SearchFails, Then::TextShortened, Then::TextShortenedWhileSearching}) {
        SCOPED_TRACE(static_cast<int>(then));
        open(2);
        ASSERT_TRUE(glass::click(*picker->searchBar()->searchField()));
        testsupport::advance(1);
        ASSERT_NO_FATAL_FAILURE(typeAndWait(QStringLiteral("Zzqx")));
        ASSERT_EQ(rowTexts(), QStringList{nothingFound()});

        switch (then) {
        case Then::SearchFails: {
            service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
            glass::type(window, QStringLiteral("y"));
            const auto alert = timeOutHeldRequest();
            ASSERT_NE(alert, nullptr) << "the failure is told";
            ASSERT_TRUE(glass::click(*alert->buttonAtIndex(0)));
            testsupport::advance(1);
            break;
        }
        case Then::TextShortened:
            glass::key(window, Qt::Key_Backspace);
            glass::key(window, Qt::Key_Backspace);
            testsupport::processEvents();
            break;
        case Then::TextShortenedWhileSearching:
            service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
            glass::type(window, QStringLiteral("u"));
            ASSERT_TRUE(picker->tableController()->isExecutingSearch());
            for (int i = 0; i < 3; ++i) {
                glass::key(window, Qt::Key_Backspace);
            }
            testsupport::processEvents();
            EXPECT_FALSE(picker->tableController()->isExecutingSearch());
            // Shortening the text below three characters drops the held search, so it raises no
            // alert when held requests time out.
            EXPECT_EQ(timeOutHeldRequest(), nullptr) << "the forgotten search tells nothing";
            break;
        }
        // In all three ways the message row is gone.
        EXPECT_FALSE(picker->tableController()->showsMessageRow());
        EXPECT_FALSE(rowTexts().contains(nothingFound())) << rowTexts().join(", ").toStdString();
        // Returning to the root lets the next way open a fresh picker.
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(AddressPickerTest, TheSearchBarsCancelStandsOutFromTheGreyBar) {
    open(1);
    kit::SearchBar* bar = picker->searchBar();
    // The bar tint is grey 179, since qGray of (179, 179, 179) is 179.
    EXPECT_EQ(bar->barTintColor(), QColor(0xb3, 0xb3, 0xb3));
    // The tint must be at least 40 grey levels darker, so its qGray is at most 139.
    EXPECT_GE(qGray(bar->barTintColor().rgb()) - qGray(bar->tintColor().rgb()), 40)
        << "a grey Cancel that can be read on the grey bar";
}

TEST_F(AddressPickerTest, AnAnswerToAnOlderSearchChangesNothing) {
    open(2);
    const auto controller = picker->tableController();
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"),
                   sim::Reply::json(QJsonArray{QJsonObject{{"StreetName", "Gammal"}}}).withDelay(50));
    // The search runs through the table controller directly, with no typing.
    controller->performSearchWithQuery("Gam", nullptr, {}, nullptr, {});
    ASSERT_TRUE(testsupport::waitFor([&] { return searchBodies().size() == 1; }));
    // The older request is still out when a newer search begins; the client drops it.
    controller->performSearchWithQuery("Kungsgatan", nullptr, {}, nullptr, {});
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    // The late "Gammal" answer never reaches the results; only Kungsgatan's answer does.
    ASSERT_EQ(controller->searchResults().size(), 1);
    EXPECT_EQ(controller->searchResults()[0]->streetName(), "Kungsgatan");
}

TEST_F(AddressPickerTest, WhatASearchSendsDependsOnLocationAndTheTripsOtherEnd) {
    struct Case {
        const char* what;
        bool locationOn;
        bool position;
        bool reference;
        bool nearbyRow;
        bool closeTo;
        bool coordinate;
    };
    // With location off, there is no nearby row and the search sends no position. Location on adds
    // the row. A known position adds CloseToCoordinates. A reference address sends CloseTo instead
    // of the coordinates, even though a position is known.
    const Case cases[] = {
        {"location off", false, false, false, false, false, false},
        {"allowed, no position yet", true, false, false, true, false, false},
        {"allowed, with a position", true, true, false, true, false, true},
        {"a reference address", true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets location services itself, because the setting carries over from the
        // previous case.
        kit::LocationAuthorization::shared().setLocationServicesEnabled(c.locationOn);
        if (c.position) {
            reportPosition(59.842, 17.615);
        }
        std::shared_ptr<ORVAddress> reference;
        if (c.reference) {
            reference = ORVAddress::addressFromJsonDictionary(QJsonObject{
                {"Id", 102}, {"StreetName", "Kungsgatan"}, {"StreetNumber", 3}, {"Type", "road"}});
        }
        open(1, reference);
        // This counts the main table, not the results table, and its one row is the nearby row.
        EXPECT_EQ(picker->tableController()->tableViewNumberOfRowsInSection(*picker->tableView(), 0),
                  c.nearbyRow ? 1 : 0);
        // Cleared after opening, so the body counted is the typed search alone.
        service.clearRequests();
        search(QStringLiteral("Kungsgatan"));
        ASSERT_EQ(searchBodies().size(), 1);
        EXPECT_EQ(searchBodies()[0].contains("CloseTo"), c.closeTo);
        EXPECT_EQ(searchBodies()[0].contains("CloseToCoordinates"), c.coordinate);
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(AddressPickerTest, AStreetWithNumbersOpensTheNumberListScrolledToTheClosestOnlyForPickups) {
    // The same street with numbers is picked under types 1, 2 and 3. The number list opens each
    // time, but scrolls to the closest number only for type 1.
    for (const unsigned type : {1u, 2u, 3u}) {
        SCOPED_TRACE(type);
        open(type);
        search(QStringLiteral("Storgatan"));
        pickResult(QStringLiteral("Storgatan"));
        const auto list =
            std::dynamic_pointer_cast<ORVStreetNumberListViewController>(navigation->topViewController());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->scrollToClosestAddress(), type == 1);
        EXPECT_EQ(list->delegate(), recorder) << "the list reports to the picker's own delegate";
        EXPECT_TRUE(recorder->picks.empty());
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(AddressPickerTest, AResultWithoutNumbersIsDeliveredWithNumberZero) {
    open(2);
    // This answer sends StreetNumber 4 together with HasStreetNumbers false.
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"),
                   sim::Reply::json(QJsonArray{QJsonObject{{"Id", 9001},
                                                           {"StreetName", "Vallby flygplats"},
                                                           {"StreetNumber", 4},
                                                           {"City", "Vallby"},
                                                           {"Type", "institution"},
                                                           {"HasStreetNumbers", false}}}));
    search(QStringLiteral("Vallby"));
    pickResult(QStringLiteral("Vallby flygplats"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    // The 4 is dropped, and the street is picked at once with number 0.
    EXPECT_EQ(recorder->picks[0].address->streetNumber(), 0);
    EXPECT_EQ(recorder->picks[0].type, 2u);
    EXPECT_EQ(navigation->topViewController(), picker) << "no number list";
    // Two usage events are expected, in this order: the free-text pick, then the pick without a
    // number.
    EXPECT_EQ(usageEvents(), QStringList({"ADDRESSPICK FREETEXT", "STREETNUMBERPICK NONUMBER"}));
    EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventCategory)
                    .contains(QStringLiteral("Res till: Välj gatnummer")));
}

TEST_F(AddressPickerTest, ANumberTypedInTheSearchIsDeliveredWithoutTheList) {
    open(1);
    // The service answers with the street alone: the number comes from the typed text.
    service.script(
        QStringLiteral("POST"), QStringLiteral("addresses"),
        sim::Reply::json(QJsonArray{QJsonObject{
            {"Id", 101}, {"StreetName", "Storgatan"}, {"Type", "road"}, {"HasStreetNumbers", true}}}));
    search(QStringLiteral("Storgatan 12"));
    pickResult(QStringLiteral("Storgatan"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].address->streetNumber(), 12);
    EXPECT_EQ(recorder->picks[0].address->streetLetter(), "");
    EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(AddressPickerTest, AHugeTypedNumberSaturatesInsteadOfOverflowing) {
    open(1);
    service.script(
        QStringLiteral("POST"), QStringLiteral("addresses"),
        sim::Reply::json(QJsonArray{QJsonObject{
            {"Id", 101}, {"StreetName", "Storgatan"}, {"Type", "road"}, {"HasStreetNumbers", true}}}));
    // 99999999999 exceeds the largest int, so the number is clamped to 2147483647, and the
    // trailing "b" is kept as the street letter.
    search(QStringLiteral("Storgatan 99999999999b"));
    ASSERT_EQ(picker->tableController()->searchResults().size(), 1);
    EXPECT_EQ(picker->tableController()->searchResults()[0]->streetNumber(), 2147483647);
    EXPECT_EQ(picker->tableController()->searchResults()[0]->streetLetter(), "b");
}

TEST_F(AddressPickerTest, TheFavouriteModeHasItsOwnTitlesAndLeavesFavouritesAlone) {
    signInEva();
    // Type 4 leaves the picker without a title and gives the map header its own label.
    open(4);
    EXPECT_TRUE(picker->title().isEmpty());
    EXPECT_EQ(picker->mapTopContainerViewTitleLabel()->text(),
              ORVLocalization::sharedLocalization().getStringForKey("pick_address_pick_from_map"));
    EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).contains("Välj adress"));
    service.script(
        QStringLiteral("POST"), QStringLiteral("addresses"),
        sim::Reply::json(QJsonArray{QJsonObject{
            {"Id", 9001}, {"StreetName", "Vallby flygplats"}, {"City", "Vallby"}, {"Type", "institution"}}}));
    search(QStringLiteral("Vallby"));
    pickResult(QStringLiteral("Vallby flygplats"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].type, 4u);
    const QStringList categories = testsupport::webAnalyticsValues(kit::AnalyticsFields::EventCategory);
    // The analytics categories carry the "Välj adress" prefix, not the "Res till" one seen for
    // type 2.
    EXPECT_TRUE(categories.contains(QStringLiteral("Välj adress: Välj adress")))
        << categories.join(", ").toStdString();
    EXPECT_TRUE(categories.contains(QStringLiteral("Välj adress: Välj gatnummer")));
    // The search display is closed first, so that row 0 of the main table is the nearby row and
    // not a result.
    picker->searchDisplayController()->setActive(false, false);
    testsupport::advance(1);
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    ASSERT_NE(
        std::dynamic_pointer_cast<ORVNearbyAddressesPickerViewController>(navigation->topViewController()),
        nullptr);
    ASSERT_TRUE(waitUntilIdle());
    // Picking in this mode sends no user uploads.
    EXPECT_TRUE(userUploads().isEmpty()) << "the favourite picker uploads nothing";
}

TEST_F(AddressPickerTest, AFailedSearchOffersRetryAndKeepsTheEarlierResults) {
    open(2);
    search(QStringLiteral("Storgatan"));
    const int earlier = resultRows();
    ASSERT_GT(earlier, 0);

    service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
    type(*picker->searchBar()->searchField(), QStringLiteral("x"));
    // The held search is timed out, which raises the failure alert.
    const auto alert = timeOutHeldRequest();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), ORVLocalization::sharedLocalization().getStringForKey("retry"));
    EXPECT_FALSE(picker->tableController()->isExecutingSearch());
    // The earlier Storgatan results stay on screen after the failure.
    ASSERT_EQ(resultRows(), earlier) << "the earlier results stay";
    ASSERT_NE(results().cellForRow(kit::IndexPath::forRow(0, 0)), nullptr);
    EXPECT_EQ(results().cellForRow(kit::IndexPath::forRow(0, 0))->textLabel()->text(), "Storgatan");

    // Retry searches again with the text in the bar.
    service.clearRequests();
    // Button index 1 is the retry button checked above. It sends one new search with the whole bar
    // text, "Storgatanx".
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_EQ(searchBodies().size(), 1);
    EXPECT_EQ(searchBodies()[0].value("SearchTerm").toString(), "Storgatanx");
}

TEST_F(AddressPickerTest, MapAndNearbyPicksReachTheDelegateThroughThePickerWhichClosesItsMap) {
    // The position is reported before opening, so the nearby row exists and the nearby search has
    // coordinates to send.
    reportPosition(59.842, 17.615);
    open(3);

    // The map: its card follows the lookup, and confirming hands the address found over.
    service.script(QStringLiteral("POST"), QStringLiteral("streetnumbers"), sim::Reply::hold());
    // Calls the map delegate method that a tap on the map strip triggers.
    picker->didTapMapViewForMapAddressPickerViewController(picker->mapAddressPickerViewController().get());
    testsupport::advance(1);
    ASSERT_TRUE(picker->isMapViewOpen());
    // While the lookup is held, the card shows the loading text and the confirm button is
    // disabled.
    EXPECT_EQ(picker->addressLabel()->text(),
              ORVLocalization::sharedLocalization().getStringForKey("map_picker_status_loading"));
    EXPECT_FALSE(picker->confirmButton()->isEnabled());
    service.clearScripts();
    picker->mapAddressPickerViewController()->geocodeLocation(QGeoCoordinate(59.842, 17.615));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    const auto found = picker->mapAddressPickerViewController()->selectedAddress();
    ASSERT_NE(found, nullptr);
    // The card shows the found address with its street number.
    EXPECT_EQ(picker->addressLabel()->text(), found->displayStringWithStreetNumber(true));
    ASSERT_TRUE(picker->confirmButton()->isEnabled());
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].picker, picker.get()) << "from the address picker, not the map";
    EXPECT_EQ(recorder->picks[0].address, found);
    EXPECT_EQ(recorder->picks[0].type, 3u);
    EXPECT_FALSE(picker->isMapViewOpen()) << "closed at once";
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The header is back at its closed height of 194, the same height it has when the picker
    // opens.
    EXPECT_EQ(picker->tableHeaderView()->height(), 194);

    // The nearby list searches near the passenger and reports through the picker too.
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"),
                   sim::Reply::json(QJsonArray{QJsonObject{{"Id", 9001},
                                                           {"StreetName", "Vallby flygplats"},
                                                           {"City", "Vallby"},
                                                           {"Type", "institution"},
                                                           {"HasStreetNumbers", false}}}));
    service.clearRequests();
    // Row 0 of the main table is the nearby row, which opens the nearby list.
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    const auto nearby =
        std::dynamic_pointer_cast<ORVNearbyAddressesPickerViewController>(navigation->topViewController());
    ASSERT_NE(nearby, nullptr);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_EQ(searchBodies().size(), 1);
    EXPECT_DOUBLE_EQ(searchBodies()[0].value("CloseToCoordinates").toObject().value("Lat").toDouble(),
                     59.842);
    nearby->tableViewDidSelectRowAtIndexPath(*nearby->tableView(), kit::IndexPath::forRow(0, 0));
    ASSERT_EQ(recorder->picks.size(), 2u);
    // The nearby pick is also reported with the address picker as the sender, and it becomes the
    // picker's selected address.
    EXPECT_EQ(recorder->picks[1].picker, picker.get());
    EXPECT_EQ(recorder->picks[1].address->streetName(), "Vallby flygplats");
    EXPECT_EQ(recorder->picks[1].type, 3u);
    EXPECT_EQ(picker->selectedAddress(), recorder->picks[1].address);
}

TEST_F(AddressPickerTest, TheMapStripOpensTheMapHidingTheBarUntilItCloses) {
    open(2);
    ASSERT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(picker->tableHeaderView()->height(), 194);
    picker->didTapMapViewForMapAddressPickerViewController(picker->mapAddressPickerViewController().get());
    testsupport::advance(1);
    EXPECT_TRUE(picker->isMapViewOpen());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(picker->mapAddressPickerViewController()->isMapExpanded());
    ASSERT_TRUE(waitUntilIdle());
    // Opening the map sends exactly one lookup.
    const int lookups = int(service.requests("POST", "streetnumbers").size());
    EXPECT_EQ(lookups, 1);

    const QRect card = picker->mapBottomContainerView()->geometry();
    picker->didTapMapViewForMapAddressPickerViewController(picker->mapAddressPickerViewController().get());
    // This is checked before advancing: the second tap started no animation and moved no
    // container.
    EXPECT_EQ(picker->mapTopContainerView()->y(), 0) << "a second tap does nothing";
    EXPECT_EQ(picker->mapBottomContainerView()->geometry(), card);
    testsupport::advance(1);
    EXPECT_TRUE(picker->isMapViewOpen());
    // The second tap sent no further lookup.
    EXPECT_EQ(service.requests("POST", "streetnumbers").size(), lookups);

    picker->closeButtonTapped();
    testsupport::advance(1);
    EXPECT_FALSE(picker->isMapViewOpen());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(picker->mapAddressPickerViewController()->isMapExpanded());
    EXPECT_EQ(picker->tableHeaderView()->height(), 194);
}

TEST_F(AddressPickerTest, TheMapHeaderOpensAndClosesInTwoStages) {
    open(2);
    const auto alpha = [](QWidget* widget) { return kit::WidgetAlpha::alpha(widget); };
    const auto between = [](double value, double low, double high) { return value > low && value < high; };
    // When closed, the bar sits twice its own height above the top. The header ends back at this
    // position in the last step.
    const int barTop = -2 * picker->mapTopContainerView()->height();
    const auto cardTop = [&] { return picker->mapBottomContainerView()->y(); };
    picker->didTapMapViewForMapAddressPickerViewController(picker->mapAddressPickerViewController().get());
    const int screen = picker->view()->height();
    // When open, the card's bottom edge is 20 px above the bottom of the screen.
    const int cardOpen = screen - picker->mapBottomContainerView()->height() - 20;

    // First stage: the bar over the map slides in, the header grows, the search bar fades.
    testsupport::advance(0.15);
    // At 0.15 s the bar, the header height and the search bar's alpha are all part way, and the
    // card is still off screen. So the first stage ends after 0.15 s and before 0.45 s.
    EXPECT_TRUE(between(picker->mapTopContainerView()->y(), barTop, 0)) << picker->mapTopContainerView()->y();
    EXPECT_TRUE(between(picker->tableHeaderView()->height(), 194, screen))
        << picker->tableHeaderView()->height();
    EXPECT_TRUE(between(alpha(picker->searchBar()), 0, 1));
    EXPECT_GE(cardTop(), screen) << "the card waits below the screen";
    EXPECT_FALSE(picker->mapAddressPickerViewController()->isMapExpanded());

    // Second stage: the card rises and the my-position button fades in.
    testsupport::advance(0.3);
    // At 0.45 s the first stage is done and the card is part way up. isMapExpanded turns true only
    // once the card settles, which happens by 0.75 s.
    EXPECT_EQ(picker->mapTopContainerView()->y(), 0);
    EXPECT_EQ(picker->tableHeaderView()->height(), screen);
    EXPECT_TRUE(between(cardTop(), cardOpen, screen)) << cardTop();
    EXPECT_TRUE(between(alpha(picker->myPositionButton()), 0, 1));
    EXPECT_FALSE(picker->mapAddressPickerViewController()->isMapExpanded());

    testsupport::advance(0.3);
    EXPECT_EQ(cardTop(), cardOpen);
    EXPECT_EQ(alpha(picker->myPositionButton()), 1);
    EXPECT_TRUE(picker->mapAddressPickerViewController()->isMapExpanded());
    // Once the map is open, the main table no longer scrolls.
    EXPECT_FALSE(picker->tableView()->isScrollEnabled());

    // Closing runs the other way: card and button first, then the header.
    picker->closeButtonTapped();
    testsupport::advance(0.15);
    // At 0.15 s into closing, the card and the button are part way, while the header is still
    // fully open and the navigation bar still hidden.
    EXPECT_TRUE(between(cardTop(), cardOpen, screen)) << cardTop();
    EXPECT_TRUE(between(alpha(picker->myPositionButton()), 0, 1));
    EXPECT_EQ(picker->mapTopContainerView()->y(), 0);
    EXPECT_EQ(picker->tableHeaderView()->height(), screen);
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    testsupport::advance(0.3);
    // By 0.45 s into closing the navigation bar is back, the header is shrinking, and
    // isMapExpanded is still true until 0.75 s.
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(between(picker->mapTopContainerView()->y(), barTop, 0)) << picker->mapTopContainerView()->y();
    EXPECT_TRUE(between(picker->tableHeaderView()->height(), 194, screen))
        << picker->tableHeaderView()->height();
    EXPECT_TRUE(between(alpha(picker->searchBar()), 0, 1));
    EXPECT_TRUE(picker->mapAddressPickerViewController()->isMapExpanded());

    testsupport::advance(0.3);
    EXPECT_EQ(picker->mapTopContainerView()->y(), barTop);
    EXPECT_EQ(picker->tableHeaderView()->height(), 194);
    EXPECT_EQ(alpha(picker->searchBar()), 1);
    EXPECT_FALSE(picker->mapAddressPickerViewController()->isMapExpanded());
    EXPECT_TRUE(picker->tableView()->isScrollEnabled());
}

TEST_F(AddressPickerTest, SearchAnswersOfTheWrongShapeGiveNoResultsAndNoCrash) {
    // A body that is no JSON document (a bare number) is no answer: the search failed, and no
    // row speaks of it.
    struct Case {
        const char* what;
        QByteArray body;
        int results;
        bool answered = true;
    };
    // "an object" is answered, with 0 results, so it shows 1 message row. "a number" is not
    // answered and shows 0 rows. The mixed array keeps only its last element, whose string Id does
    // not drop it, giving 1 row. Nulls, 1e300 and a negative Id still give 1 result.
    const Case cases[] = {
        {"an object", R"({"StreetName": "Storgatan"})", 0},
        {"a number", "42", 0, false},
        {"elements that are not objects", R"([1, "x", null, [], {"StreetName": "Storgatan", "Id": "x"}])", 1},
        {"nulls and huge numbers",
         R"([{"StreetName": null, "StreetNumber": 1e300, "Id": -99999999999999, "HasStreetNumbers": "yes"}])",
         1},
    };
    open(2);
    // All cases run on the same picker, and each search replaces the results of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.script(QStringLiteral("POST"), QStringLiteral("addresses"),
                       sim::Reply::raw(c.body, "application/json"));
        picker->performSearchWithQuery(QStringLiteral("Storgatan"));
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
        EXPECT_EQ(picker->tableController()->searchResults().size(), c.results);
        // foundNothing is true only when the service answered with zero addresses.
        EXPECT_EQ(picker->tableController()->foundNothing(), c.answered && c.results == 0);
        EXPECT_EQ(resultRows(), c.answered ? std::max(c.results, 1) : c.results)
            << "a row says when nothing was found";
        EXPECT_FALSE(picker->tableController()->isExecutingSearch());
    }
}

TEST_F(AddressPickerTest, ServiceTextsShowLiterally) {
    open(2);
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"),
                   sim::Reply::json(QJsonArray{QJsonObject{
                       {"StreetName", "<b>Storgatan</b>"}, {"City", "<i>%@ %1</i>"}, {"Type", "road"}}}));
    search(QStringLiteral("Storgatan"));
    const kit::TableViewCell* cell = results().cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(cell, nullptr);
    // Markup and format placeholders from the service are shown exactly as sent.
    EXPECT_EQ(cell->textLabel()->text(), "<b>Storgatan</b>");
    EXPECT_EQ(cell->detailTextLabel()->text(), "<i>%@ %1</i>");
}

// The strip of map in the header shows the passenger where they are, whatever the open map was
// moved to, follows them, and keeps their dot after a search they cancel.
TEST_F(AddressPickerTest, TheMapStripShowsAndFollowsThePassengerAndKeepsTheirDotAfterACancelledSearch) {
    // The position is reported before opening, so the strip starts centred on the passenger.
    reportPosition(59.842, 17.615);
    open(2);
    const kit::MapView& map = *picker->mapAddressPickerViewController()->mapView();
    const auto showsPassengerAt = [&map](double latitude, double longitude) {
        const QGeoCoordinate centre = map.centerCoordinate();
        // 1e-5° is about a metre, so only the exact position counts, and the dot must be visible
        // too.
        return map.isUserLocationVisible() && std::abs(centre.latitude() - latitude) < 1e-5 &&
               std::abs(centre.longitude() - longitude) < 1e-5;
    };
    EXPECT_TRUE(showsPassengerAt(59.842, 17.615)) << map.centerCoordinate().toString().toStdString();

    // The passenger opens the map, taps elsewhere on it (the map goes there) and closes it.
    QWidget& window = glass::windowOf(*picker->view());
    ASSERT_TRUE(glass::click(*picker->selectStreetOnMapIndicatorButton()));
    testsupport::advance(1);
    ASSERT_TRUE(picker->isMapViewOpen());
    ASSERT_TRUE(waitUntilIdle());
    // The click lands 80 px right of and 80 px above where the map is drawn, and the open map
    // moves there.
    glass::clickAt(window, glass::whereDrawn(map) + QPoint(80, -80));
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    ASSERT_FALSE(showsPassengerAt(59.842, 17.615)) << "the open map went where it was tapped";
    ASSERT_TRUE(glass::click(*picker->closeButton()));
    testsupport::advance(1);
    ASSERT_FALSE(picker->isMapViewOpen());
    // Closing brings the strip back to the passenger, even though the open map was moved.
    EXPECT_TRUE(showsPassengerAt(59.842, 17.615)) << map.centerCoordinate().toString().toStdString();

    // A new position while the map is closed moves the strip with the passenger.
    reportPosition(59.85, 17.62);
    EXPECT_TRUE(showsPassengerAt(59.85, 17.62)) << "the strip follows the passenger";

    ASSERT_TRUE(glass::click(*picker->searchBar()->searchField()));
    testsupport::advance(1);
    glass::type(window, QStringLiteral("Sto"));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    // Cancel is found by its object name inside the search bar.
    const auto* cancel = picker->searchBar()->findChild<kit::Button*>(QStringLiteral("cancelButton"));
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(glass::click(*cancel));
    testsupport::advance(1);
    EXPECT_FALSE(picker->searchDisplayController()->isActive());
    EXPECT_TRUE(showsPassengerAt(59.85, 17.62)) << "the dot stays after the search";
}
