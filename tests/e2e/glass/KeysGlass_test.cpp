// Where the keys go at the glass on both phones: after the street-number panel's message, while
// the trip's rating comment is typed and a navigation-bar button is pressed, and what the
// address search's list says after a search that failed or a text made too short to search.
// Screens are asked only where their controls are drawn and what they show.
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "addresses/ORVStreetNumberManualViewController.h"
#include "booking/ORVBookingViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVOrderViewController.h"
#include "sim/Reply.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextViewBoxed.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/search/SearchField.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::rowReading;
using testsupport::settle;

/// Roads on the phone named by the test's parameter.
class KeysAtTheGlass : public testsupport::GlassRoad, public testing::WithParamInterface<const char*> {
protected:
    /// The pickup's address search, its search field clicked.
    std::shared_ptr<ORVAddressPickerViewController> openThePickupSearch() {
        EXPECT_TRUE(glass::click(*screen->fromCell()));
        advance(1);
        const auto picker = top<ORVAddressPickerViewController>();
        if (!picker) {
            ADD_FAILURE() << "the pickup opens the address picker";
            return nullptr;
        }
        EXPECT_TRUE(glass::click(*picker->searchBar()->searchField()));
        advance(1);
        return picker;
    }

    /// What the search's result rows read where the passenger sees them.
    static QStringList resultsShown(ORVAddressPickerViewController& picker) {
        QStringList shown;
        const kit::TableView& results = *picker.searchDisplayController()->searchResultsTableView();
        for (kit::TableViewCell* cell : results.visibleCells()) {
            if (!glass::visiblePart(*cell).isEmpty()) {
                shown << cell->textLabel()->text();
            }
        }
        return shown;
    }

    testsupport::ProfileScope profile{GetParam()};
};

TEST_P(KeysAtTheGlass, TheStreetNumberPanelsMessageLeavesTheKeysWithItsField) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto picker = openThePickupSearch();
    ASSERT_NE(picker, nullptr);
    glass::type(*window, QStringLiteral("Storgatan"));
    ASSERT_NO_FATAL_FAILURE(settle());
    kit::TableViewCell* street =
        rowReading(*picker->searchDisplayController()->searchResultsTableView(), QStringLiteral("Storgatan"));
    ASSERT_NE(street, nullptr);
    ASSERT_TRUE(glass::click(*street));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto numbers = top<ORVStreetNumberListViewController>();
    ASSERT_NE(numbers, nullptr);
    const auto manual = numbers->manualNumberViewController();
    kit::TextField& field = *manual->streetNumberTextField();

    // OK with the field never touched, then with a number that starts with no digit.
    for (const QString& typed : {QString(), QStringLiteral("b")}) {
        SCOPED_TRACE(typed.toStdString());
        if (!typed.isEmpty()) {
            glass::type(*window, typed);
        }
        ASSERT_TRUE(glass::click(*manual->doneButton()));
        advance(1);
        const auto message = kit::AlertView::visibleAlert();
        ASSERT_NE(message, nullptr) << "the panel tells what a street number is";
        ASSERT_TRUE(glass::click(*message->buttonAtIndex(0)));
        advance(1);
        EXPECT_TRUE(inSight(field, navigation->navigationBar())) << "the field waits above the keyboard";
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::type(*window, QStringLiteral("12"));
        EXPECT_EQ(field.text(), "12") << "the keys typed after OK land in the field";
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::key(*window, Qt::Key_Backspace);
    }
    glass::type(*window, QStringLiteral("12"));
    ASSERT_TRUE(glass::click(*manual->doneButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(navigation->topViewController() == screen);
    EXPECT_EQ(screen->fromCell()->streetLabel()->text(), "Storgatan 12");
}

TEST_P(KeysAtTheGlass, TheNoAddressesRowSpeaksOnlyOfASearchThatFoundNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto picker = openThePickupSearch();
    ASSERT_NE(picker, nullptr);
    const QString nothingFound = QStringLiteral("No addresses found");
    const auto searchFor = [&](const QString& text) {
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::type(*window, text);
        settle();
        return resultsShown(*picker);
    };

    ASSERT_EQ(searchFor(QStringLiteral("Zzqx")), QStringList{nothingFound});
    // The next search never comes back, as without a connection: the message goes with it.
    service.script(QStringLiteral("POST"), QStringLiteral("addresses"), sim::Reply::hold());
    glass::type(*window, QStringLiteral("y"));
    advance(30);
    ASSERT_TRUE(testsupport::clientIdle());
    advance(1);
    const auto failure = kit::AlertView::visibleAlert();
    ASSERT_NE(failure, nullptr) << "the failed search is told";
    ASSERT_TRUE(glass::click(*failure->buttonAtIndex(0)));
    advance(1);
    service.clearScripts();
    EXPECT_EQ(resultsShown(*picker), QStringList()) << "after a failed search";

    ASSERT_EQ(searchFor(QStringLiteral("Zzqx")), QStringList{nothingFound});
    glass::key(*window, Qt::Key_Backspace);
    glass::key(*window, Qt::Key_Backspace);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(resultsShown(*picker), QStringList()) << "after the text was shortened to two";

    EXPECT_TRUE(searchFor(QStringLiteral("Storgatan")).contains(QStringLiteral("Storgatan")));
}

TEST_P(KeysAtTheGlass, TheRatingCommentKeepsTheKeysThroughAPressOnTheBar) {
    ASSERT_NO_FATAL_FAILURE(bookACar());
    const auto rating = openTheRatingOfTheEndedTrip();
    ASSERT_NE(rating, nullptr);
    kit::NavigationBar& bar = rating->navigationController()->navigationBar();
    ASSERT_NE(bar.leftButton(), nullptr);

    ORVTextViewBoxed& comment = *rating->comment();
    // Below the rows on the smallest phone: the wheel brings it up.
    for (int turn = 0; turn < 10 && glass::visiblePart(comment).height() < comment.height(); ++turn) {
        glass::wheel(*window, glass::whereDrawn(*rating->tableView()), -1);
        advance(1);
    }
    ASSERT_TRUE(glass::click(comment));
    advance(1);
    glass::type(*window, QStringLiteral("Calm"));
    // The bar's close button pressed, and the press slid off onto the title before letting go.
    glass::press(*window, glass::whereDrawn(*bar.leftButton()));
    glass::moveTo(*window, glass::whereDrawn(bar));
    glass::release(*window, glass::whereDrawn(bar));
    advance(1);
    ASSERT_EQ(top<ORVOrderViewController>(), orderScreen);
    ASSERT_EQ(orderScreen->presentedViewController(), rating->navigationController()) << "the rating stays";
    glass::type(*window, QStringLiteral(" and"));
    EXPECT_EQ(comment.text(), "Calm and") << "the keys go on to the comment";
    ASSERT_TRUE(glass::click(comment));
    glass::key(*window, Qt::Key_End, Qt::ControlModifier);
    glass::type(*window, QStringLiteral(" careful."));
    EXPECT_EQ(comment.text(), "Calm and careful.") << "and after a click on it";
}

INSTANTIATE_TEST_SUITE_P(Phones, KeysAtTheGlass, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);

} // namespace
