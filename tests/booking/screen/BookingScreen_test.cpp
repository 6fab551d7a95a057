/*
 * Tests the booking screen by driving it as a user and the network would, then checking what it
 * shows and sends. Each test sets the client configuration, opens the screen under a navigation
 * controller, and acts on it through delegate calls, table taps, notifications and scripted
 * service replies. It then checks rows, labels, the price display, alerts, analytics and the
 * requests sent. Timings are checked by stepping time with testsupport::advance and settle instead
 * of waiting, including a half-second row removal, a 60-second price lifetime and a 31-second
 * timeout. Replies scripted for one method and path are used in order, hold leaves a request
 * unanswered, and Repeat::Always answers every request, so looping tests clear scripts and reset
 * the window between cases.
 */
#include "BookingScreenTesting.h"

#include "addresses/ORVAddressPickerViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/table/IndexPath.h"

#include <QJsonArray>
#include <cmath>

using namespace bookingscreentest;
using Screen = ORVBookingViewController;

namespace {

// Fixture adding a row tap by key and a shortcut to the navigation stack's top controller.
class BookingScreen : public BookingScreenTest {
protected:
    /// Taps the row with `key`, as the table reports it.
    void tapRow(const QString& key) {
        // Looks the row up by key in the current sections, so a row that is not shown fails here
        // instead of tapping whatever row now sits at that index.
        const auto path = screen->tableView()->sections().indexPathOfFirstRowWithKey(key);
        // A failed ASSERT_TRUE returns from this helper only, not from the calling test; the key
        // is printed so the failure names the missing row.
        ASSERT_TRUE(path.has_value()) << key.toStdString();
        // Calls the selection delegate directly, the same entry point a real tap reaches.
        screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), *path);
    }

    // Used to tell whether a tap pushed a picker or the confirmation, or whether the booking
    // screen is back on top.
    std::shared_ptr<kit::ViewController> top() const { return navigation->topViewController(); }
};

} // namespace

// ---- rows ----

TEST_F(BookingScreen, TheOptionRowsFollowTheConfiguration) {
    // Two passenger options; the screen is expected to preselect the first one whenever the
    // passenger row is shown.
    const QJsonArray options{QJsonObject{{"Name", "1-4"}, {"Value", 4}},
                             QJsonObject{{"Name", "5-8"}, {"Value", 8}}};
    // Each case pairs a configuration with the option rows expected, in order; the address rows
    // never depend on it.
    const struct {
        const char* name;
        QJsonObject config;
        QStringList rows;
    } cases[] = {
        {"both",
         {{"TimeSelectionEnabled", true}, {"PassengersOptions", options}},
         {"travelTimeRow", "passengerOptionRow"}},
        {"time only", {{"TimeSelectionEnabled", true}}, {"travelTimeRow"}},
        {"passengers only",
         {{"TimeSelectionEnabled", false}, {"PassengersOptions", options}},
         {"passengerOptionRow"}},
        {"neither", {{"TimeSelectionEnabled", false}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is set before open so the screen builds its sections from it.
        config(c.config);
        open();
        EXPECT_EQ(optionRows(), c.rows);
        // The address section is checked on every case to show that only the option rows follow
        // the configuration.
        const QStringList addressRows{"fromRow", "toRow", "viaRow"};
        QStringList shown;
        for (const auto& row :
             screen->tableView()->sections().sectionWithKey(Screen::AddressSection)->rows()) {
            shown << row->key();
        }
        EXPECT_EQ(shown, addressRows);
        // The trip has a passenger option exactly when the passenger row is shown; with no row,
        // nothing is preselected.
        const bool passengers = c.rows.contains("passengerOptionRow");
        EXPECT_EQ(trip().passengerOption() != nullptr, passengers) << "the first option is chosen";
    }
}

// The time row, switched off and on again after the closest car row exists, is appended after it
// instead of going back to its old place.
TEST_F(BookingScreen, ATimeRowSwitchedOnAgainComesAfterTheClosestCarRow) {
    open();
    pickTrip();
    ASSERT_EQ(optionRows(), (QStringList{"travelTimeRow", "closestCarRow"}));
    // A broadcast configuration change rebuilds the rows on the open screen, with no reopening.
    ORVClientConfigManager::sharedManager().updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(
        {{"TimeSelectionEnabled", false}});
    EXPECT_EQ(optionRows(), QStringList{"closestCarRow"});
    ORVClientConfigManager::sharedManager().updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(
        {{"TimeSelectionEnabled", true}});
    EXPECT_EQ(optionRows(), (QStringList{"closestCarRow", "travelTimeRow"}));
}

TEST_F(BookingScreen, RowsAre44PointsOnTheSmallestPhoneAnd54Elsewhere) {
    // Profiles are width x height in points; only the 320x480 screen gets 44-point rows, every
    // taller one 54.
    const struct {
        const char* profile;
        double height;
    } cases[] = {{"320x480", 44}, {"320x568", 54}, {"375x667", 54}, {"414x736", 54}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        open(c.profile);
        auto& table = *screen->tableView();
        // Rows 0 and 1 of section 0 are both checked, so the height does not depend on the row.
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, kit::IndexPath::forRow(0, 0)), c.height);
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, kit::IndexPath::forRow(0, 1)), c.height);
    }
}

