/*
 * Drives the date-and-time picker modal through taps, swipes and direct calls while the clock is
 * pinned, and checks what the picker shows and what it reports. A PickedTimes delegate records
 * each callback as one text line, so a test can compare the whole call sequence as a single
 * string. The fixture sets kit::Clock to kNow in its constructor, before any test body opens a
 * picker, so "now" minimums and quick-button times are predictable. open builds the picker through
 * its factory and presents it; tap refuses hidden widgets before touching their centre. Colour
 * helpers turn pixels grabbed off a panel into contrast ratios.
 */
#include "DialogsTesting.h"

#include "../../kit/scroll/Finger.h"

#include "booking/picker/ORVDateTimePickerViewController.h"
#include "core/ORVAppUtil.h"
#include "core/ORVLocalization.h"
#include "ui/buttons/ORVButtonWithUnderline.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/scroll/ScrollView.h"

#include <algorithm>
#include <cmath>

using dialogtest::DialogTest;

namespace {

// Kept in UTC so that utc() text of it matches the pickers' dates whatever zone those pickers
// display.
const QDateTime kNow = QDateTime(QDate(2026, 5, 4), QTime(10, 0), QTimeZone::utc());

/// Writes down every call, one line each.
class PickedTimes : public ORVDateTimePickerDelegate {
public:
    // The date is converted to UTC ISO text, so the same instant picked in another zone produces
    // the same line.
    void datePickerDidPickTravelLaterDateTime(const QDateTime& date, bool isArrivalTime) override {
        calls << QStringLiteral("later %1 %2")
                     .arg(date.toUTC().toString(Qt::ISODate),
                          isArrivalTime ? QStringLiteral("arrival") : QStringLiteral("departure"));
    }
    void datepickerDidPickTravelNow() override { calls << QStringLiteral("now"); }
    void datePickerDidCancel() override { calls << QStringLiteral("cancel"); }
    // Shared across every picker a test opens; tests clear it between cases and join it with " |
    // ", so a duplicate report shows up as two entries.
    QStringList calls;
};

// Compares instants rather than zones: two QDateTimes in different zones give the same text when
// they name the same moment.
QString utc(const QDateTime& date) {
    return date.toUTC().toString(Qt::ISODate);
}

/// The relative luminance of a colour, as the web's accessibility guidelines define it.
double luminance(const QColor& colour) {
    // Channel values arrive in 0..1 from redF() and similar; at or below the threshold they are
    // scaled linearly, above it they go through the power curve.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white gives 1 and black gives 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // The added 0.05 keeps the ratio finite against black: white on black gives 1.05 / 0.05 = 21,
    // and equal colours give 1. Argument order does not matter.
    return (lighter + 0.05) / (darker + 0.05);
}

/// `colour` laid over the opaque `below`.
QColor over(const QColor& colour, const QColor& below) {
    // Blends each channel by the top colour's alpha and returns an opaque colour; the alpha of
    // `below` is ignored, which is why it must be opaque. Half-transparent white over black gives
    // mid grey (0.5, 0.5, 0.5).
    const double alpha = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * alpha + below.redF() * (1 - alpha),
                            colour.greenF() * alpha + below.greenF() * (1 - alpha),
                            colour.blueF() * alpha + below.blueF() * (1 - alpha));
}

} // namespace

class TimePickerTest : public DialogTest {
protected:
    // gtest builds a fresh fixture for each test, so every test starts with the clock at kNow.
    TimePickerTest() { kit::Clock::setNow(kNow); }

    // Returns the picker so tests can reach its subviews; `arrival` picks which page opens first.
    std::shared_ptr<ORVDateTimePickerViewController> open(const std::optional<ORVDateAndTimeZone>& start,
                                                          bool arrival) {
        auto picker = ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
            delegate, start, arrival);
        present(picker);
        return picker;
    }
    void tap(QWidget* widget) {
        // A failed ASSERT here ends only this helper; the test carries on but is already marked
        // failed.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        // The touch goes to the window at the widget's centre, so it passes through hit testing
        // and lands on whatever is topmost there.
        finger::tap(shown.window, finger::centreOf(*widget));
    }
    // Both buttons are checked, so this holds only when exactly the first tab is selected.
    static bool firstTabSelected(const ORVDateTimePickerViewController& picker) {
        return picker.switchToFirstViewButton()->isSelected() &&
               !picker.switchToSecondViewButton()->isSelected();
    }
    static bool secondTabSelected(const ORVDateTimePickerViewController& picker) {
        return !picker.switchToFirstViewButton()->isSelected() &&
               picker.switchToSecondViewButton()->isSelected();
    }

    std::shared_ptr<PickedTimes> delegate = std::make_shared<PickedTimes>();
};

