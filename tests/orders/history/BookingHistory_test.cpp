// The trips list: its sections and rows from the store after a refresh from the stand-in, the
// empty state, the refresh's failures and its restart when the application becomes active.
#include "HistoryFixture.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVRetryRequestHandler.h"
#include "orders/ORVOrderViewController.h"
#include "orders/ORVRefreshTableHeaderView.h"
#include "sim/Reply.h"
#include "support/LoopbackPort.h"
#include "ui/base/ORVBaseViewController.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/store/PersistentStoreCoordinator.h"
#include "kit/ui/Application.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/table/TableView.h"

#include <QLayout>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace historytest;
using Screen = ORVBookingHistoryViewController;

namespace {

/// Counts the trip cells a table's content receives: every cell made, none reused.
class CellsMade : public QObject {
public:
    explicit CellsMade(QWidget* content) { content->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded &&
            qobject_cast<ORVBookingHistoryCell*>(static_cast<QChildEvent*>(event)->child())) {
            ++count;
        }
        return false;
    }
};

class BookingHistory : public HistoryTest {
protected:
    bool emptyStateShown() const {
        return screen->noOrdersContainerView()->isVisible() && !screen->tableView()->isVisible();
    }
    QDateTime updatedDate() const {
        return kit::UserDefaults::standardUserDefaults().dateForKey(Screen::OrderHistoryUpdatedDateKey);
    }

    /// Every row of the list is as tall as a cell showing its trip needs (its layout, and a point
    /// for the separator).
    void expectRowsAsTallAsTheirContent() {
        kit::TableView& table = *screen->tableView();
        for (int section = 0; section < table.numberOfSections(); ++section) {
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
                const kit::IndexPath path = kit::IndexPath::forRow(row, section);
                const std::unique_ptr<kit::TableViewCell> cell(
                    table.dequeueReusableCell(ORVBookingHistoryCell::cellIdentifier()));
                auto* trip = qobject_cast<ORVBookingHistoryCell*>(cell.get());
                ASSERT_NE(trip, nullptr);
                trip->resize(table.width(), 88);
                trip->updateInformationWithOrder(*screen->orderAtIndexPath(path));
                trip->layout()->activate();
                EXPECT_EQ(table.rectForRow(path).height(), trip->layout()->minimumSize().height() + 1)
                    << "section " << section << ", row " << row;
            }
        }
    }
};

} // namespace

TEST_F(BookingHistory, ShowsActiveTripsSoonestFirstThenFinishedTripsNewestFirst) {
    signInEva();
    // Only the stand-in knows the trips: the list shows what its refresh stored.
    keep(orderJson(1, "completed", 8), false);
    keep(orderJson(2, "pending", 11), false);
    keep(orderJson(3, "completed", 9), false);
    keep(orderJson(4, "pending", 10), false);
    open();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{4, 2}, {3, 1}}));
    EXPECT_FALSE(screen->isCompletedSection(0));
    EXPECT_TRUE(screen->isCompletedSection(1));
    EXPECT_FALSE(emptyStateShown());
    EXPECT_TRUE(updatedDate().isValid());
    EXPECT_TRUE(screen->refreshHeaderView()->lastUpdatedLabel()->text().startsWith(text("updated") + ": "))
        << screen->refreshHeaderView()->lastUpdatedLabel()->text().toStdString();

    auto* first =
        qobject_cast<ORVBookingHistoryCell*>(screen->tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
    ASSERT_NE(first, nullptr);
    // Trip 4's pickup is 10:00 UTC: the city's clock reads 11.00.
    EXPECT_EQ(first->dateLabel()->text(), text("pickup") + " 2026-03-10, 11:00");
}

TEST_F(BookingHistory, ALongHistoryIsStoredWhileTheListKeepsTakingEvents) {
    signInEva();
    // A thousand trips: an answer long enough to be decoded off the interface thread and stored
    // a slice at a time.
    constexpr int kTrips = 1000;
    for (int id = 1; id <= kTrips; ++id) {
        keep(orderJson(id, "completed", id % 12), false);
    }
    const kit::ManagedObjectContext& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    ASSERT_FALSE(context.hasChanges());
    // Every turn of the event loop notes whether the store holds trips not saved yet: only a
    // refresh that lets the loop turn between its slices leaves any for it to see.
    int turnsMidStore = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] { turnsMidStore += context.hasChanges() ? 1 : 0; });
    turns.start();
    open(false);
    ASSERT_TRUE(testsupport::waitFor([&] {
        const auto sections = shownIds();
        return sections.size() == 1 && sections[0].size() == kTrips;
    }));
    turns.stop();
    EXPECT_GE(turnsMidStore, 2);
    EXPECT_FALSE(context.hasChanges());
}