TEST_F(BookingScreen, TheTableLeavesANextButtonsHeightBelowItsLastRow) {
    const QJsonArray options{QJsonObject{{"Name", "1-4"}, {"Value", 4}}};
    // Both option rows plus a picked trip give the longest table this screen shows.
    config({{"TimeSelectionEnabled", true}, {"PassengersOptions", options}});
    // The smallest phone with the banner up: the rows fill the table.
    signInEva();
    // An active order for Eva makes the screen show its current order view, which takes height
    // from the table.
    ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(activeOrder(7, 30), usertest::kEvaEmail,
                                                                  true);
    open("320x480");
    pickTrip();
    ASSERT_TRUE(screen->isShowingNextButton());
    ASSERT_TRUE(screen->isShowingCurrentOrderView());
    auto& table = *screen->tableView();
    // Precondition: rows plus the button are taller than the table, so the gap below the last row
    // can only come from a bottom inset and not from unused space.
    ASSERT_GT(table.contentSize().height() + screen->nextButton()->height(), table.height());
    // Scrolls to the end; processEvents lets the new offset lay out before rects are read.
    table.setContentOffset(table.maximumContentOffset());
    testsupport::processEvents();
    const auto& sections = table.sections();
    // The last section and row come from the counts; for example, two rows in the last section
    // give lastRow 1.
    const int lastSection = static_cast<int>(sections.count()) - 1;
    const int lastRow = static_cast<int>(sections.sectionAtIndex(lastSection)->rows().count()) - 1;
    ASSERT_EQ(sections.sectionAtIndex(lastSection)->rows().rowAtIndex(lastRow)->key(), "closestCarRow");
    const QRect row = table.rectForRow(kit::IndexPath::forRow(lastRow, lastSection));
    // Both bottoms are mapped into window coordinates, so the content view's scroll offset and the
    // table's own position are compared in one space.
    const int rowBottom = table.contentView()->mapTo(window.get(), QPoint(0, row.y() + row.height())).y();
    const int tableBottom = table.mapTo(window.get(), QPoint(0, table.height())).y();
    const QWidget& next = *screen->nextButton();
    // Scrolled to the end, the free space under the last row equals the Next button's height, so
    // the button never covers it.
    EXPECT_EQ(tableBottom - rowBottom, next.height())
        << "scrolled to its end, a Next button's height stays free";
}

TEST_F(BookingScreen, EveryTextFollowsALanguageChange) {
    const QJsonArray options{QJsonObject{{"Name", "1-4"}, {"Value", 4}}};
    // Case one posts the language change while the screen is visible; case two changes the
    // language while another controller covers it.
    const struct {
        const char* name;
        bool toldWhileShown; // else the screen finds the new language when it is shown again
    } cases[] = {{"told while shown", true}, {"shown again", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts in Swedish, so each English text can be compared to the Swedish one
        // read first.
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("sv"));
        config({{"TimeSelectionEnabled", true}, {"PassengersOptions", options}});
        open();
        pickTrip();
        ASSERT_TRUE(screen->closestCarCell());
        // Reads the title, Next, the price caption and six cell titles, in that order; the first
        // seven have fixed English texts checked below.
        const auto shown = [this] {
            return QStringList{screen->title(),
                               screen->nextButton()->titleForState(kit::Control::Normal),
                               screen->priceCaption()->text(),
                               screen->fromCell()->titleLabel()->text(),
                               screen->toCell()->titleLabel()->text(),
                               screen->viaCell()->titleLabel()->text(),
                               screen->passengerOptionCell()->titleLabel()->text(),
                               screen->travelTimeCell()->titleLabel()->text(),
                               screen->closestCarCell()->titleLabel()->text()};
        };
        const QStringList swedish = shown();
        if (c.toldWhileShown) {
            ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
            kit::NotificationCenter::defaultCenter().postNotification(
                ORVLocalization::LanguageChangeNotification);
        } else {
            // Pushing covers the booking screen, so it learns of the new language only when the
            // pop shows it again.
            navigation->pushViewController(kit::makeShared<kit::ViewController>(), false);
            ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
            navigation->popViewControllerAnimated(false);
        }
        settle();
        const QStringList english = shown();
        // The Next title is shown upper-cased and the price caption ends with a colon.
        EXPECT_EQ(english.mid(0, 7), (QStringList{text("menu_booking"), text("booking_next").toUpper(),
                                                  text("estimated_price") + ":", text("from"), text("to"),
                                                  text("via"), text("passengers")}));
        for (qsizetype index = 0; index < english.size(); ++index) {
            // Every text must change with the language, except one whose Swedish already equals
            // the English "via" text.
            if (swedish[index] != text("via")) { // "Via" in both languages
                EXPECT_NE(english[index], swedish[index]) << english[index].toStdString();
            }
        }
        // Destroys the screen so the next case opens a fresh one in Swedish.
        window.reset();
    }
}

// ---- closest car and price against the stand-in ----

TEST_F(BookingScreen, APickedTripShowsTheClosestCarAndThePriceAndSlidesNextIn) {
    open();
    // With no trip there is no price, so Next starts disabled and out of view.
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    EXPECT_FALSE(screen->isShowingNextButton());
    pickTrip();
    EXPECT_GE(sentCount("POST", "vehicles"), 1);
    // The expected pickup estimate is taken from the service's own city data for the pickup's geo
    // JSON, the same data its reply is built from.
    const auto vehicle = service.city().closestVehicle(storgatan()->toJSONDictionaryWithGeoInfo());
    ASSERT_TRUE(vehicle.has_value());
    const double seconds = vehicle->value("EstimatedPickupInSeconds").toDouble();
    ASSERT_TRUE(screen->closestCarCell());
    // The "%@" in the message is replaced by the formatted estimate, the same way the cell is
    // expected to build its title.
    EXPECT_EQ(screen->closestCarCell()->titleLabel()->text(),
              text("closest_car_message")
                  .replace("%@", ORVBookingClosestCarCell::getTimeStringFromSeconds(seconds)));
    EXPECT_EQ(optionRows(), (QStringList{"travelTimeRow", "closestCarRow"}));

    // The spinner shows the price truncated to whole units; for example, 245.7 gives value 245 and
    // digits "245" once the "_" padding is removed.
    const double price = screen->orderInformation()->totalPrice();
    ASSERT_GT(price, 0);
    EXPECT_EQ(screen->priceSpinner()->value(), static_cast<int>(price));
    EXPECT_EQ(spinnerDigits().remove('_'), QString::number(static_cast<int>(price)));
    EXPECT_EQ(screen->currencyLabel()->text(), "SEK");
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    EXPECT_TRUE(screen->isShowingNextButton());
    // Checks that Next has slid fully into view, not just that it is flagged as shown.
    EXPECT_LE(screen->nextButton()->geometry().bottom(), screen->view()->height()) << "Next is on screen";
    EXPECT_FALSE(screen->priceActivityView()->isAnimating());
}