// With no start time the departure page is shown at offset 0, and the content is two page widths
// wide, holding the departure page and the arrival page side by side.
TEST_F(TimePickerTest, WithoutAStartTimeTheDeparturePageShowsNowInTheAppsZone) {
    auto picker = open(std::nullopt, false);
    EXPECT_TRUE(firstTabSelected(*picker));
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), 0);
    EXPECT_EQ(picker->scrollView()->contentSize().width(), 2 * picker->view()->width());
    for (kit::DatePicker* datePicker : {picker->departureDatePicker(), picker->arrivalDatePicker()}) {
        EXPECT_EQ(utc(datePicker->date()), utc(kNow));
        EXPECT_EQ(utc(datePicker->minimumDate()), utc(kNow));
        EXPECT_EQ(datePicker->timeZone(), ORVAppUtil::timeZoneForApp());
        // Only the first two letters of the locale name, the language part, are compared with the
        // localization's current locale.
        EXPECT_EQ(datePicker->locale().name().left(2), ORVLocalization::sharedLocalization().currentLocale());
    }
}

TEST_F(TimePickerTest, AnArrivalTimeOpensTheArrivalPageWithBothPickersAtItInItsZone) {
    // Two hours after kNow, so the start lies above the minimum and is kept.
    const QDateTime arrival = kNow.addSecs(7200);
    const QTimeZone helsinki("Europe/Helsinki");
    auto picker = open(ORVDateAndTimeZone(arrival, helsinki), true);
    EXPECT_TRUE(secondTabSelected(*picker));
    // Opening on arrival scrolls by exactly one page width.
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), picker->view()->width());
    EXPECT_TRUE(picker->arrivalView()->isVisible());
    for (kit::DatePicker* datePicker : {picker->departureDatePicker(), picker->arrivalDatePicker()}) {
        EXPECT_EQ(utc(datePicker->date()), utc(arrival));
        // Both pickers take the zone that was passed in, not the app's zone.
        EXPECT_EQ(datePicker->timeZone(), helsinki);
    }
}

TEST_F(TimePickerTest, AStartWithoutAZoneUsesTheAppsZoneAndAPastStartCannotBeKept) {
    // One hour before kNow, with a default-constructed (invalid) zone: the zone falls back to the
    // app's, and the date is raised to the minimum.
    auto picker = open(ORVDateAndTimeZone(kNow.addSecs(-3600), QTimeZone()), false);
    EXPECT_EQ(picker->departureDatePicker()->timeZone(), ORVAppUtil::timeZoneForApp());
    EXPECT_EQ(utc(picker->departureDatePicker()->date()), utc(kNow)) << "the minimum is now";
}

