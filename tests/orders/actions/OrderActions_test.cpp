// The order screen's actions: cancelling after a confirmation, the need-help dialog and the call
// that follows it, the rate-the-app question and the rating screen.
#include "orders/screen/OrderScreenFixture.h"

#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "orders/ORVFeedbackViewController.h"
#include "sim/Reply.h"
#include "ui/modal/ORVTextAndActionButtonModalViewController.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

using namespace orderscreentest;
using Screen = ORVOrderViewController;

namespace {

class OrderActions : public OrderScreenTest {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        // The opener records each URL, notes whether any controller was presented over the screen
        // at that moment, and reports success. openedOverDialog is overwritten on every call, so
        // it only describes the last URL opened.
        kit::Application::sharedApplication().setURLOpener([this](const QUrl& url) {
            opened << url.toString();
            openedOverDialog = screen && screen->presentedViewController() != nullptr;
            return true;
        });
    }

    void TearDown() override {
        // The opener captures this, so it is cleared before the base teardown. Otherwise a later
        // open would write into the members of a destroyed fixture.
        kit::Application::sharedApplication().setURLOpener({});
        OrderScreenTest::TearDown();
    }

    /// The alert on screen; fails the test when there is none.
    static std::shared_ptr<kit::AlertView> alert() {
        // This uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that
        // returns a value. Callers follow up with their own ASSERT_NE, or pass the result to tap,
        // which asserts.
        const auto shown = kit::AlertView::visibleAlert();
        EXPECT_NE(shown, nullptr) << "an alert is shown";
        return shown;
    }

    static void tap(const std::shared_ptr<kit::AlertView>& alert, int index) {
        // An ASSERT in a void helper only returns from the helper. A missing alert or button fails
        // the test, but the caller keeps running.
        ASSERT_NE(alert, nullptr);
        ASSERT_NE(alert->buttonAtIndex(index), nullptr);
        QTest::mouseClick(alert->buttonAtIndex(index), Qt::LeftButton);
    }

    /// Confirms the cancellation through the screen's button and its alert.
    void confirmCancellation() {
        QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
        // Index 1 is yes and index 0 is no, as TheCancelAlertsNoDoesNothing checks.
        tap(alert(), 1);
    }