TEST_F(BookingScreen, PricesShowAsDigitsForCrownsAndAsDecimalsOtherwise) {
    open();
    // Cases for the price display. SEK and NOK use the spinner, anything else the decimal view.
    // Spinner width is 33 per digit slot, with at least three slots: 99 for three, 132 for four,
    // 165 for five. Short prices pad with "_", so 45 shows "_45". Zero, negative and NaN prices
    // leave the digits blank. The decimal label has two decimals and is empty for NaN. The
    // currency shows "kr" for SEK and NOK and "€" for EUR.
    const struct {
        const char* name;
        double price;
        const char* currency;
        int spinnerWidth;
        const char* digits;
        const char* decimal;
        const char* decimalCurrency;
        bool digitsShown;
    } cases[] = {
        {"crowns", 1234.5, "SEK", 132, "1234", "1234.50", "kr", true},
        {"euro", 45.5, "EUR", 99, "_45", "45.50", "€", false},
        {"zero", 0, "SEK", 99, "___", "0.00", "kr", true},
        {"too many digits", 12345, "NOK", 165, "12345", "12345.00", "kr", true},
        {"negative", -5, "SEK", 99, "___", "-5.00", "kr", true},
        {"not a number", std::nan(""), "SEK", 99, "___", "", "kr", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order's currency and the delivered price are both set, so the display follows this
        // case's currency.
        screen->orderInformation()->setCurrency(QString::fromLatin1(c.currency));
        screen->travelPriceDidUpdateWithPrice(c.price, QString::fromLatin1(c.currency));
        // Two seconds let the spin animation finish before digits and alphas are read.
        testsupport::advance(2);
        EXPECT_EQ(screen->priceSpinner()->width(), c.spinnerWidth);
        EXPECT_EQ(spinnerDigits(), QString::fromLatin1(c.digits));
        EXPECT_EQ(screen->decimalPriceViewPriceLabel()->text(), QString::fromUtf8(c.decimal));
        EXPECT_EQ(screen->decimalPriceViewCurrencyLabel()->text(), QString::fromUtf8(c.decimalCurrency));
        // The two price views are never both shown: each case expects one at alpha 1 and the other
        // at 0.
        EXPECT_EQ(kit::WidgetAlpha::alpha(screen->spinningNumberContainerView()), c.digitsShown ? 1 : 0);
        EXPECT_EQ(kit::WidgetAlpha::alpha(screen->decimalPriceViewContainerView()), c.digitsShown ? 0 : 1);
    }
}

TEST_F(BookingScreen, AnotherPriceMidSpinLeavesNoOldDigit) {
    open();
    screen->orderInformation()->setCurrency("SEK");
    // A second price arrives 0.13 s into the spin of 987; once done, only 12 padded to three slots
    // remains, with no 9 left behind.
    screen->travelPriceDidUpdateWithPrice(987, "SEK");
    testsupport::advance(0.13);
    screen->travelPriceDidUpdateWithPrice(12, "SEK");
    testsupport::advance(2);
    EXPECT_EQ(spinnerDigits(), "_12");
}

TEST_F(BookingScreen, ThePriceIsAskedAgainOnlyWhenOldOrForAnotherPassenger) {
    open();
    pickTrip();
    // Covers the screen for waitSeconds, shows it again, and returns the total number of price
    // requests sent so far.
    const auto pushAndPop = [this](double waitSeconds) {
        navigation->pushViewController(kit::makeShared<kit::ViewController>(), false);
        testsupport::advance(waitSeconds);
        navigation->popViewControllerAnimated(false);
        settle();
        return sentCount("POST", "tripcalculation");
    };
    // The first price was asked before the anonymous passenger existed.
    int priced = pushAndPop(1);
    // After the first reappearance, the price belongs to the current, anonymous user.
    EXPECT_EQ(screen->orderInformation()->username(), manager().currentUser()->username());
    // Within 55 s and for the same passenger the price is kept; after 61 s one new request is
    // sent.
    EXPECT_EQ(pushAndPop(55), priced) << "within 60 s as the same passenger";
    EXPECT_EQ(pushAndPop(61), priced + 1) << "after 61 s";
    // The count is read again as the baseline for the sign-in check.
    priced = sentCount("POST", "tripcalculation");
    signInEva();
    // A different user makes the price stale even after one second.
    EXPECT_EQ(pushAndPop(1), priced + 1) << "for another passenger";
    EXPECT_EQ(screen->orderInformation()->username(), usertest::kEvaEmail);
}

TEST_F(BookingScreen, ALaterPickupRemovesTheClosestCarRowHalfASecondAfter) {
    open();
    pickTrip();
    ASSERT_TRUE(optionRows().contains("closestCarRow"));
    // A pickup 1800 s ahead is later than now: the closest car row stays at 0.4 s and is gone by
    // 0.6 s.
    screen->datePickerDidPickTravelLaterDateTime(kit::Clock::now().addSecs(1800), false);
    testsupport::advance(0.4);
    EXPECT_TRUE(optionRows().contains("closestCarRow"));
    testsupport::advance(0.2);
    EXPECT_FALSE(optionRows().contains("closestCarRow"));
    // Going back to now shows the row again once the estimate is fetched.
    screen->datepickerDidPickTravelNow();
    settle();
    EXPECT_TRUE(optionRows().contains("closestCarRow")) << "back to now shows it again";
}

TEST_F(BookingScreen, AClosestCarFailureRemovesTheRowWithoutAnAlert) {
    open();
    pickTrip();
    ASSERT_TRUE(optionRows().contains("closestCarRow"));
    // Every closest car request fails from here on.
    service.script("POST", "vehicles", sim::Reply::message(500, "Down"), sim::Repeat::Always);
    // Type 1 replaces the pickup, which asks for the closest car again.
    screen->addressPickerDidPickAddress(nullptr, street(103, 2, "Drottninggatan"), 1);
    settle();
    EXPECT_FALSE(optionRows().contains("closestCarRow"));
    // The failure clears the estimate and removes the row, and shows no alert.
    EXPECT_EQ(screen->orderInformation()->estimatedClosestCarInSeconds(), std::nullopt);
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
}

TEST_F(BookingScreen, AClosestCarCellWhoseRowNeverShowsBelongsToTheTable) {
    // The failure is scripted before open, so the closest car row is never inserted.
    service.script("POST", "vehicles", sim::Reply::message(500, "Down"), sim::Repeat::Always);
    open();
    pickTrip();
    EXPECT_FALSE(optionRows().contains("closestCarRow"));
    ASSERT_TRUE(screen->closestCarCell());
    // The cell exists even so, and must already have a parent widget so it is destroyed with the
    // table.
    EXPECT_TRUE(screen->closestCarCell()->parentWidget()) << "a parentless cell would never be freed";
}

TEST_F(BookingScreen, ClosestCarAnswersAreReadLeniently) {
    open();
    // A number or numeric text is accepted, non-numeric text and lists are rejected, huge values
    // are capped at 1e9 and negatives raised to 0; the row shows only when a value results.
    const struct {
        const char* name;
        QJsonValue estimate;
        std::optional<double> seconds;
    } cases[] = {
        {"a number", 150, 150.0},
        {"a text of a number", "210", 210.0},
        {"a text", "soon", std::nullopt},
        {"a list", QJsonArray{1}, std::nullopt},
        {"huge", 1e300, 1e9},
        {"negative", -5, 0.0},
    };
    // Pre-incremented for every pick, so each pickup has a new house number (3, 4, ...) and counts
    // as a change that asks again.
    int number = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "vehicles",
                       sim::Reply::json(QJsonObject{{"EstimatedPickupInSeconds", c.estimate}}));
        screen->addressPickerDidPickAddress(nullptr, street(101, ++number, "Storgatan"), 1);
        settle(1);
        EXPECT_EQ(screen->orderInformation()->estimatedClosestCarInSeconds(), c.seconds);
        EXPECT_EQ(optionRows().contains("closestCarRow"), c.seconds.has_value());
    }
    // A top-level array is not read; the estimate keeps the 0.0 left by the negative case, which
    // shows the answer was ignored.
    service.script("POST", "vehicles",
                   sim::Reply::json(QJsonArray{QJsonObject{{"EstimatedPickupInSeconds", 60}}}));
    screen->addressPickerDidPickAddress(nullptr, street(101, ++number, "Storgatan"), 1);
    settle(1);
    EXPECT_EQ(screen->orderInformation()->estimatedClosestCarInSeconds(), 0.0) << "a list answer is ignored";
}

