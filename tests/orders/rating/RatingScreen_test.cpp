// The rating screen against the stand-in: its rows from the texts, the order in which rows ask
// to be rated, sending and the local record, the thanks and the one close, failed sends.
#include "RatingFixture.h"

#include "support/Glass.h"

#include "orders/ORVFeedbackManager.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/text/Keyboard.h"

#include <cmath>

using namespace ratingtest;

namespace {

// Each case sets the localized texts and opens the screen. A category text set to blank ends the
// rows at that category. The second case therefore keeps only the driver row. The third case shows
// no rows at all, even though a later category text is filled in. The empty texts object in the
// first case leaves the default texts, which give three rows.
TEST_F(RatingTest, RowsFollowTheCategoryTextsUpToTheFirstMissingOne) {
    struct Case {
        QJsonObject texts;
        QStringList titles;
    };
    const Case cases[] = {
        {{}, {"The driver", "The car", "The app"}},
        {{{"feedback_category2", ""}}, {"The driver"}},
        {{{"feedback_category1", ""}, {"feedback_category2", "Car"}}, {}},
    };
    for (const Case& c : cases) {
        useTexts(c.texts);
        openRating();
        QStringList titles;
        QStringList wireNames;
        // The rows are read back in table order. `salesApiKey` is the category name that goes into
        // the sent request.
        for (const ORVRatingCategoryCell* cell : rows()) {
            titles << cell->titleLabel()->text();
            wireNames << cell->salesApiKey();
        }
        EXPECT_EQ(titles, c.titles);
        // The category names are fixed by position. The expected list is the first n of driver,
        // vehicle and app, where n is the number of titles shown. For the second case that is just
        // driver.
        EXPECT_EQ(wireNames, QStringList({"driver", "vehicle", "app"}).mid(0, c.titles.size()));
        // `activeRows` gives one character per row, '1' for the row asking to be rated. On opening
        // only the first row asks, so three rows give "100", one row gives "1" and no rows give an
        // empty string.
        EXPECT_EQ(activeRows(),
                  c.titles.isEmpty() ? QString() : "1" + QString(c.titles.size() - 1, QLatin1Char('0')));
        // Nothing is rated yet, so sending stays disabled in every case.
        EXPECT_FALSE(rating->submitButton()->isEnabled());
        // Dropping the window and running pending events tears the screen down before the next
        // case opens a new one.
        window.reset();
        testsupport::processEvents();
    }
}

// Taps are applied in order, and the active string shows which row asks afterwards. Rating the
// asking row moves the request to the next unrated row after it, passing over rows already rated.
// Rating any other row leaves the request where it is. For example, vehicle 4 then driver 3: the
// driver was asking, and rating it passes over the rated vehicle, so the result is "001".
TEST_F(RatingTest, RowsAskToBeRatedInOrderAndPassOverRatedOnes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> taps; // row, number
        const char* active;
    };
    const Case cases[] = {
        {"fresh", {}, "100"},
        {"driver 5", {{0, 5}}, "010"},
        {"driver 5, then vehicle 3", {{0, 5}, {1, 3}}, "001"},
        {"vehicle while the driver is active", {{1, 4}}, "100"},
        {"all rated", {{0, 5}, {1, 3}, {2, 4}}, "000"},
        {"vehicle and app, then driver: both passed over", {{1, 4}, {2, 2}, {0, 3}}, "000"},
        {"app, then driver: the vehicle is next", {{2, 2}, {0, 3}}, "010"},
        {"vehicle, then driver: the vehicle is passed over", {{1, 4}, {0, 3}}, "001"},
    };
    for (const Case& c : cases) {
        openRating();
        for (const auto& [row, number] : c.taps) {
            rate(row, number);
        }
        EXPECT_EQ(activeRows(), c.active) << c.what;
        // Any single rating enables sending, even one given to a row that was not asking. With no
        // taps sending stays off.
        EXPECT_EQ(rating->submitButton()->isEnabled(), !c.taps.empty()) << c.what;
        // The row to rate next shows the scale texts; every row keeps the room for them.
        auto& table = *rating->tableView();
        // A row counts as asked only while it is active and its rating is still 0. Only that row
        // may show the scale texts.
        for (int row = 0; row < 3; ++row) {
            const ORVRatingCategoryCell* cell = rows().at(static_cast<std::size_t>(row));
            const bool asked = cell->isActive() && cell->rating() == 0;
            // Every row keeps the same height of 111, asked or not, so moving the request does not
            // change the table's layout.
            EXPECT_EQ(table.rectForRow(kit::IndexPath::forRow(row, 0)).height(), 111)
                << c.what << " row " << row;
            // The scale label is fully visible on the asked row and hidden on every other row.
            EXPECT_DOUBLE_EQ(cell->notGoodLabel()->alpha(), asked ? 1.0 : 0.0) << c.what << " row " << row;
            // The titles of rows not asked are dimmed to 0.7 rather than hidden.
            EXPECT_DOUBLE_EQ(cell->titleLabel()->alpha(), asked ? 1.0 : 0.7) << c.what << " row " << row;
        }
        window.reset();
        testsupport::processEvents();
    }
}