TEST_F(TimePickerTest, EachOutcomeTellsTheDelegateOnceAndCloses) {
    // Three hours ahead, so the confirm buttons report it unchanged.
    const QDateTime chosen = kNow.addSecs(3 * 3600);
    struct Case {
        const char* name;
        bool arrivalPage;
        std::function<QWidget*(ORVDateTimePickerViewController&)> target;
        QString call;
    };
    // Each case names the page to open on, the widget to tap and the expected joined calls;
    // placeholders stand for clock-relative times and are expanded after the clock is read.
    const Case cases[] = {
        {"departure confirm", false, [](auto& p) { return p.departureConfirmButton(); },
         "later " + utc(chosen) + " departure"},
        {"arrival confirm", true, [](auto& p) { return p.arrivalConfirmButton(); },
         "later " + utc(chosen) + " arrival"},
        {"in 15 minutes", false, [](auto& p) { return p.travelInFifteenMinutesButton(); },
         "later <now+900> departure"},
        {"in 30 minutes", false, [](auto& p) { return p.travelInThirtyMinutesButton(); },
         "later <now+1800> departure"},
        {"travel now", false, [](auto& p) { return p.travelNowButton(); }, "now"},
        {"travel now on the arrival page", true, [](auto& p) { return p.travelNowButtonOnTravelLaterView(); },
         "now"},
        {"cancel area", false, [](auto& p) { return p.closeLabel(); }, "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->calls.clear();
        auto picker = open(ORVDateAndTimeZone(chosen, QTimeZone()), c.arrivalPage);
        QWidget* target = c.target(*picker);
        // Read after open(); the placeholders become now plus 900 s (15 minutes) and now plus 1800
        // s (30 minutes).
        const QDateTime now = kit::Clock::now();
        const QString call = QString(c.call)
                                 .replace("<now+900>", utc(now.addSecs(900)))
                                 .replace("<now+1800>", utc(now.addSecs(1800)));
        // Tapped twice before settle() lets the dismissal finish: the expected string holds one
        // entry, so the second tap must add nothing. tap() also requires the target to still be
        // visible then.
        tap(target);
        tap(target);
        settle();
        // Comparing the joined sequence catches both a missing call and a repeated one.
        EXPECT_EQ(delegate->calls.join(" | ").toStdString(), call.toStdString());
        // Every outcome, including cancel, must leave nothing presented.
        EXPECT_FALSE(isPresenting());
    }
}

TEST_F(TimePickerTest, TheQuickButtonsIgnoreThePickersAndTheArrivalPage) {
    auto picker = open(ORVDateAndTimeZone(kNow.addSecs(7200), QTimeZone()), true);
    EXPECT_TRUE(secondTabSelected(*picker));
    // Called directly with a null sender because the button sits on the hidden departure page,
    // where tap() would refuse it. The report uses kNow + 900 s and "departure" even though both
    // pickers hold two hours ahead and the arrival page is showing.
    picker->didTouchTravelInFifteenMinutesButton(nullptr);
    settle();
    EXPECT_EQ(delegate->calls, QStringList{"later " + utc(kNow.addSecs(900)) + " departure"});
}

TEST_F(TimePickerTest, TheQuickButtonsTitlesReadOnTheirFillWhileEnabledAndLookDisabledOtherwise) {
    auto picker = open(std::nullopt, false);
    kit::View* panel = picker->departureView();
    for (kit::Button* quick :
         {picker->travelInFifteenMinutesButton(), picker->travelInThirtyMinutesButton()}) {
        SCOPED_TRACE(quick->objectName().toStdString());
        // The fill as it shows on the panel, a point in from the button's corner, off the title.
        const QRect frame(quick->mapTo(panel, QPoint(0, 0)), quick->size());
        // The grab renders the panel's own drawing under the button, so the fill is what the user
        // actually sees rather than a style value.
        const QImage shown = panel->grab(frame).toImage();
        // Grabbed images are in device pixels, so a point two in from the corner is scaled by the
        // pixel ratio: at ratio 2 that is pixel (4, 4).
        const QColor fill = shown.pixelColor(2 * shown.devicePixelRatio(), 2 * shown.devicePixelRatio());
        // The title colour may be translucent, so it is composited over the sampled fill before
        // its contrast is measured.
        const QColor title = over(quick->titleColor(kit::Control::Normal), fill);
        const double enabled = contrast(title, fill);
        EXPECT_GE(enabled, 4.5) << "readable while enabled";
        const double disabled = contrast(over(quick->titleColor(kit::Control::Disabled), fill), fill);
        // The disabled title must be at least one ratio step weaker: an enabled ratio of 5.0
        // requires the disabled one to be below 4.0.
        EXPECT_LT(disabled, enabled - 1) << "a disabled one still looks disabled";
    }
}

TEST_F(TimePickerTest, TabsMoveBetweenThePages) {
    auto picker = open(std::nullopt, false);
    tap(picker->switchToSecondViewButton());
    // Test time is moved 0.05 s past the scroll animation, so the offset read afterwards is the
    // final one.
    testsupport::advance(kit::ScrollView::kAnimationDuration + 0.05);
    EXPECT_TRUE(secondTabSelected(*picker));
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), picker->view()->width());
    tap(picker->switchToFirstViewButton());
    testsupport::advance(kit::ScrollView::kAnimationDuration + 0.05);
    EXPECT_TRUE(firstTabSelected(*picker));
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), 0);
    // Switching tabs never reaches the delegate.
    EXPECT_TRUE(delegate->calls.isEmpty());
}