TEST_F(BookingScreen, PriceAnswersAreReadLeniently) {
    // Each case answers every price request with one reply on a freshly opened screen. Text "245"
    // reads as 245, and an unreadable PickupTime is ignored. With no currency the decimal view is
    // used. With no total the price is 0, shown blank, and Next is still enabled.
    const struct {
        const char* name;
        QJsonObject answer;
        int spinnerValue;
        const char* digits;
        const char* decimal;
        bool digitsShown;
    } cases[] = {
        {"an amount in figures as text and an unreadable time",
         {{"TotalAmount", "245"}, {"Currency", "SEK"}, {"PickupTime", "yesterday-ish"}},
         245,
         "245",
         "245.00",
         true},
        {"no currency", {{"TotalAmount", 99}}, 99, "_99", "99.00", false},
        {"no total", {{"Currency", "SEK"}}, 0, "___", "0.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "tripcalculation", sim::Reply::json(c.answer), sim::Repeat::Always);
        open();
        pickTrip();
        EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
        EXPECT_EQ(screen->priceSpinner()->value(), c.spinnerValue);
        EXPECT_EQ(spinnerDigits(), QString::fromLatin1(c.digits));
        EXPECT_EQ(screen->decimalPriceViewPriceLabel()->text(), QString::fromLatin1(c.decimal));
        EXPECT_EQ(kit::WidgetAlpha::alpha(screen->spinningNumberContainerView()), c.digitsShown ? 1 : 0);
        const auto pickup = trip().pickupDateAndTimeZone();
        // No pickup date may come from these answers, neither the unreadable one nor a missing
        // one.
        EXPECT_FALSE(pickup && pickup->date().isValid()) << "no time read from the answer";
        EXPECT_TRUE(screen->nextButton()->isEnabled()) << "an answer is a price";
        // Clearing scripts and the window keeps the reply and the screen from leaking into the
        // next case.
        service.clearScripts();
        window.reset();
    }
}

TEST_F(BookingScreen, AnUnreadableTotalIsAFailedPriceNotAPriceOfNothing) {
    // Totals that are a word, a number followed by a word, a list, or a reply that is not an
    // object count as failures, not as a price of zero.
    const struct {
        const char* name;
        sim::Reply answer;
    } cases[] = {
        {"a word", sim::Reply::json(QJsonObject{{"TotalAmount", "abc"}, {"Currency", "SEK"}})},
        {"a number and a word", sim::Reply::json(QJsonObject{{"TotalAmount", "12 kr"}, {"Currency", "SEK"}})},
        {"a list", sim::Reply::json(QJsonObject{{"TotalAmount", QJsonArray{245}}, {"Currency", "SEK"}})},
        {"no object at all", sim::Reply::json(QJsonArray{QJsonObject{{"TotalAmount", 245}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "tripcalculation", c.answer, sim::Repeat::Always);
        open();
        pickTrip();
        // Each failure shows the generic error alert once and reports the failed-price screen
        // view.
        EXPECT_EQ(shownAlerts(), QStringList{text("error_other_message")});
        EXPECT_TRUE(screenViews().contains(QStringLiteral("Pris misslyckades")));
        EXPECT_FALSE(screen->nextButton()->isEnabled());
        EXPECT_FALSE(screen->isShowingNextButton());
        EXPECT_EQ(screen->decimalPriceViewPriceLabel()->text(), QString());
        // Even though "SEK" is present, no part of a failed answer is stored.
        EXPECT_EQ(screen->orderInformation()->currency(), QString()) << "nothing of the answer is taken";
        service.clearScripts();
        window.reset();
    }
}

TEST_F(BookingScreen, AnOfflinePriceFailureOffersRetryWhichSendsAgain) {
    signInEva();
    open();
    settle();
    // The held request is never answered; 31 s later it times out, and waitUntilIdle ensures
    // nothing is still in flight.
    service.script("POST", "tripcalculation", sim::Reply::hold());
    screen->addressPickerDidPickAddress(nullptr, storgatan(), 1);
    screen->addressPickerDidPickAddress(nullptr, kungsgatan(), 2);
    testsupport::advance(31); // the request times out
    ASSERT_TRUE(waitUntilIdle());
    // Scripts are cleared before retrying so the retried request gets a normal answer.
    service.clearScripts();
    testsupport::processEvents();
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr) << sent().join(", ").toStdString();
    // Retry is the alert's second button, at index 1.
    EXPECT_EQ(alert->buttonTitleAtIndex(1), text("retry"));
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    const int sent = sentCount("POST", "tripcalculation");
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    // Checked right after the click, before settling, while the new request is in flight.
    EXPECT_TRUE(screen->priceActivityView()->isAnimating()) << "busy while asking again";
    settle();
    // Retry sends exactly one new request, and its answer gives a price and enables Next.
    EXPECT_EQ(sentCount("POST", "tripcalculation"), sent + 1);
    EXPECT_GT(screen->priceSpinner()->value(), 0);
    EXPECT_TRUE(screen->nextButton()->isEnabled());
}

TEST_F(BookingScreen, AnInvalidCredentialsAnswerSignsOutInsteadOfAlerting) {
    signInEva();
    open();
    int signOuts = 0;
    QObject observer;
    // The lambda counts every posted request to show the login button.
    kit::NotificationCenter::defaultCenter().addObserver(
        &observer, ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification,
        [&signOuts](const kit::Notification&) { ++signOuts; });
    // A 401 with Warning "invalidcredentials" is answered by a forced sign-out, not an alert.
    service.script("POST", "tripcalculation",
                   sim::Reply::empty(401).withHeader("Warning", "invalidcredentials"));
    pickTrip();
    // Exactly one request: the credentials failure is not retried.
    EXPECT_EQ(sentCount("POST", "tripcalculation"), 1);
    EXPECT_TRUE(screenViews().contains(QStringLiteral("Pris misslyckades")));
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    EXPECT_EQ(signOuts, 1) << "the forced sign-out is asked for";
    EXPECT_TRUE(shownAlerts().isEmpty());
}

TEST_F(BookingScreen, APriceIsReportedToAnalyticsAndAFailureWithItsRoute) {
    // Route text as the failure event expects it, both streets with numbers joined by " -> ".
    const QString route = storgatan()->displayStringWithStreetNumber(true) + QStringLiteral(" -> ") +
                          kungsgatan()->displayStringWithStreetNumber(true);
    const struct {
        const char* name;
        std::optional<sim::Reply> reply;
        const char* screenView;
        QStringList failures;
    } cases[] = {
        {"a price", std::nullopt, "Pris framräknat", {}},
        {"a failure",
         sim::Reply::message(500, QStringLiteral("Internal error")),
         "Pris misslyckades",
         {QStringLiteral("failed | ") + route}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh analytics instance per case keeps hits from the earlier case out of the checks;
        // the tracker id lets hits be queued.
        kit::SharedRegistry::instance().replace<kit::WebAnalytics>(std::make_unique<kit::WebAnalytics>());
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        if (c.reply) {
            service.script("POST", "tripcalculation", *c.reply, sim::Repeat::Always);
        }
        open();
        pickTrip();
        const QStringList views = screenViews();
        EXPECT_TRUE(views.contains(QString::fromUtf8(c.screenView))) << views.join(", ").toStdString();
        // Exactly one of the two screen views is reported, depending on whether the price failed.
        EXPECT_EQ(views.contains(QStringLiteral("Pris framräknat")), !c.reply);
        EXPECT_EQ(views.contains(QStringLiteral("Pris misslyckades")), c.reply.has_value());
        // Only a failure logs an event, labelled "failed | " followed by the route.
        EXPECT_EQ(events(QStringLiteral("Pris misslyckades")), c.failures);
        if (!c.reply) {
            // A successful price's screen view is still queued, waiting for the next dispatch.
            const auto& queued = kit::WebAnalytics::sharedInstance().queuedHits();
            EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const kit::AnalyticsHit& hit) {
                return hit.value(kit::AnalyticsFields::ScreenName) == QStringLiteral("Pris framräknat");
            })) << "a price waits for the next dispatch";
        }
        service.clearScripts();
        // Dismisses every open alert with its first button so none carries into the next case.
        while (const auto alert = kit::AlertView::visibleAlert()) {
            QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        }
        window.reset();
    }
}

// ---- time ----

TEST_F(BookingScreen, TimePickerOutcomesSetTheTripAndPriceIt) {
    open();
    pickTrip();
    const QDateTime later = kit::Clock::now().addSecs(3600);
    // A pickup time sends PickupTime, an arrival time sends DestinationTime, and now sends neither
    // and logs no event.
    const struct {
        const char* name;
        std::function<void(Screen&)> choose;
        bool travelLater;
        bool arrival;
        const char* sentTime;
        QStringList analytics;
    } cases[] = {
        {"a pickup time",
         [&](Screen& s) { s.datePickerDidPickTravelLaterDateTime(later, false); },
         true,
         false,
         "PickupTime",
         {QStringLiteral("pickuparrival | Upphämtningstid vald")}},
        {"an arrival time",
         [&](Screen& s) { s.datePickerDidPickTravelLaterDateTime(later, true); },
         true,
         true,
         "DestinationTime",
         {QStringLiteral("pickuparrival | Ankomsttid vald")}},
        {"now", [](Screen& s) { s.datepickerDidPickTravelNow(); }, false, false, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes last() below this case's request.
        service.clearRequests();
        // Events logged before this case are skipped by mid(before).
        const qsizetype before = events(QStringLiteral("Avresetid")).size();
        c.choose(*screen);
        settle();
        EXPECT_EQ(events(QStringLiteral("Avresetid")).mid(before), c.analytics);
        EXPECT_EQ(screen->orderInformation()->isTravelLater(), c.travelLater);
        EXPECT_EQ(screen->orderInformation()->didSelectArrivalTime(), c.arrival);
        // The count is asserted first because last() on an empty list is undefined.
        ASSERT_GE(sentCount("POST", "tripcalculation"), 1);
        const QJsonObject body = service.requests("POST", "tripcalculation").last().jsonObject();
        if (c.sentTime) {
            EXPECT_TRUE(body.contains(QString::fromLatin1(c.sentTime)));
        } else {
            EXPECT_FALSE(body.contains("PickupTime"));
            EXPECT_FALSE(body.contains("DestinationTime"));
        }
    }
}

TEST_F(BookingScreen, OpeningTheTimePickerCancelsTheRunningPriceAndCancellingAsksAgain) {
    open();
    pickTrip();
    // The next price request is held, so the price started below stays running.
    service.script("POST", "tripcalculation", sim::Reply::hold());
    // A new passenger option starts a new price request.
    trip().setPassengerOption(std::make_shared<ORVPassengerOption>());
    testsupport::processEvents();
    ASSERT_TRUE(screen->priceActivityView()->isAnimating());
    // Tapping the time row presents the time picker and cancels the running price, so the activity
    // view stops.
    tapRow(Screen::TravelTimeRow);
    testsupport::advance(1);
    auto picker =
        std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(screen->priceActivityView()->isAnimating()) << "the running price was cancelled";
    // Cleared so the request sent after cancelling gets a normal answer.
    service.clearScripts();
    const int sent = sentCount("POST", "tripcalculation");
    // Cancelling the picker prices the trip again: exactly one more request.
    screen->datePickerDidCancel();
    settle();
    EXPECT_EQ(sentCount("POST", "tripcalculation"), sent + 1);
}

TEST_F(BookingScreen, AnArrivalTimeOpensThePickerOnItsSecondPage) {
    open();
    // An arrival time one hour ahead is stored, so the picker later opens on the arrival page.
    screen->datePickerDidPickTravelLaterDateTime(kit::Clock::now().addSecs(3600), true);
    settle();
    tapRow(Screen::TravelTimeRow);
    testsupport::advance(1);
    auto picker =
        std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->startWithArrivalTime());
}

TEST_F(BookingScreen, BecomingActiveClearsABookNowTripsTimesAndPricesIt) {
    open();
    pickTrip();
    // Before activation, the pickup time from the price answer is on the trip.
    ASSERT_TRUE(trip().pickupDateAndTimeZone().has_value()) << "the price answer gave the times";
    const int sent = sentCount("POST", "tripcalculation");
    kit::NotificationCenter::defaultCenter().postNotification(kit::Application::DidBecomeActiveNotification);
    // Activation clears the book-now times at once, before any event processing; the new price
    // then arrives after settle.
    EXPECT_FALSE(trip().pickupDateAndTimeZone().has_value());
    settle();
    EXPECT_GT(sentCount("POST", "tripcalculation"), sent);
    EXPECT_GT(screen->priceSpinner()->value(), 0);
}

TEST_F(BookingScreen, APlacedOrderResetsThePriceAndSlidesNextOut) {
    open();
    pickTrip();
    ASSERT_TRUE(screen->isShowingNextButton());
    // Held so any price asked after the order stays unanswered and cannot refill the display.
    service.script("POST", "tripcalculation", sim::Reply::hold());
    // A placed order hides Next, forgets the last price update and blanks the digits.
    kit::NotificationCenter::defaultCenter().postNotification(Screen::OrderWasPlacedNotification);
    testsupport::advance(1);
    EXPECT_FALSE(screen->isShowingNextButton());
    EXPECT_FALSE(screen->lastUpdate().has_value());
    EXPECT_EQ(spinnerDigits(), "___");
    // A y at or below the view's height means Next has slid fully out of view.
    EXPECT_GE(screen->nextButton()->y(), screen->view()->height()) << "Next slid out";
    // The placed order keeps the addresses for the next booking.
    EXPECT_EQ(screen->fromAddress()->streetName(), "Storgatan") << "the addresses stay";
    service.clearScripts();
}

// ---- addresses ----

TEST_F(BookingScreen, PrefillsKeepAMissingPickupAndDropAMissingVia) {
    open();
    // A pickup and a via are set before the prefill arrives.
    trip().setTravelFrom(storgatan());
    trip().setTravelVia(street(103, 2, "Drottninggatan"));
    const auto to = kungsgatan();
    // A null pickup keeps the current one, while a null via removes the via.
    screen->addressPickerDidPickAddresses(nullptr, nullptr, to, nullptr);
    EXPECT_EQ(screen->fromAddress()->streetName(), "Storgatan");
    EXPECT_EQ(screen->toAddress(), to);
    EXPECT_EQ(screen->viaAddress(), nullptr);
    EXPECT_EQ(screen->toCell()->streetLabel()->text(), "Kungsgatan 5");
    // With no via, its cross button is hidden.
    EXPECT_TRUE(screen->viaCell()->rightButton()->isHidden());
}

TEST_F(BookingScreen, APickOfAnUnknownTypeOnlyReturnsToTheScreen) {
    open();
    // The screen is covered so the check below shows that each pick pops back to it.
    navigation->pushViewController(kit::makeShared<kit::ViewController>(), false);
    testsupport::advance(1);
    // Types 0, 4 and 7 are not from, to or via; each pick returns to the screen and sets no
    // address.
    for (unsigned type : {0u, 4u, 7u}) {
        screen->addressPickerDidPickAddress(nullptr, storgatan(), type);
    }
    testsupport::advance(1);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->fromAddress(), nullptr);
    EXPECT_EQ(screen->toAddress(), nullptr);
    EXPECT_EQ(screen->viaAddress(), nullptr);
}