TEST_F(BookingHistory, RowsAreMeasuredOnceAndOnlyTheRowsInViewGetCells) {
    signInEva();
    for (int id = 1; id <= 40; ++id) {
        keep(orderJson(id, "completed", id % 24));
    }
    screen = Screen::viewController();
    CellsMade made(screen->view() ? screen->tableView()->contentView() : nullptr);
    present(); // the list, then again after its refresh
    const std::vector<kit::TableViewCell*> inView = screen->tableView()->visibleCells();
    ASSERT_FALSE(inView.empty());
    EXPECT_LE(made.count, static_cast<int>(inView.size()) + 1)
        << "one prototype measures every row of the same kind";

    // Every row is as tall as the row's layout needs, and a point for the separator.
    const int needed = inView.front()->layout()->minimumSize().height() + 1;
    for (int row = 0; row < 40; ++row) {
        ASSERT_EQ(screen->tableView()->rectForRow(kit::IndexPath::forRow(row, 0)).height(), needed) << row;
    }

    made.count = 0;
    screen->doneLoadingTableViewData(true);
    EXPECT_EQ(made.count, 0) << "a reload makes no cell";
}

TEST_F(BookingHistory, EveryRowIsAsTallAsItsContent) {
    signInEva();
    // The first row has no status line and a destination that shows empty; later rows have a
    // destination, a status line, or no time (a finished trip's date line stays empty), or no
    // pickup address.
    QJsonObject blankDestination = orderJson(7, "pending", 13);
    blankDestination.insert("To", QJsonObject{{"Type", "street"}});
    keep(blankDestination);
    keep(orderJson(1, "pending", 14));
    keep(orderJson(2, "underway", 15));
    keep(orderJson(3, "noShow", 9));
    QJsonObject noTime = orderJson(4, "completed", 8);
    noTime.remove("PickupTime");
    keep(noTime);
    // Stored here alone and without a pickup address at all (not even the empty one an absent
    // "From" gives).
    const auto noPickup = ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
        orderJson(5, "completed", 7), kEvaEmail, true);
    noPickup->setFromAddress(nullptr);
    keep(orderJson(6, "completed", 6));
    open(true, "320x480");
    ASSERT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{7, 1, 2}, {3, 5, 6, 4}}));
    ASSERT_TRUE(screen->orderAtIndexPath(kit::IndexPath::forRow(0, 0))->toAddress());
    ASSERT_EQ(noPickup->fromAddress(), nullptr);
    expectRowsAsTallAsTheirContent();

    // A trip whose status changes is measured as it is now at the next reload.
    keep(orderJson(1, "underway", 14));
    screen->doneLoadingTableViewData(true);
    expectRowsAsTallAsTheirContent();
}

TEST_F(BookingHistory, OnlyFinishedTripsMakeOneFinishedSection) {
    signInEva();
    keep(orderJson(1, "completed", 8));
    open();
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{1}}));
    EXPECT_TRUE(screen->isCompletedSection(0));
}

TEST_F(BookingHistory, ARowOpensTheOrderScreenThatPopsBack) {
    const auto screenViews = [] { return testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName); };
    signInEva();
    keep(orderJson(1, "completed", 8));
    open();
    EXPECT_EQ(screenViews().last(), "Mina resor");
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    const auto order = std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->order()->orderId(), 1);
    EXPECT_EQ(order->orderViewClosingStyle(), ORVOrderViewController::ClosingStylePop);
}

TEST_F(BookingHistory, TheEmptyStateOffersSignInOnlyToAnAnonymousPassenger) {
    const struct {
        const char* name;
        bool anonymous;
    } cases[] = {{"anonymous", true}, {"signed in", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anonymous) {
            service.users().addAccount(anonymousAccount());
            registerAnonymous();
        } else {
            signInEva();
        }
        service.script("GET", "booking", sim::Reply::hold());
        open(false);
        EXPECT_TRUE(emptyStateShown());
        ASSERT_NE(screen->noOrdersProgressHud(), nullptr)
            << "the first refresh of an empty list shows progress";
        EXPECT_TRUE(screen->noOrdersProgressHud()->isVisible());
        EXPECT_EQ(screen->noOrdersAlreadyGotAnAccountButton()->isVisible(), c.anonymous);
        service.clearScripts();
        settle();
        shownAlerts();
        window.reset();
    }
}

TEST_F(BookingHistory, TheSignInButtonOpensSignIn) {
    service.users().addAccount(anonymousAccount());
    registerAnonymous();
    open();
    QTest::mouseClick(screen->noOrdersAlreadyGotAnAccountButton(), Qt::LeftButton);
    testsupport::advance(1);
    const auto navigationShown =
        std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
    ASSERT_NE(navigationShown, nullptr);
    const auto signIn =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(navigationShown->topViewController());
    ASSERT_NE(signIn, nullptr);
    EXPECT_FALSE(signIn->startAtRegister());
}