TEST_F(TimePickerTest, ASwipeThatComesToRestSelectsItsTabWithoutTellingTheDelegate) {
    auto picker = open(std::nullopt, false);
    // The drag runs along the confirm button's row, so it crosses the scroll view.
    const int y = finger::centreOf(*picker->departureConfirmButton()).y();
    const int width = picker->view()->width();
    // The panels take no gestures: a swipe starts beside them.
    finger::drag(shown.window, QPoint(width - 5, y), QPoint(30, y), 0.3);
    // Three seconds lets the drag's deceleration and paging finish before the offset is checked.
    testsupport::advance(3);
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), width);
    EXPECT_TRUE(secondTabSelected(*picker));

    // The mirror drag, from the left edge toward the right, pages back to departure.
    finger::drag(shown.window, QPoint(5, y), QPoint(width - 30, y), 0.3);
    testsupport::advance(3);
    EXPECT_EQ(picker->scrollView()->contentOffset().x(), 0);
    EXPECT_TRUE(firstTabSelected(*picker));
    EXPECT_TRUE(delegate->calls.isEmpty());
}

TEST_F(TimePickerTest, OnEveryPhoneTheCloseTextClearsTheTitleBarAndBothPagesFitTheirControls) {
    // The device profile is global, so it is saved here and restored after the loop.
    const kit::DeviceProfile saved = kit::DeviceProfile::current();
    for (const char* name : {"320x480", "320x568", "375x667"}) {
        SCOPED_TRACE(name);
        // Set before the screen is built on each pass, so every window is made with that phone's
        // profile.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(name)));
        modaltest::ScreenInWindow phone;
        auto picker = ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
            delegate, std::nullopt, false);
        // Presented through this phone's own navigation controller rather than open(), so it
        // appears under that controller's title bar.
        phone.navigation->presentViewController(picker, true);
        settle();
        const QWidget* window = picker->view()->window();
        const QWidget& titleBar = phone.navigation->navigationBar();
        // The top of the close label must be at or below the bottom edge of the title bar, both
        // measured in window coordinates.
        EXPECT_GE(picker->closeLabel()->mapTo(window, QPoint(0, 0)).y(),
                  titleBar.mapTo(window, QPoint(0, titleBar.height())).y());
        // The tabs stand on an opaque sheet: nothing of the screen behind shows through them.
        const auto* sheet = qobject_cast<const kit::View*>(picker->switchToFirstViewButton()->parentWidget());
        ASSERT_NE(sheet, nullptr);
        // Alpha 255 means fully opaque.
        EXPECT_EQ(sheet->backgroundColor().alpha(), 255);
        EXPECT_EQ(picker->scrollView()->parentWidget(), sheet);
        for (kit::View* page : {picker->departureView(), picker->arrivalView()}) {
            SCOPED_TRACE(page->objectName().toStdString());
            // The bottom of the page must not run past the window.
            EXPECT_LE(page->mapTo(window, QPoint(0, page->height())).y(), window->height());
            int lowest = 0;
            for (const kit::Button* button : page->findChildren<kit::Button*>()) {
                const QRect frame(button->mapTo(page, QPoint(0, 0)), button->size());
                // Every button must lie entirely inside its page.
                EXPECT_TRUE(page->rect().contains(frame)) << button->objectName().toStdString();
                // QRect::bottom() is top + height - 1, hence the +1: a button at y 10 with height
                // 20 has bottom 29, so lowest becomes 30.
                lowest = std::max(lowest, frame.bottom() + 1);
            }
            // Its controls fill the page down to its margin: no empty white foot.
            EXPECT_GE(lowest, page->height() - 16);
        }
        // Dismissed without animation, so the next phone size starts with nothing presented.
        picker->dismissViewController(false);
        settle();
    }
    kit::DeviceProfile::setCurrent(saved);
}

TEST_F(TimePickerTest, TextsComeFromTheTextsTableAndFollowALanguageChange) {
    auto picker = open(std::nullopt, false);
    ORVLocalization& texts = ORVLocalization::sharedLocalization();
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("sv")}) {
        SCOPED_TRACE(language.toStdString());
        texts.setLanguageToLocale(language);
        // Applying the new language is triggered explicitly here, and the texts are then compared
        // with the table for that language.
        picker->localizeView();
        EXPECT_EQ(picker->switchToFirstViewButton()->title(),
                  texts.getStringForKey("travel_now_button_title"));
        EXPECT_EQ(picker->switchToSecondViewButton()->title(),
                  texts.getStringForKey("travel_later_button_title"));
        // The action buttons and the close label show their texts upper-cased, while the tab
        // titles are shown as stored.
        EXPECT_EQ(picker->departureConfirmButton()->title(), texts.getStringForKey("pick_date").toUpper());
        EXPECT_EQ(picker->travelInThirtyMinutesButton()->title(),
                  texts.getStringForKey("travel_in_30_min").toUpper());
        EXPECT_EQ(picker->closeLabel()->text(), texts.getStringForKey("close").toUpper());
    }
}