TEST_F(BookingScreen, RowsOpenTheAddressPickerOnceAndTheViaCrossRemovesTheVia) {
    open();
    // Three quick taps, but only the first pushes a picker, for the destination row (type 2).
    tapRow(Screen::ToRow);
    tapRow(Screen::FromRow);
    testsupport::advance(0.1);
    tapRow(Screen::ViaRow);
    testsupport::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "one tap, one screen";
    auto picker = std::dynamic_pointer_cast<ORVAddressPickerViewController>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->addressType(), 2u);
    // Type 3 sets the via and pops the picker.
    screen->addressPickerDidPickAddress(picker.get(), street(103, 2, "Drottninggatan"), 3);
    testsupport::advance(1);
    EXPECT_EQ(top(), screen);
    ASSERT_NE(screen->viaAddress(), nullptr);
    ASSERT_FALSE(screen->viaCell()->rightButton()->isHidden());
    // The via cell's cross removes the via and hides itself again.
    QTest::mouseClick(screen->viaCell()->rightButton(), Qt::LeftButton);
    EXPECT_EQ(screen->viaAddress(), nullptr);
    EXPECT_TRUE(screen->viaCell()->rightButton()->isHidden());
}

TEST_F(BookingScreen, ALockedPickupShowsThePadlockOpensNothingAndComesBackOnEveryAppearance) {
    signInEva();
    // A locked pickup on the signed-in user sets the trip's pickup and locks it.
    manager().currentUser()->setLockedPickupAddress(storgatan());
    open();
    // The from cell's right button becomes the padlock, and the destination's button and the swap
    // button stay hidden.
    EXPECT_FALSE(screen->fromCell()->rightButton()->isHidden()) << "the padlock";
    EXPECT_TRUE(screen->toCell()->rightButton()->isHidden());
    EXPECT_TRUE(screen->switchToAndFromButton()->isHidden());
    ASSERT_NE(screen->fromAddress(), nullptr);
    EXPECT_EQ(screen->fromAddress()->streetName(), "Storgatan");
    tapRow(Screen::FromRow);
    testsupport::advance(1);
    EXPECT_EQ(top(), screen) << "no picker";
    // Changing the pickup directly is undone the next time the screen appears.
    trip().setTravelFrom(kungsgatan());
    navigation->pushViewController(kit::makeShared<kit::ViewController>(), false);
    testsupport::advance(1);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(screen->fromAddress()->streetName(), "Storgatan");
}