// Only the driver row is rated, with 4. The request carries just that category, with the rating as
// a six-decimal string. The stored record averages over all three rows, counting unrated ones as
// 0: (4 + 0 + 0) / 3 ≈ 1.333.
TEST_F(RatingTest, SendingOneOfThreeRowsSendsThatCategoryAndStoresTheMeanOfAll) {
    openRating();
    rate(0, 4);
    typeComment("Kind driver");
    send();

    // The body the service received for the feedback request must carry the order id, the rated
    // categories and the comment.
    const QJsonObject body = sentFeedback();
    EXPECT_EQ(body.value("OrderId"), QJsonValue("57"));
    EXPECT_EQ(body.value("Categories"),
              QJsonValue(QJsonArray{QJsonObject{{"Rating", "4.000000"}, {"Category", "driver"}}}));
    EXPECT_EQ(body.value("Comment"), QJsonValue("Kind driver"));
    // Exactly one local record must exist, and it belongs to this order.
    const auto records = storedFeedback();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->orderId(), kOrderId);
    EXPECT_NEAR(records[0]->rating().value_or(0), 4.0 / 3.0, 1e-6);
    EXPECT_EQ(records[0]->comment(), "Kind driver");
    // Once the record is stored, the manager's lookup for the order yields 1.
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(kOrderId), 1);
    EXPECT_TRUE(rating->feedbackSent());
    // Sending logs a single "close" action under the Rate category.
    EXPECT_EQ(eventActions("Rate"), QStringList{"close"});
    // The progress overlay shown during sending is gone once the answer has been handled.
    EXPECT_EQ(kit::ProgressHUD::HUDForView(wrapped->view()), nullptr);
}

// After sending, the thanks view is visible inside the wrapped screen's view. 0.55 s to spring in
// plus 2.9 s is still short of the close, so the screen is up and no Feedback event is logged yet.
// 0.2 s more passes the close mark and logs "Submit". A further second lets the dismissal finish.
TEST_F(RatingTest, TheThanksCloseTheScreenThreeSecondsAfterTheyHaveSprungIn) {
    openRating();
    rate(0, 5);
    send();
    EXPECT_TRUE(rating->successContainerView()->isVisible());
    EXPECT_EQ(rating->successContainerView()->parentWidget(), wrapped->view());
    EXPECT_EQ(rating->successLabel()->text(), text("feedback_thank_you_header"));
    testsupport::advance(0.55 + 2.9);
    EXPECT_TRUE(ratingIsPresented());
    EXPECT_TRUE(eventActions("Feedback").isEmpty());
    testsupport::advance(0.2);
    EXPECT_EQ(eventActions("Feedback"), QStringList{"Submit"});
    testsupport::advance(1);
    EXPECT_FALSE(ratingIsPresented());
}