TEST_F(BookingHistory, BecomingActiveDuringARefreshStartsItAgain) {
    signInEva();
    service.script("GET", "booking", sim::Reply::hold());
    open(false);
    ASSERT_TRUE(testsupport::waitFor([&] { return listRequests() == 1; }));
    EXPECT_TRUE(screen->isReloading());
    kit::Application::sharedApplication().becomeActive();
    ASSERT_TRUE(testsupport::waitFor([&] { return listRequests() == 2; }));
    service.clearScripts();
    settle();
    shownAlerts();
    EXPECT_FALSE(screen->isReloading());

    // Once the refresh has ended, becoming active asks nothing.
    const int asked = listRequests();
    kit::Application::sharedApplication().resignActive();
    kit::Application::sharedApplication().becomeActive();
    settle();
    EXPECT_EQ(listRequests(), asked);
}

TEST_F(BookingHistory, AFailedRefreshKeepsTheListAndTheLastUpdate) {
    signInEva();
    keep(orderJson(1, "completed", 8));
    open();
    const QDateTime firstUpdate = updatedDate();
    ASSERT_TRUE(firstUpdate.isValid());
    kit::Clock::setNow(kit::Clock::now().addSecs(600));
    service.orders().add(orderJson(2, "completed", 9));

    service.script("GET", "booking", sim::Reply::empty(500));
    screen->reloadTableViewDataSource();
    settle();
    EXPECT_EQ(shownAlerts(), QStringList{text("error_other_message")});
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{1}}));
    EXPECT_EQ(updatedDate(), firstUpdate);
    EXPECT_FALSE(screen->isReloading());
    EXPECT_EQ(screen->refreshHeaderView()->state(), ORVRefreshTableHeaderView::Normal);

    // A network failure offers "retry", which refreshes again.
    OrvantaAPIClient::sharedClient().setBaseURL(
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    screen->reloadTableViewDataSource();
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::visibleAlert() != nullptr; }));
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_EQ(alert, screen->retryRequestHandler()->alertView());
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{1}}));
    EXPECT_EQ(updatedDate(), firstUpdate);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(listRequests(), 3);
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{2, 1}}));
    EXPECT_GT(updatedDate(), firstUpdate.addSecs(599));
}

TEST_F(BookingHistory, ARefreshWhoseSaveFailsFailsAndKeepsTheLastUpdate) {
    signInEva();
    keep(orderJson(1, "completed", 8));
    open();
    const QDateTime firstUpdate = updatedDate();
    ASSERT_TRUE(firstUpdate.isValid());
    kit::Clock::setNow(kit::Clock::now().addSecs(600));
    service.orders().add(orderJson(2, "completed", 9));
    // Another connection makes the store refuse new orders, so the refresh's save fails.
    const QString name = QStringLiteral("history.refuse");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(
            NSManagedObjectContext_OrvantaLibrary::sharedContext().persistentStoreCoordinator().storePath());
        ASSERT_TRUE(database.open());
        ASSERT_TRUE(QSqlQuery(database).exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON \"DbOrder\" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    QSqlDatabase::removeDatabase(name);

    screen->reloadTableViewDataSource();
    settle();
    EXPECT_EQ(shownAlerts(), QStringList{text("error_other_message")});
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{1}}));
    EXPECT_EQ(updatedDate(), firstUpdate);
    EXPECT_FALSE(screen->isReloading());
}

TEST_F(BookingHistory, BeforeTheAccountExistsTheListWaitsQuietlyForIt) {
    keep(orderJson(1, "completed", 8), false);
    // Its refresh at appearance, then a pull.
    open();
    screen->refreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
    settle();
    EXPECT_EQ(shownAlerts(), QStringList());
    EXPECT_EQ(screen->retryRequestHandler(), nullptr);
    EXPECT_EQ(listRequests(), 0);
    EXPECT_FALSE(screen->isReloading());
    EXPECT_EQ(screen->refreshHeaderView()->state(), ORVRefreshTableHeaderView::Normal);
    EXPECT_FALSE(screen->noOrdersProgressHud()->isVisible());
    EXPECT_TRUE(emptyStateShown());

    // Once the account is made, the list refreshes once and shows what the service knows.
    service.users().addAccount(anonymousAccount());
    registerAnonymous();
    settle();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(shownIds(), (std::vector<std::vector<qint64>>{{1}}));
    EXPECT_TRUE(updatedDate().isValid());
    EXPECT_EQ(shownAlerts(), QStringList());

    // Later changes of the account ask nothing more of a list that waits for nothing.
    registerAnonymous();
    settle();
    EXPECT_EQ(listRequests(), 1);
}

TEST_F(BookingHistory, ShownAgainAfterALanguageChangeItSpeaksTheNewLanguage) {
    signInEva();
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    open();
    ASSERT_EQ(screen->title(), text("menu_history"));
    const QString englishTitle = screen->noOrdersTitleLabel()->text();

    navigation->pushViewController(ORVBaseViewController::viewController(), false);
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("sv"));
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(screen->title(), text("menu_history"));
    EXPECT_EQ(screen->noOrdersTitleLabel()->text(), text("no_trips_title"));
    EXPECT_NE(screen->noOrdersTitleLabel()->text(), englishTitle);
    EXPECT_EQ(screen->refreshHeaderView()->statusLabel()->text(), text("pull_to_refresh"));
}