    /// The application's strings table with `link` as its store page.
    void useStoreLink(const QString& link) {
        // The bundle folder lives under the test data root. Any earlier Info.json is removed first
        // because QFile::copy does not overwrite an existing file. The strings table is then
        // rewritten with the app name and the given link under iTunesLink, and the main bundle is
        // pointed at the folder.
        const QDir bundle(QDir(testsupport::dataRoot()).filePath(QStringLiteral("app-bundle")));
        QDir().mkpath(bundle.path());
        QFile::remove(bundle.filePath("Info.json"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/app/Info.json"), bundle.filePath("Info.json")));
        QFile strings(bundle.filePath("Localizable.json"));
        ASSERT_TRUE(strings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        strings.write(QJsonDocument(QJsonObject{{"AppName", "Brisvane"}, {"iTunesLink", link}}).toJson());
        strings.close();
        kit::Bundle::setMainBundleRoot(bundle.path());
    }

    static QVariant storedRatingAnswer() {
        // Returns an invalid QVariant when no answer was ever stored, which the remind-me-later
        // case relies on.
        return kit::UserDefaults::standardUserDefaults().objectForKey(
            ORVBookingConfirmationViewController::ShowAppRatingKey);
    }

    /// The need-help dialog opened by the telephone button's action.
    std::shared_ptr<ORVTextAndActionButtonModalViewController> openNeedHelp() {
        // Calls the action directly rather than through the bar button, then settles so the dialog
        // is presented. Returns null when nothing, or a controller of another type, is presented.
        screen->showCustomerServiceDialog();
        settle();
        return std::dynamic_pointer_cast<ORVTextAndActionButtonModalViewController>(
            screen->presentedViewController());
    }

    // Counts the GET requests for booking/1001, which is how the screen's timed re-reads of the
    // order show up.
    int rereads() const { return sentCount("GET", QStringLiteral("booking/1001")); }

    QStringList opened;
    bool openedOverDialog = false;
};

// The order is taken by value, so the caller's object is unchanged and DeliveryCompanyInformation
// is replaced on the copy only.
QJsonObject withCompanies(QJsonObject order, const QJsonArray& companies) {
    order.insert("DeliveryCompanyInformation", companies);
    return order;
}

} // namespace

// ---- cancelling ----

TEST_F(OrderActions, TheCancelAlertsNoDoesNothing) {
    const auto order = store(orderJson(1001, "pending"));
    open(order);
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    const auto asked = alert();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->tag(), Screen::CancelOrderAlertTag);
    EXPECT_EQ(asked->title(), text("view_booking_cancel_confirmation_title"));
    EXPECT_EQ(asked->message(), text("view_booking_cancel_confirmation_message"));
    EXPECT_EQ(asked->buttonTitleAtIndex(0), text("no"));
    EXPECT_EQ(asked->buttonTitleAtIndex(1), text("yes"));
    // Choosing no must leave everything untouched: no DELETE is sent, the status stays pending,
    // the timer keeps its interval and the screen stays presented.
    tap(asked, 0);
    settle();
    EXPECT_EQ(sentCount("DELETE", "booking/1001"), 0);
    EXPECT_EQ(order->status(), "pending");
    EXPECT_EQ(screen->orderTimerInterval(), Screen::kOrderUpdateSeconds);
    EXPECT_EQ(root->presentedViewController(), screen->navigationController());
}

TEST_F(OrderActions, YesCancelsUnderAnOverlayAndClosesByTheStyle) {
    const struct {
        const char* name;
        int style;
    } cases[] = {{"pop", Screen::ClosingStylePop},
                 {"pop to the root", Screen::ClosingStylePopToRoot},
                 {"dismiss", Screen::ClosingStyleDismiss}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto order = store(orderJson(1001, "pending"));
        open(order, c.style);
        // Clearing the requests makes the DELETE count start from zero in each round.
        service.clearRequests();
        const auto stack = screen->navigationController();
        confirmCancellation();
        // These checks run before settle: the timer stop and the overlay must both happen as soon
        // as yes is tapped.
        EXPECT_EQ(screen->orderTimerInterval(), std::nullopt) << "the re-reads stop at once";
        const auto* overlay = kit::ProgressHUD::HUDForView(stack->view());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->labelText(), text("view_booking_cancel_in_progress"));
        settle();
        EXPECT_EQ(sentCount("DELETE", "booking/1001"), 1);
        EXPECT_EQ(kit::ProgressHUD::HUDForView(stack->view()), nullptr);
        EXPECT_EQ(order->status(), "deleted");
        EXPECT_TRUE(NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges())
            << "the deleted mark is left unsaved";
        // Every closing style must end with nothing presented over the root and a single
        // controller on the navigation stack.
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_TRUE(shownAlerts().isEmpty());
        // Dropping the window closes this round's screen. Saving the shared context commits the
        // deleted mark, so the next round starts with no pending changes.
        window.reset();
        NSManagedObjectContext_OrvantaLibrary::sharedContext().save();
    }
}

TEST_F(OrderActions, ARefusedCancellationKeepsTheOrderAndStopsRereadingUntilShownAgain) {
    const auto order = store(orderJson(1001, "pending"));
    open(order);
    // A 406 reply is the refused case, which has its own alert text and a single OK button.
    service.script("DELETE", "booking/1001",
                   sim::Reply::message(406, "The order can no longer be cancelled."));
    confirmCancellation();
    settle();
    const auto refused = alert();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), text("view_booking_cancel_not_accepted"));
    EXPECT_EQ(refused->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(refused->numberOfButtons(), 1);
    tap(refused, 0);
    EXPECT_EQ(order->status(), "pending");
    EXPECT_EQ(kit::ProgressHUD::HUDForView(screen->navigationController()->view()), nullptr);
    EXPECT_EQ(root->presentedViewController(), screen->navigationController()) << "the screen stays";

    const int before = rereads();
    // Three update intervals pass without a single GET, which shows the timer stays stopped after
    // a refusal.
    testsupport::advance(3 * Screen::kOrderUpdateSeconds);
    settle();
    EXPECT_EQ(rereads(), before) << "no re-reads while the screen stays";
    EXPECT_EQ(screen->orderTimerInterval(), std::nullopt);

    // Pushing and popping another screen makes the order screen appear again, and that appearance
    // restarts the timer.
    screen->navigationController()->pushViewController(kit::makeShared<RootScreen>(), false);
    screen->navigationController()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(screen->orderTimerInterval(), Screen::kOrderUpdateSeconds) << "shown again, it re-reads";
}

