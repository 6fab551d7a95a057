/*
 * Checks the date helpers. These cover display texts that say today or tomorrow or give a weekday
 * or a year by the calendar day in the chosen zone, day counts and midnights by calendar day, RFC
 * 822 and timestamp formats, strict reading of order times with an offset, and a file's
 * If-Modified-Since text. The test clock and the localization language are shared state, set
 * before the calls that depend on them. An empty zone means the brand's zone.
 */
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "kit/foundation/Clock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QTimeZone kStockholm("Europe/Stockholm");
const QTimeZone kHelsinki("Europe/Helsinki");

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// Builds a Stockholm wall-clock time, so around the March change the same helper yields offsets of
// one or two hours.
QDateTime stockholm(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), kStockholm);
}

// Switches the shared localization, which supplies month and weekday names and the today and
// tomorrow words.
void useLanguage(const char* language) {
    ORVLocalization::sharedLocalization().setLanguageToLocale(QString::fromLatin1(language));
}

} // namespace

TEST(NSDate_Helper, DisplayTextsForTodayTomorrowThisYearAndOtherYears) {
    // The day on which Stockholm moves to summer time: it has 23 hours.
    kit::Clock::setNow(utc(2024, 3, 31, 10, 0));
    struct Case {
        const char* language;
        QDateTime date;
        QTimeZone zone;
        bool alwaysDisplayTime;
        const char* text;
    };
    // Today and tomorrow name the day and always show the time. Other days this year or next year
    // give a weekday, and an earlier year gives its year. alwaysDisplayTime adds the time and
    // shortens the month name.
    const Case cases[] = {
        {"sv", stockholm(2024, 3, 31, 23, 45), {}, true, "I dag 23:45"},
        {"sv", stockholm(2024, 3, 31, 0, 5), {}, false, "I dag 00:05"},
        {"sv", stockholm(2024, 4, 1, 0, 30), {}, true, "I morgon 00:30"},
        {"sv", stockholm(2024, 4, 1, 23, 59), {}, false, "I morgon 23:59"},
        {"sv", stockholm(2024, 4, 2, 8, 0), {}, true, "tis 2 apr. kl. 08:00"},
        {"sv", stockholm(2024, 4, 2, 8, 0), {}, false, "tis 2 april"},
        {"sv", stockholm(2023, 12, 24, 15, 0), {}, true, "24 dec. 2023 kl. 15:00"},
        {"sv", stockholm(2023, 12, 24, 15, 0), {}, false, "24 december 2023"},
        {"sv", stockholm(2025, 1, 6, 9, 15), {}, true, "mån 6 jan. kl. 09:15"},
        {"sv", stockholm(2025, 1, 6, 9, 15), {}, false, "mån 6 januari"},
        {"sv", stockholm(2024, 3, 30, 9, 0), {}, true, "lör 30 mars kl. 09:00"},
        {"en", stockholm(2024, 4, 1, 7, 5), {}, true, "Tomorrow, 07:05"},
        {"en", stockholm(2024, 4, 2, 8, 0), {}, true, "Tue 2 Apr, 08:00"},
        {"nb", stockholm(2024, 3, 31, 12, 0), {}, true, "I dag kl. 12:00"},
        {"nb", stockholm(2023, 5, 17, 12, 0), {}, false, "17 mai 2023"},
        // Shown in Helsinki, 23:30 in Stockholm is already tomorrow.
        {"sv", stockholm(2024, 3, 31, 23, 30), kHelsinki, true, "I morgon 00:30"},
        {"sv", QDateTime(), {}, true, ""},
    };
    for (const Case& c : cases) {
        useLanguage(c.language);
        EXPECT_EQ(NSDate_Helper::stringForDisplayFromDate(c.date, c.zone, c.alwaysDisplayTime),
                  QString::fromUtf8(c.text))
            << c.text;
    }
    useLanguage("sv");
    EXPECT_EQ(NSDate_Helper::stringFromDateAndTimeZone(std::nullopt, true), QString());
    EXPECT_EQ(NSDate_Helper::stringFromDateAndTimeZone(ORVDateAndTimeZone(utc(2024, 3, 31, 20, 0), kHelsinki),
                                                       true),
              "I dag 23:00");
    // With no zone the brand's zone applies, here giving Stockholm's 22:00 for the same moment
    // that is 23:00 in Helsinki.
    EXPECT_EQ(NSDate_Helper::timeStringFromDate(utc(2024, 3, 31, 20, 0), {}), "22:00");
    EXPECT_EQ(
        NSDate_Helper::timeStringFromDateAndTimeZone(ORVDateAndTimeZone(utc(2024, 3, 31, 20, 0), kHelsinki)),
        "23:00");
    // No value gives a null text, not merely an empty one.
    EXPECT_TRUE(NSDate_Helper::timeStringFromDateAndTimeZone(std::nullopt).isNull());
}

