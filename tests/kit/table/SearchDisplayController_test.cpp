/*
 * Drives a search display controller over a picker screen with finger taps and key clicks, and
 * checks what it shows and reports. StreetSearch filters four street names for the results table
 * and logs the controller's begin, search and end calls. Selections logs selections made in the
 * results table. The test taps the field, types, picks a row and cancels, checking the bar's
 * place, the results table's visibility and geometry, and that the bar returns to its header.
 */
#include "TableFixtures.h"
#include "kit/scroll/Finger.h"
#include "kit/ui/TextPrinter.h"
#include "support/TestSupport.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/search/SearchDisplayDelegate.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QTest>
#include <gtest/gtest.h>

using tablefixtures::Selections;
using tablefixtures::Trips;

namespace {

/// Streets that start with the search text, as the results table's data source; it writes
/// down what the search display controller tells it.
class StreetSearch : public Trips, public kit::SearchDisplayDelegate {
public:
    // One untitled section whose rows each search fills.
    StreetSearch() : Trips(std::vector<Section>{Section{QString(), QStringList()}}) {}

    void searchDisplayControllerDidBeginSearch(kit::SearchDisplayController&) override { log << "began"; }
    void searchDisplayControllerDidEndSearch(kit::SearchDisplayController&) override { log << "ended"; }
    bool searchDisplayControllerShouldReloadTableForSearchString(kit::SearchDisplayController&,
                                                                 const QString& text) override {
        log << "search " + text;
        // Rows are rebuilt from streets on every search, in their listed order; "ka" ignores case
        // and leaves Karlavägen then Kammakargatan.
        sections[0].rows.clear();
        for (const QString& street : streets) {
            if (street.startsWith(text, Qt::CaseInsensitive)) {
                sections[0].rows << street;
            }
        }
        return true;
    }

    const QStringList streets{"Kungsgatan", "Karlavägen", "Drottninggatan", "Kammakargatan"};
    QStringList log;
};

class PickerScreen : public kit::ViewController {
protected:
    void loadView() override {
        auto* view = new QWidget;
        table = new kit::TableView(view);
        table->setGeometry(0, 0, 375, 667);
        searchBar = new kit::SearchBar;
        searchBar->resize(375, kit::SearchBar::kHeight);
        // The bar is the table's header, so the test can check it leaves this parent while
        // searching and comes back.
        table->setTableHeaderView(searchBar);
        setView(view);
    }

public:
    kit::TableView* table = nullptr;
    kit::SearchBar* searchBar = nullptr;
};

TEST(SearchDisplayController, LaysAResultsTableOverTheContentWhileSearching) {
    kit::Window window;
    auto screen = kit::makeShared<PickerScreen>();
    window.setRootViewController(screen);
    window.show();
    auto search = std::make_shared<StreetSearch>();
    auto selections = std::make_shared<Selections>();
    kit::SearchDisplayController controller(screen->searchBar, screen);
    controller.setDelegate(search);
    controller.setSearchResultsDataSource(search);
    controller.setSearchResultsDelegate(selections);
    kit::TableView* results = controller.searchResultsTableView();
    search->registerWith(*results);
    // The bar's parent before searching, compared after cancel.
    QWidget* header = screen->searchBar->parentWidget();

    finger::tap(window, finger::centreOf(*screen->searchBar->searchField()));
    ASSERT_TRUE(controller.isActive());
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    EXPECT_TRUE(screen->searchBar->showsCancelButton());
    // While searching, the bar sits at the window's top-left.
    EXPECT_EQ(screen->searchBar->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_FALSE(results->isVisible()) << "no text yet: only the dimmed content";
    testsupport::advance(1);

    QTest::keyClicks(screen->searchBar->searchField(), "ka");
    // "began" comes from the tap; each key click searches once, first with "k" then with "ka".
    EXPECT_EQ(search->log, QStringList({"began", "search k", "search ka"}));
    ASSERT_TRUE(results->isVisible());
    // The results table sits below the bar and fills the rest of the 667-high screen.
    EXPECT_EQ(results->geometry(), QRect(0, kit::SearchBar::kHeight, 375, 667 - kit::SearchBar::kHeight));
    EXPECT_EQ(results->numberOfRowsInSection(0), 2);
    // Row 1 of the "ka" results is Kammakargatan, the fourth street in the list.
    EXPECT_EQ(Trips::shown(*results, {1, 0}), "Kammakargatan");

    // The row's centre, mapped from the results content view to window coordinates where the tap
    // lands.
    const QPoint second = results->contentView()->mapTo(&window, results->rectForRow({1, 0}).center());
    finger::tap(window, second);
    EXPECT_EQ(selections->log, QStringList({"select 0.1"}));

    // Cancel must end the search, clear the text, give up first responder, hide the keyboard and
    // put the bar back.
    finger::tap(window, finger::centreOf(*screen->searchBar->findChild<QWidget*>("cancelButton")));
    EXPECT_FALSE(controller.isActive());
    EXPECT_EQ(search->log.last(), "ended");
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
    EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible());
    EXPECT_EQ(screen->searchBar->parentWidget(), header) << "the bar went back where it was";
    EXPECT_FALSE(results->isVisible());
}

} // namespace
