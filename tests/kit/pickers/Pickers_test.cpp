// The date picker's columns in a locale and a time zone, its minimum and minute interval, and
// the page control's taps, driven by touches in virtual time.
#include "kit/gestures/Finger.h"
#include "support/TestSupport.h"

#include "kit/ui/Font.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/pickers/PageControl.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture's time zone, in which the picker's columns are shown unless a test sets another.
const QTimeZone kStockholm("Europe/Stockholm");

// Builds a UTC time on one fixed day, so each test's expected local columns depend only on the
// zone.
QDateTime utc(int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second), QTimeZone::utc());
}

class DatePickers : public testing::Test {
protected:
    void SetUp() override {
        picker = std::make_unique<kit::DatePicker>();
        // The widget is given its default size and shown, so columnFrames() and touch positions
        // have real geometry.
        picker->resize(kit::DatePicker::kDefaultSize);
        picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        picker->setTimeZone(kStockholm);
        picker->show();
    }

    /// Drags column `column` by `rows` rows (positive: towards later rows) and lets it settle.
    void turn(int column, int rows) {
        const QRectF frame = picker->columnFrames().at(static_cast<std::size_t>(column));
        // The touch starts at the column's centre, at one of two fixed heights chosen by the drag
        // direction.
        const QPoint start(static_cast<int>(frame.center().x()), rows > 0 ? 190 : 26);
        finger.press(picker.get(), start);
        // A negative distance moves the finger up, which turns the wheel towards later rows. For
        // example, rows = 2 gives −2 row heights.
        const int distance = -rows * static_cast<int>(kit::PickerWheel::kRowHeight);
        for (int step = 0; step < 4; ++step) {
            // Four equal moves make up the drag; integer division drops any remainder when the
            // distance is not a multiple of four.
            finger.moveBy(0, distance / 4);
        }
        finger.release();
        // One second of virtual time lets the wheel finish settling before the test reads it.
        testsupport::advance(1);
    }

    std::unique_ptr<kit::DatePicker> picker;
    testsupport::Finger finger;
};

TEST_F(DatePickers, ShowsTheDateInItsTimeZoneAndLocale) {
    picker->setDate(utc(9, 5));
    // Stockholm is one hour ahead of UTC on this day, so 09:05 UTC shows hour 10 and minute 05.
    EXPECT_EQ(picker->selectedTexts(), (QStringList{"Mon 14 Dec", "10", "05"}));

    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setTimeZone(QTimeZone("America/New_York"));
    picker->setDatePickerMode(kit::DatePicker::Mode::Time);
    picker->setDate(utc(18, 30));
    // New York is five hours behind UTC, so 18:30 UTC shows as 1:30 PM, with a separate AM/PM
    // column in the US locale.
    EXPECT_EQ(picker->selectedTexts(), (QStringList{"1", "30", "PM"}));

    picker->setDatePickerMode(kit::DatePicker::Mode::Date);
    // In Date mode, the US locale shows month, day and year columns.
    EXPECT_EQ(picker->selectedTexts(), (QStringList{"December", "14", "2026"}));
}