TEST_F(OrderActions, OtherCancellationFailuresGetTheSharedAlert) {
    const auto order = store(orderJson(1001, "pending"));
    open(order);
    // Any other failure, here a 500, produces exactly one alert. Its text differs from the refused
    // text but is not empty.
    service.script("DELETE", "booking/1001", sim::Reply::message(500, "down"));
    confirmCancellation();
    settle();
    const QStringList alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_NE(alerts.first(), text("view_booking_cancel_not_accepted"));
    EXPECT_FALSE(alerts.first().isEmpty());
    EXPECT_EQ(order->status(), "pending");
    EXPECT_EQ(root->presentedViewController(), screen->navigationController());
}

// ---- calling the handling company ----

TEST_F(OrderActions, TheNeedHelpDialogNamesTheOrderAndItsCancelNeverCalls) {
    open(store(withCar(orderJson(1001, "underway"))));
    ASSERT_EQ(screen->navigationItem().rightBarButtonItem(), screen->callCustomerServiceBarButtonItem());
    screen->navigationItem().rightBarButtonItem()->trigger();
    settle();
    const auto dialog = std::dynamic_pointer_cast<ORVTextAndActionButtonModalViewController>(
        screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), text("need_help"));
    EXPECT_EQ(dialog->confirmButtonText(), text("customer_service"));
    const kit::AttributedString& description = dialog->attributedDescriptionText();
    // The description ends in ": 1001". Position length-4 is the first digit of the id and must be
    // bold, while length-5 is the space before it and must not be.
    EXPECT_EQ(description.string(), text("call_customer_service_description") + ": 1001");
    const QFont bold = OrvantaLibrary::delegate()->standardBoldFontWithSize(13);
    EXPECT_EQ(description.attributesAt(description.length() - 4).font, bold) << "the order number is bold";
    EXPECT_NE(description.attributesAt(description.length() - 5).font, bold);

    // Cancelling closes the dialog without opening any URL.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    // Nor at a later appearance.
    screen->navigationController()->pushViewController(kit::makeShared<RootScreen>(), false);
    screen->navigationController()->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OrderActions, ConfirmingCallsTheOneCompanyOnceTheDialogHasClosed) {
    // The expected calls show how numbers are normalized: "+46 8-123 45 67" loses its spaces and
    // dash to become tel:+4681234567. A bracketed "(0)" after the country code is dropped. A local
    // number keeps its leading zero, so "018-10 01 00" becomes tel:018100100. A call is expected
    // only when there is exactly one company and its number has at least one digit.
    const QJsonObject taxi = company("Brisvane Taxi", "4711", "+46 8-123 45 67");
    const struct {
        const char* name;
        QJsonArray companies;
        QStringList calls;
    } cases[] = {
        {"one company", {taxi}, {"tel:+4681234567"}},
        {"a trunk zero in brackets",
         {company("Brisvane Taxi", "4711", "+46 (0)8-123 45 67")},
         {"tel:+4681234567"}},
        {"a local number", {company("Brisvane Taxi", "4711", "018-10 01 00")}, {"tel:018100100"}},
        {"no company", {}, {}},
        {"two companies", {taxi, company("Alfa Taxi", "12", "+4618200200")}, {}},
        {"no number", {company("Brisvane Taxi", "4711")}, {}},
        {"a number without a digit", {company("Brisvane Taxi", "4711", "call me")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        open(store(withCompanies(orderJson(1001, "pending"), c.companies)));
        const auto dialog = openNeedHelp();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Before settle the dialog is still closing, so nothing may be opened yet. After settle,
        // openedOverDialog being false shows the call was made once the dialog was gone.
        EXPECT_TRUE(opened.isEmpty()) << "nothing before the dialog has closed";
        settle();
        EXPECT_EQ(opened, c.calls);
        EXPECT_FALSE(openedOverDialog);
        // The call is made once.
        screen->navigationController()->pushViewController(kit::makeShared<RootScreen>(), false);
        screen->navigationController()->popViewControllerAnimated(false);
        settle();
        EXPECT_EQ(opened, c.calls);
        // Dropping the window ends this round, so the next round opens a fresh screen.
        window.reset();
    }
}

// ---- the rate-the-app question ----

TEST_F(OrderActions, TheRateAppQuestionIsAskedOnceAtTheFirstAppearance) {
    // Set before open, so the question comes at the screen's first appearance.
    askToRateApp = true;
    open(store(orderJson(1001, "pending")), Screen::ClosingStylePopToRoot);
    const auto asked = alert();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->tag(), Screen::RateAppAlertTag);
    EXPECT_TRUE(asked->title().isEmpty());
    EXPECT_EQ(asked->message(), text("rate_alert"));
    EXPECT_EQ(asked->buttonTitleAtIndex(0), text("yes"));
    EXPECT_EQ(asked->buttonTitleAtIndex(1), text("already_graded"));
    EXPECT_EQ(asked->buttonTitleAtIndex(2), text("remind_me_later"));
    // RateAppRemindMeLater is index 2, the third button. The screen then stops asking even after
    // it appears again.
    tap(asked, Screen::RateAppRemindMeLater);
    navigation->pushViewController(kit::makeShared<RootScreen>(), false);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(shownAlerts().isEmpty()) << "asked once per screen";
    EXPECT_FALSE(screen->shouldAskToRateApp());
}

TEST_F(OrderActions, TheRateAppAnswersOpenTheStorePageAndStopFurtherQuestions) {
    const struct {
        const char* name;
        QString link;
        int answer;
        QStringList opens;
        bool stored;
    } cases[] = {
        {"yes",
         "https://apps.brisvane.example/taxi",
         Screen::RateAppNow,
         {"https://apps.brisvane.example/taxi"},
         true},
        {"yes without a store page", "", Screen::RateAppNow, {}, true},
        {"yes with a plain http page", "http://apps.brisvane.example/taxi", Screen::RateAppNow, {}, true},
        {"yes with another kind of link", "javascript:alert(1)", Screen::RateAppNow, {}, true},
        {"already graded", "https://apps.brisvane.example/taxi", Screen::RateAppAlreadyGraded, {}, true},
        {"remind me later", "https://apps.brisvane.example/taxi", Screen::RateAppRemindMeLater, {}, false},
    };
    // Only an https store link is opened. An empty link, an http link and any other scheme open
    // nothing. Both yes and already graded store "NO", while remind me later stores nothing.
    askToRateApp = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The stored answer is removed in each round, so an answer from an earlier round cannot
        // suppress the question.
        kit::UserDefaults::standardUserDefaults().removeObjectForKey(
            ORVBookingConfirmationViewController::ShowAppRatingKey);
        useStoreLink(c.link);
        open(store(orderJson(1001, "pending")), Screen::ClosingStylePopToRoot);
        tap(alert(), c.answer);
        EXPECT_EQ(opened, c.opens);
        if (c.stored) {
            EXPECT_EQ(storedRatingAnswer().toString(), "NO");
            // A second UserDefaults object reads defaults.json afresh, which shows the answer
            // reached the file and not only memory.
            const kit::UserDefaults reread(QDir(testsupport::dataRoot()).filePath("defaults.json"));
            EXPECT_EQ(reread.stringForKey(ORVBookingConfirmationViewController::ShowAppRatingKey), "NO")
                << "written through";
        } else {
            EXPECT_FALSE(storedRatingAnswer().isValid());
        }
        window.reset();
    }
}

