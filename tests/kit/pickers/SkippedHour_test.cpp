// The hour the clocks skip when summer time starts: a wall-clock time in it lies as far past the
// change, as the clocks would show it had they not jumped.
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/pickers/DatePicker.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(DatePickerOnTheDaySummerTimeStarts, AnHourTurnedIntoTheSkippedHourLiesPastTheChange) {
    // Stockholm goes from 02:00 to 03:00 on 28 March 2027 (01:00 UTC).
    const QTimeZone stockholm("Europe/Stockholm");
    kit::DatePicker picker;
    picker.resize(kit::DatePicker::kDefaultSize);
    picker.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    picker.setTimeZone(stockholm);
    picker.setDate(QDateTime(QDate(2027, 3, 28), QTime(1, 30), stockholm));
    picker.show();
    ASSERT_EQ(picker.selectedTexts(), (QStringList{"Sun 28 Mar", "01", "30"}));
    QSignalSpy changes(&picker, &kit::DatePicker::valueChanged);

    glass::wheel(picker, picker.columnFrames().at(1).center().toPoint(), -1); // one hour on: 02:30
    testsupport::advance(1);

    const QDateTime past(QDate(2027, 3, 28), QTime(1, 30), QTimeZone::utc());
    EXPECT_EQ(picker.date(), past);
    EXPECT_EQ(picker.selectedTexts(), (QStringList{"Sun 28 Mar", "03", "30"}));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toDateTime(), past);
}