TEST_F(DatePickers, ANarrowPickerShrinksItsTextsUntilTheWidestFits) {
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setDate(utc(9, 5));
    const struct {
        int width;
        bool shrunk;
    } cases[] = {{375, false}, {264, true}, {120, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        picker->resize(c.width, kit::DatePicker::kDefaultSize.height());
        EXPECT_EQ(picker->textPointSize() < kit::DatePicker::kTextPointSize, c.shrunk);
        EXPECT_GE(picker->textPointSize(), kit::DatePicker::kSmallestTextPointSize);
        // Only above the smallest size must each selected text fit its column's width; at the
        // floor, text may be wider than its column.
        if (picker->textPointSize() > kit::DatePicker::kSmallestTextPointSize) {
            const QFontMetricsF metrics(kit::Font::systemFontOfSize(picker->textPointSize()));
            const QStringList texts = picker->selectedTexts();
            const auto frames = picker->columnFrames();
            ASSERT_EQ(frames.size(), static_cast<std::size_t>(texts.size()));
            for (std::size_t column = 0; column < frames.size(); ++column) {
                EXPECT_LE(metrics.horizontalAdvance(texts[static_cast<int>(column)]), frames[column].width())
                    << texts[static_cast<int>(column)].toStdString();
            }
        }
    }
}

TEST_F(DatePickers, NeverShowsADateBeforeTheMinimum) {
    picker->setMinimumDate(utc(10, 7));
    // A date before the minimum is clamped to it, so 10:07 UTC shows as 11 and 07 local.
    picker->setDate(utc(8, 0));
    EXPECT_EQ(picker->date(), utc(10, 7));
    EXPECT_EQ(picker->selectedTexts().mid(1), (QStringList{"11", "07"}));

    picker->setDate(utc(12, 0));
    picker->setMinimumDate(utc(13, 30)); // a later minimum takes the date along
    EXPECT_EQ(picker->date(), utc(13, 30));
}

TEST_F(DatePickers, ATurnBeforeTheMinimumSettlesOnTheMinimum) {
    // With a five-minute interval, the picker rounds a date that falls before the minimum up to
    // the next step. From the 10:07:30 UTC minimum, that step is 10:10 UTC.
    picker->setMinuteInterval(5);
    picker->setMinimumDate(utc(10, 7, 30));
    picker->setDate(utc(13, 20));
    QSignalSpy changes(picker.get(), &kit::DatePicker::valueChanged);

    turn(1, -4); // the hour column, four hours back: 10:20 local is before 11:07:30
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(picker->date(), utc(10, 10)) << "the first five-minute step after the minimum";
    // Only one valueChanged is emitted for the turn, and it carries the settled date rather than
    // the date that was turned to.
    EXPECT_EQ(changes.first().first().toDateTime(), utc(10, 10));
    EXPECT_EQ(picker->selectedTexts().mid(1), (QStringList{"11", "10"}));

    turn(2, 2); // two five-minute rows on
    EXPECT_EQ(picker->date(), utc(10, 20));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DatePickers, ATapOnARowBelowTheBandPicksIt) {
    picker->setDate(utc(9, 5));
    // A tap one row height below the centre of the minutes column moves 09:05 to 09:06.
    const QRectF minutes = picker->columnFrames().at(2);
    finger.tap(picker.get(), QPoint(static_cast<int>(minutes.center().x()),
                                    static_cast<int>(minutes.center().y() + kit::PickerWheel::kRowHeight)));
    testsupport::advance(1);
    EXPECT_EQ(picker->date(), utc(9, 6));
}

TEST(PageControls, TapsTurnOnePageEitherWayWithinTheRange) {
    kit::PageControl control;
    control.resize(200, 37);
    control.setNumberOfPages(3);
    control.show();
    QSignalSpy changes(&control, &kit::PageControl::valueChanged);
    testsupport::Finger finger;

    // The control is tapped on its left and right sides. A left tap on page 0 does nothing, and
    // three right taps reach page 2 with only two changes, because the third tap is already on the
    // last page.
    finger.tap(&control, QPoint(20, 18));
    EXPECT_EQ(control.currentPage(), 0) << "nothing before the first page";
    finger.tap(&control, QPoint(180, 18));
    finger.tap(&control, QPoint(180, 18));
    finger.tap(&control, QPoint(180, 18));
    EXPECT_EQ(control.currentPage(), 2);
    EXPECT_EQ(changes.count(), 2);

    // An out-of-range page is clamped to the last page, and reducing the page count pulls the
    // current page back within range.
    control.setCurrentPage(7);
    EXPECT_EQ(control.currentPage(), 2);
    control.setNumberOfPages(2);
    EXPECT_EQ(control.currentPage(), 1);
    EXPECT_EQ(kit::PageControl::sizeForNumberOfPages(4).width(), 7 + 3 * 16);
}

} // namespace