TEST_F(BookingScreen, TheSwitchCheckedMidwayEndsWithOneAddressChange) {
    open();
    pickTrip();
    // The log is cleared so the counts below cover only the swap.
    service.clearRequests();
    QTest::mouseClick(screen->switchToAndFromButton(), Qt::LeftButton);
    testsupport::advance(0.25);
    // At 0.25 s the street label copies are still moving.
    EXPECT_FALSE(screen->fromStreetLabelAnimationLabel()->isHidden()) << "the copies move";
    // A second click during the swap is ignored, so the addresses swap once.
    QTest::mouseClick(screen->switchToAndFromButton(), Qt::LeftButton); // ignored mid-switch
    settle();
    EXPECT_EQ(screen->fromAddress()->streetName(), "Kungsgatan");
    EXPECT_EQ(screen->toAddress()->streetName(), "Storgatan");
    // One swap asks for the closest car and the price once each, not once per changed address.
    EXPECT_EQ(sentCount("POST", "vehicles"), 1);
    EXPECT_EQ(sentCount("POST", "tripcalculation"), 1);
    EXPECT_TRUE(screen->fromStreetLabelAnimationLabel()->isHidden());
    // Touches are blocked during the swap and must be allowed again once it ends.
    EXPECT_FALSE(screen->tableView()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "touches are back";
}

TEST_F(BookingScreen, AnInterruptedSwitchStillGivesTouchesBack) {
    open();
    pickTrip();
    QTest::mouseClick(screen->switchToAndFromButton(), Qt::LeftButton);
    testsupport::advance(0.2);
    // Cancelling the label animation partway still finishes the swap and gives touches back.
    kit::Animator::shared().cancelAll(screen->fromStreetLabelAnimationLabel());
    settle();
    EXPECT_FALSE(screen->tableView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(screen->fromAddress()->streetName(), "Kungsgatan");
}

TEST_F(BookingScreen, NextOpensTheConfirmationOnceWithTheSameDraft) {
    open();
    pickTrip();
    // A double tap on Next pushes the confirmation only once.
    screen->bookCab(nullptr);
    screen->bookCab(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    auto confirmation = std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(top());
    ASSERT_NE(confirmation, nullptr);
    // The confirmation gets the same order information object, not a copy.
    EXPECT_EQ(confirmation->orderInformation(), screen->orderInformation());
}

// ---- a new payment method priced while the booking screen prices too ----

namespace {

// Fixture that puts a signed-in user on the confirmation screen of a priced trip, so the
// confirmation's reprice and the booking screen's price can overlap.
class BothScreensPricing : public BookingScreen {
protected:
    /// Eva on the confirmation screen of a priced trip.
    std::shared_ptr<ORVBookingConfirmationViewController> confirm() {
        signInEva();
        open();
        pickTrip();
        screen->bookCab(nullptr);
        testsupport::advance(1);
        auto confirmation = std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(top());
        // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // callers assert the result.
        EXPECT_NE(confirmation, nullptr);
        return confirmation;
    }

    /// The user update that makes the draft fill itself again and the booking screen price it.
    static void userUpdated() {
        // Posts the user update with the current user as payload; processEvents delivers it before
        // returning.
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVUserManager::UserWasUpdatedNotification,
            QVariant::fromValue(ORVUserManager::sharedManager().currentUser()));
        testsupport::processEvents();
    }

    QJsonObject dearer() const {
        // Total 515 is the base 500 plus the fee 15.
        return QJsonObject{{"BaseAmount", 500}, {"TotalAmount", 515}, {"FeeAmount", 15}, {"Currency", "SEK"}};
    }
};

} // namespace

TEST_F(BothScreensPricing, ARepriceOvertakenByTheBookingScreensEndsWithItsAnswer) {
    // The original price was answered before these scripts, so the reprice gets the held reply and
    // the booking screen's price gets 515.
    const auto confirmation = confirm();
    ASSERT_NE(confirmation, nullptr);
    service.script("POST", "tripcalculation", sim::Reply::hold());
    service.script("POST", "tripcalculation", sim::Reply::json(dearer()));
    confirmation->didRegisterNewPaymentMethod();
    // Waits until the confirmation's held request has been sent, so the booking screen's request
    // comes second.
    ASSERT_TRUE(testsupport::waitFor([this] { return sentCount("POST", "tripcalculation") == 2; }));
    userUpdated();
    settle();
    EXPECT_EQ(screen->orderInformation()->totalPrice(), 515);
    // The confirmation reports its reprice as a success, using the booking screen's answer.
    EXPECT_EQ(events(QStringLiteral("Pris framräknat (nytt betalmedel)")),
              QStringList{"success | Pris lyckades"});
    // The new price alert shows 515 in SEK, and the confirmation stays on top.
    EXPECT_EQ(shownAlerts(), QStringList{text("price_error_format_string").replace("%@", "515 SEK")});
    EXPECT_EQ(top(), confirmation);
}

TEST_F(BothScreensPricing, ARepriceOvertakenByAFailingOneGoesBack) {
    const auto confirmation = confirm();
    ASSERT_NE(confirmation, nullptr);
    service.script("POST", "tripcalculation", sim::Reply::hold());
    // Here the booking screen's request, sent second, fails.
    service.script("POST", "tripcalculation", sim::Reply::message(500, QStringLiteral("Internal error")));
    confirmation->didRegisterNewPaymentMethod();
    ASSERT_TRUE(testsupport::waitFor([this] { return sentCount("POST", "tripcalculation") == 2; }));
    userUpdated();
    settle();
    // The failure alert shows the reply's message text.
    EXPECT_EQ(shownAlerts(), QStringList{"Internal error"}) << "the booking screen's failure alert";
    EXPECT_EQ(events(QStringLiteral("Pris misslyckades (nytt betalmedel)")).size(), 1);
    // After the failed reprice, navigation returns to the booking screen.
    EXPECT_EQ(top(), screen) << "back to the booking screen";
}

TEST_F(BothScreensPricing, TheBookingScreensPriceOvertakenByARepriceStillArrives) {
    const auto confirmation = confirm();
    ASSERT_NE(confirmation, nullptr);
    // Reversed order: the booking screen's price is sent first and held, then the confirmation's
    // reprice gets 515.
    service.script("POST", "tripcalculation", sim::Reply::hold());
    service.script("POST", "tripcalculation", sim::Reply::json(dearer()));
    userUpdated();
    // Waits until the booking screen's held request is out before the confirmation reprices.
    ASSERT_TRUE(testsupport::waitFor([this] { return sentCount("POST", "tripcalculation") == 2; }));
    confirmation->didRegisterNewPaymentMethod();
    settle();
    EXPECT_EQ(shownAlerts().size(), 1) << "the confirmation's new price";
    // The booking screen also shows the confirmation's price, enables Next and stops its activity
    // view.
    EXPECT_EQ(screen->priceSpinner()->value(), 515) << "the booking screen shows it too";
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    EXPECT_FALSE(screen->priceActivityView()->isAnimating());
}