TEST_F(OrderActions, TheApplicationsStringsCarryItsNameAndNoStorePageYet) {
    // The packaged bundle under :/app has the app name but an empty iTunesLink. Under that bundle,
    // choosing yes opens nothing, as the empty-link case above shows.
    const kit::Bundle application(QStringLiteral(":/app"));
    EXPECT_EQ(application.localizedString("AppName"), "Brisvane");
    EXPECT_TRUE(application.localizedString("iTunesLink").isEmpty());
}

// ---- rating ----

TEST_F(OrderActions, TheRatingRowAndButtonPresentTheRatingScreen) {
    // The rating row and the feedback button, called with a null sender, must both lead to the
    // same result.
    const std::function<void(Screen&)> starts[] = {[](Screen& s) { s.didSelectRatingRow(); },
                                                   [](Screen& s) { s.feedbackTapped(nullptr); }};
    for (const auto& start : starts) {
        const auto order = store(orderJson(1001, "completed", -30));
        open(order);
        start(*screen);
        settle();
        // The rating screen is presented inside its own navigation controller, with the screen's
        // order at the top of that stack.
        const auto stack =
            std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
        ASSERT_NE(stack, nullptr);
        const auto rating = std::dynamic_pointer_cast<ORVFeedbackViewController>(stack->topViewController());
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->order(), order);
        window.reset();
    }
}