TEST(NSDate_Helper, DayCountsAreCalendarDaysInTheZone) {
    struct Case {
        QDateTime from;
        QDateTime to;
        QTimeZone zone;
        qint64 days;
    };
    // Counts calendar dates, not 24-hour spans: two minutes across midnight count as one day, and
    // an earlier target gives a negative count. 2024 is a leap year, so 1 January to 31 December
    // is 365. In Helsinki, 23:30 Stockholm time is 00:30 the next day, so that case counts one.
    const Case cases[] = {
        {stockholm(2024, 3, 31, 0, 0), stockholm(2024, 4, 1, 0, 0), {}, 1},    // a 23-hour day
        {stockholm(2024, 10, 27, 0, 0), stockholm(2024, 10, 28, 0, 0), {}, 1}, // a 25-hour day
        {stockholm(2024, 3, 30, 23, 59), stockholm(2024, 3, 31, 0, 1), {}, 1},
        {stockholm(2024, 3, 31, 12, 0), stockholm(2024, 3, 30, 12, 0), {}, -1},
        {stockholm(2024, 3, 31, 12, 0), stockholm(2024, 3, 31, 23, 30), kHelsinki, 1},
        {stockholm(2024, 1, 1, 0, 0), stockholm(2024, 12, 31, 0, 0), {}, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSDate_Helper::daysUntilDate(c.from, c.to, c.zone), c.days)
            << c.from.toString(Qt::ISODate).toStdString();
    }
    // At that midnight Stockholm is still on winter time, UTC+1, so 00:00 local on 31 March is
    // 23:00 UTC the day before; Helsinki at UTC+2 gives 22:00.
    EXPECT_EQ(NSDate_Helper::dateAtMidnight(utc(2024, 3, 31, 10, 0)), utc(2024, 3, 30, 23, 0));
    EXPECT_EQ(NSDate_Helper::dateAtMidnight(utc(2024, 3, 31, 10, 0), kHelsinki), utc(2024, 3, 30, 22, 0));
}

TEST(NSDate_Helper, WireFormats) {
    const QDateTime moment = utc(2024, 5, 1, 12, 30);
    for (const char* language : {"sv", "nb", "en"}) {
        useLanguage(language);
        // The RFC 822 text keeps English names and GMT whatever language is set.
        EXPECT_EQ(NSDate_Helper::rfc822String(moment), "Wed, 01 May 2024 12:30:00 GMT") << language;
    }
    EXPECT_EQ(NSDate_Helper::rfc822String(utc(2024, 1, 5, 7, 3, 9)), "Fri, 05 Jan 2024 07:03:09 GMT");

    EXPECT_EQ(NSDate_Helper::timestampFormatString(), "yyyy-MM-dd HH:mm:ss");
    // The default timestamp is read as brand-zone wall time, so 14:30 in Stockholm summer time is
    // 12:30 UTC. A T between date and time does not match and gives an invalid date.
    EXPECT_EQ(NSDate_Helper::dateFromString("2024-05-01 14:30:00"), moment);
    EXPECT_FALSE(NSDate_Helper::dateFromString("2024-05-01T14:30:00").isValid());
    EXPECT_EQ(NSDate_Helper::dateFromString("01.05.2024 14.30", "dd.MM.yyyy HH.mm"), moment);

    struct Format {
        const char* zoneText;
        const char* text;
    };
    const Format formats[] = {
        // An offset, as orders keep their zone, fixes no wall clock: the brand's is shown.
        {"UTC+02:00", "2024-05-01, 14.30"}, {"UTC-05:30", "2024-05-01, 14.30"},
        {"", "2024-05-01, 14.30"},          {"UTC", "2024-05-01, 14.30"},
        {"no zone", "2024-05-01, 14.30"},   {"Europe/Helsinki", "2024-05-01, 15.30"},
    };
    // Only a named zone changes the wall clock. Offsets, an empty text, "UTC" and unknown text all
    // fall back to the brand's zone, which shows 14:30.
    for (const Format& f : formats) {
        EXPECT_EQ(
            NSDate_Helper::stringWithFormat(moment, "yyyy-MM-dd, HH.mm", QString::fromLatin1(f.zoneText)),
            f.text)
            << f.zoneText;
    }
    // With the brand set to tellano, the brand's zone shows 15:30, three hours ahead of UTC in
    // May.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"Brand", "tellano"}});
    EXPECT_EQ(NSDate_Helper::stringWithFormat(moment, NSDate_Helper::LocalTimeFormat, QTimeZone()),
              "2024-05-01 15:30");
}