// After 1 s the close timer is pending. The first tap on the thanks cancels that timer and closes
// the screen. The second tap and 5 s of waiting must add neither another close nor a second
// "Submit" event.
TEST_F(RatingTest, ATapOnTheThanksClosesOnceAndTheTimerDoesNothingMore) {
    openRating();
    rate(0, 5);
    send();
    testsupport::advance(1);
    const kit::Scheduler::Handle timer = rating->removeSuccessViewTimer();
    ASSERT_TRUE(kit::Scheduler::shared().isPending(timer));
    QTest::mouseClick(rating->successContainerView(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(kit::Scheduler::shared().isPending(timer));
    QTest::mouseClick(rating->successContainerView(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    testsupport::advance(5);
    EXPECT_FALSE(ratingIsPresented());
    EXPECT_EQ(eventActions("Feedback"), QStringList{"Submit"});
}

// Dismissing every presented screen through the notification must also cancel the pending close
// timer. Afterwards the screen objects are released and 5 s pass; no Feedback event may be logged,
// which shows the timer never ran against the released screen.
TEST_F(RatingTest, TheCloseTimerDiesWithTheScreen) {
    openRating();
    rate(0, 5);
    send();
    testsupport::advance(1);
    const kit::Scheduler::Handle timer = rating->removeSuccessViewTimer();
    ASSERT_TRUE(kit::Scheduler::shared().isPending(timer));
    // Everything presented is dismissed (a notification opens another screen).
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVBaseViewController::DismissAllViewControllersNotification);
    testsupport::advance(1);
    EXPECT_FALSE(ratingIsPresented());
    EXPECT_FALSE(kit::Scheduler::shared().isPending(timer));
    rating.reset();
    wrapped.reset();
    testsupport::processEvents();
    testsupport::advance(5);
    EXPECT_TRUE(eventActions("Feedback").isEmpty());
}

// Each case scripts one failing reply for the feedback POST. The failure must show exactly one
// alert, store nothing, and keep the ratings, the comment and the screen as they were. The second
// send is not scripted and succeeds. It sends both rated categories and stores the mean of all
// three rows: (4 + 2 + 0) / 3 = 2.
TEST_F(RatingTest, AFailedSendKeepsEverythingAndStoresNothing) {
    struct Case {
        const char* what;
        sim::Reply reply;
    };
    const Case cases[] = {
        {"an HTML page with 500",
         sim::Reply::raw("<html><body>Server Error</body></html>", "text/html", 500)},
        {"an empty 500", sim::Reply::empty(500)},
        {"a refusal", sim::Reply::message(400, "No such order.")},
    };
    for (const Case& c : cases) {
        openRating();
        rate(0, 4);
        rate(1, 2);
        typeComment("Slow");
        // The scripted reply answers the next feedback POST, and the retry below gets the normal
        // successful answer.
        service.script("POST", "feedback", c.reply);
        send();
        EXPECT_EQ(shownAlerts().size(), 1) << c.what;
        EXPECT_TRUE(storedFeedback().empty()) << c.what;
        EXPECT_FALSE(rating->feedbackSent()) << c.what;
        EXPECT_FALSE(rating->successContainerView()->isVisible()) << c.what;
        EXPECT_EQ(kit::ProgressHUD::HUDForView(wrapped->view()), nullptr) << c.what;
        EXPECT_EQ(rows()[0]->rating(), 4) << c.what;
        EXPECT_EQ(rows()[1]->rating(), 2) << c.what;
        EXPECT_EQ(rating->comment()->text(), "Slow") << c.what;
        EXPECT_TRUE(ratingIsPresented()) << c.what;
        // The passenger sends again.
        send();
        EXPECT_EQ(sentFeedback().value("Categories").toArray().size(), 2) << c.what;
        EXPECT_EQ(storedFeedback().size(), 1u) << c.what;
        EXPECT_NEAR(storedFeedback()[0]->rating().value_or(0), 2.0, 1e-6) << c.what;
        // 5 s covers the thanks and the automatic close, so the screen is gone.
        testsupport::advance(5);
        EXPECT_FALSE(ratingIsPresented()) << c.what;
        window.reset();
        // The stored record is deleted and the context saved, so the next case starts with no
        // feedback for the order.
        NSManagedObjectContext_OrvantaLibrary::sharedContext().deleteObject(storedFeedback()[0]);
        NSManagedObjectContext_OrvantaLibrary::sharedContext().save(nullptr);
        testsupport::processEvents();
    }
}

// A 200 with no body counts as accepted: no alert, the sent flag is set and one record is stored.
TEST_F(RatingTest, AnEmptyAcceptanceCountsAsSent) {
    openRating();
    rate(0, 5);
    service.script("POST", "feedback", sim::Reply::empty(200));
    send();
    EXPECT_TRUE(shownAlerts().isEmpty());
    EXPECT_TRUE(rating->feedbackSent());
    EXPECT_EQ(storedFeedback().size(), 1u);
}

// The held reply keeps the first POST open. A second submit while it is in flight must start no
// new operation, so the client holds one operation and the service saw one POST. Clearing the
// scripts releases the hold so the request can end before teardown.
TEST_F(RatingTest, ASecondTouchWhileSendingSendsNothingMore) {
    openRating();
    rate(0, 5);
    service.script("POST", "feedback", sim::Reply::hold());
    rating->submit(nullptr);
    ASSERT_TRUE(testsupport::waitFor([this] { return sentCount("POST", "feedback") == 1; }));
    rating->submit(nullptr);
    testsupport::processEvents();
    EXPECT_EQ(OrvantaAPIClient::sharedClient().operations().size(), 1);
    EXPECT_EQ(sentCount("POST", "feedback"), 1);
    service.clearScripts();
    ASSERT_TRUE(waitUntilIdle());
    shownAlerts();
}

// On the 320x480 profile, focusing the comment brings up the keyboard within 1 s. The comment's
// rectangle, mapped into the window, must end above the keyboard's top and start at or below 64.
TEST_F(RatingTest, TheCommentStaysAboveTheKeyboardOnASmallPhone) {
    openRating("320x480");
    ASSERT_TRUE(rating->comment()->becomeFirstResponder());
    testsupport::advance(1);
    const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(keyboard.isVisible());
    const QRect comment(rating->comment()->mapTo(window.get(), QPoint()), rating->comment()->size());
    EXPECT_LE(comment.bottom(), keyboard.frame().top()) << "the comment is not covered";
    EXPECT_GE(comment.top(), 64) << "nor pushed under the bar";
}

// Closing after a rating was given sends nothing and stores nothing.
TEST_F(RatingTest, TheCloseButtonLeavesWithoutSending) {
    openRating();
    rate(0, 3);
    rating->closeButtonTouched(nullptr);
    testsupport::advance(1);
    EXPECT_FALSE(ratingIsPresented());
    EXPECT_EQ(sentCount("POST", "feedback"), 0);
    EXPECT_TRUE(storedFeedback().empty());
}

// The travel text holds a %@ placeholder and a literal "(100%)". The header fills the placeholder
// with "TODAY" in upper case and keeps "(100%)" as text, so the percent sign is not read as a
// format directive. The street and section header labels are checked too.
TEST_F(RatingTest, TheHeaderFillsTheTravelTextWithoutReadingItAsAFormat) {
    useTexts({{"feedback_did_travel", "Trip of %@ (100%)"}});
    openRating();
    const QString date = rating->dateLabel()->text();
    EXPECT_TRUE(date.startsWith("TRIP OF TODAY")) << date.toStdString();
    EXPECT_TRUE(date.endsWith(" (100%)")) << date.toStdString();
    EXPECT_FALSE(date.contains("%@"));
    EXPECT_EQ(rating->streetLabel()->text(), "Kungsgatan 5");
    EXPECT_EQ(rating->sectionOneHeaderLabel()->text(), text("feedback_section_header"));
}

} // namespace

namespace {

/// The rating screen on a phone of the parameter's size.
class RatingKeyboardTest : public RatingTest, public testing::WithParamInterface<const char*> {
protected:
    // Maps the widget's rectangle into its top-level window's coordinates. The test compares the
    // result with the window's height and uses it to aim clicks beside the comment.
    static QRect inWindow(const QWidget& widget) {
        return QRect(widget.mapTo(widget.window(), QPoint()), widget.size());
    }
};

} // namespace

// With the keyboard up for the comment, a tap beside the comment closes it, and the send button is
// where a click reaches it.
TEST_P(RatingKeyboardTest, ATapBesideTheCommentClosesTheKeyboardAndSendIsReachableAboveIt) {
    // The parameter is a device profile, either "375x667" or "320x480".
    openRating(GetParam());
    rate(0, 4);
    // The passenger drags the list up until the comment is in sight (on a small phone it starts
    // below the window).
    for (int drags = 0; drags < 3 && inWindow(*rating->comment()).bottom() >= window->height(); ++drags) {
        // Each drag goes from 60 px above the window's bottom to 60 px above its middle. At most
        // three drags are made, and the loop stops once the comment's bottom lies inside the
        // window.
        glass::drag(*window, QPoint(window->width() / 2, window->height() - 60),
                    QPoint(window->width() / 2, window->height() / 2 - 60));
        testsupport::advance(2);
    }
    const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(glass::click(*rating->comment()));
    testsupport::advance(1);
    ASSERT_TRUE(keyboard.isVisible());
    glass::type(*window, QStringLiteral("Kind"));
    const QRect comment = inWindow(*rating->comment());
    // The click lands 8 px left of the comment at its vertical centre. That is outside the field
    // but inside the window, and it must resign the comment and close the keyboard.
    glass::clickAt(*window, QPoint(comment.left() - 8, comment.center().y()));
    testsupport::advance(1);
    EXPECT_FALSE(keyboard.isVisible()) << "a tap beside the comment closes the keyboard";
    EXPECT_FALSE(rating->comment()->isFirstResponder());

    // Focusing again and typing " driver" appends to the kept text, so the sent comment reads
    // "Kind driver". Clicking the send button by position shows the keyboard does not cover it.
    ASSERT_TRUE(glass::click(*rating->comment()));
    testsupport::advance(1);
    ASSERT_TRUE(keyboard.isVisible());
    glass::type(*window, QStringLiteral(" driver"));
    ASSERT_TRUE(glass::click(*rating->submitButton()));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    EXPECT_EQ(sentFeedback().value("Comment").toString(), "Kind driver");
}

// Test names must be identifiers, so the 'x' at index 3 becomes '_': "375x667" is named "375_667"
// and "320x480" is named "320_480".
INSTANTIATE_TEST_SUITE_P(Phones, RatingKeyboardTest, testing::Values("375x667", "320x480"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "_"); });