TEST(NSDate_Helper, OrderTimesAreReadWithTheirOffsetOrNotAtAll) {
    const QDateTime moment = utc(2024, 5, 1, 12, 30);
    struct Case {
        const char* text;
        QDateTime date; // invalid: unreadable
    };
    // Accepted texts carry an offset, with or without a colon, or Z; +14:00 at 02:30 on 2 May is
    // still 12:30 UTC on 1 May. Sixty minutes, 30 February, a space for T, a missing offset or a
    // trailing space each give an invalid date.
    const Case cases[] = {
        {"2024-05-01T14:30:00+02:00", moment}, {"2024-05-01T14:30:00+0200", moment},
        {"2024-05-01T12:30:00Z", moment},      {"2024-05-01T07:00:00-05:30", moment},
        {"2024-05-02T02:30:00+14:00", moment}, {"2024-05-01T12:30:00+10:60", QDateTime()},
        {"2024-02-30T12:30:00Z", QDateTime()}, {"2024-05-01 12:30:00Z", QDateTime()},
        {"2024-05-01T12:30:00", QDateTime()},  {"2024-05-01T12:30:00+02:00 ", QDateTime()},
    };
    for (const Case& c : cases) {
        const QDateTime read = NSDate_Helper::dateFromIso8601string(QString::fromLatin1(c.text));
        EXPECT_EQ(read.isValid(), c.date.isValid()) << c.text;
        if (c.date.isValid()) {
            EXPECT_EQ(read, c.date) << c.text;
            // Readable texts come back in UTC, not in the text's offset.
            EXPECT_EQ(read.timeSpec(), Qt::UTC) << c.text;
        }
    }
}

TEST(NSDate_Helper, ThePastIsBeforeNow) {
    kit::Clock::setNow(utc(2024, 5, 1, 12, 0));
    // Only moments strictly before the test clock count as past; the clock's own second does not.
    EXPECT_TRUE(NSDate_Helper::dateIsInThePast(utc(2024, 5, 1, 11, 59, 59)));
    EXPECT_FALSE(NSDate_Helper::dateIsInThePast(utc(2024, 5, 1, 12, 0)));
    EXPECT_FALSE(NSDate_Helper::dateIsInThePast(utc(2024, 5, 1, 12, 0, 1)));
}

TEST(NSDate_Helper, TheIfModifiedSinceDateOfAFileIsItsCreationInRfc822) {
    const QString path = NSString_OrvantaLibrary::filePathForFileWithName("clientConfig.json");
    // Before the file exists the text is null.
    EXPECT_TRUE(NSString_OrvantaLibrary::notModifiedSinceDateRfc822StringForFilePath(path).isNull());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString text = NSString_OrvantaLibrary::notModifiedSinceDateRfc822StringForFilePath(path);
    // Uses the creation time where the file system reports one, else the last modification time.
    EXPECT_EQ(text, NSDate_Helper::rfc822String(QFileInfo(path).birthTime().isValid()
                                                    ? QFileInfo(path).birthTime()
                                                    : QFileInfo(path).lastModified()));
    EXPECT_TRUE(text.endsWith(" GMT"));
}
