/*
 * Checks the value that pairs a moment with a zone. It covers reading ISO 8601 texts, where an
 * offset with a colon also becomes the value's zone, and the local time text. That text follows a
 * named zone the value carries, else the brand's wall clock. It also covers equality, which needs
 * both the moment and the zone to match.
 */
#include "core/ORVClientConfigManager.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "kit/foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace

// The offset of a text fixes its moment; the local time is the brand's wall clock at that moment.
TEST(ORVDateAndTimeZone, Iso8601TextsGiveTheMomentAndTheZoneOfAnOffsetWithAColon) {
    struct Case {
        const char* text;
        QDateTime date;
        std::optional<int> zoneOffsetSeconds;
        const char* localTime;
    };
    // The +03:00 case shows that an offset does not set the wall clock: 11:30 UTC is shown as
    // 13:30 Stockholm time, not 14:30.
    const Case cases[] = {
        {"2024-05-01T14:30:00+02:00", utc(2024, 5, 1, 12, 30), 7200, "2024-05-01 14:30"},
        {"2024-05-01T14:30:00+03:00", utc(2024, 5, 1, 11, 30), 10800, "2024-05-01 13:30"},
        {"2024-05-01T14:30:00-05:30", utc(2024, 5, 1, 20, 0), -19800, "2024-05-01 22:00"},
        // An offset of the other side of a change of the clocks: summer time, and winter time.
        {"2027-03-30T10:10:00+01:00", utc(2027, 3, 30, 9, 10), 3600, "2027-03-30 11:10"},
        {"2027-11-01T12:10:00+02:00", utc(2027, 11, 1, 10, 10), 7200, "2027-11-01 11:10"},
        // Without a colon the text has 24 characters: a moment and no zone (the brand's is used).
        {"2024-05-01T14:30:00+0300", utc(2024, 5, 1, 11, 30), std::nullopt, "2024-05-01 13:30"},
        {"2024-05-01T14:30:00Z", utc(2024, 5, 1, 14, 30), std::nullopt, "2024-05-01 16:30"},
        {"2024-01-15T08:00:00+00:00", utc(2024, 1, 15, 8, 0), 0, "2024-01-15 09:00"},
        // Not a time: no moment.
        {"2024-05-01T14:30:00", {}, std::nullopt, nullptr},
        {"2024-05-01 14:30:00+02:00", {}, 7200, nullptr},
        {"2024-02-30T14:30:00+02:00", {}, 7200, nullptr},
        {"2024-05-01T14:30:00.250+02:00", {}, std::nullopt, nullptr},
        {"", {}, std::nullopt, nullptr},
    };
    // A text may give a zone with no moment: with a space for T or with 30 February, the +02:00
    // zone still comes out. Fractional seconds give neither.
    for (const Case& c : cases) {
        const ORVDateAndTimeZone value = ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String(c.text);
        EXPECT_EQ(value.date(), c.date) << c.text;
        EXPECT_EQ(value.timeZone().isValid(), c.zoneOffsetSeconds.has_value()) << c.text;
        if (c.zoneOffsetSeconds) {
            // Measured at a fixed May moment; an offset zone gives the same offset at any date.
            EXPECT_EQ(value.timeZone().offsetFromUtc(utc(2024, 5, 1, 0, 0)), *c.zoneOffsetSeconds) << c.text;
        }
        // Without a moment the local time is a null text.
        EXPECT_EQ(value.localTime(), c.localTime ? QString::fromLatin1(c.localTime) : QString()) << c.text;
    }
}

TEST(ORVDateAndTimeZone, LocalTimeIsInTheValuesNamedZoneElseTheBrands) {
    const QDateTime moment = utc(2024, 5, 1, 12, 30);
    EXPECT_EQ(ORVDateAndTimeZone(moment, QTimeZone("Europe/Helsinki")).localTime(), "2024-05-01 15:30");
    // An empty zone, an offset text or unknown text leaves the brand's wall clock, here
    // Stockholm's 14:30, while the named Helsinki zone gives 15:30.
    EXPECT_EQ(ORVDateAndTimeZone(moment, QTimeZone()).localTime(), "2024-05-01 14:30");
    EXPECT_EQ(ORVDateAndTimeZone::dateAndTimeZoneWithDate(moment, "UTC-01:00").localTime(),
              "2024-05-01 14:30");
    EXPECT_EQ(ORVDateAndTimeZone::dateAndTimeZoneWithDate(moment, "no zone").localTime(), "2024-05-01 14:30");
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"Brand", "tellano"}});
    // Changing the brand to tellano moves the fallback wall clock to 15:30.
    EXPECT_EQ(ORVDateAndTimeZone(moment, QTimeZone()).localTime(), "2024-05-01 15:30");

    kit::Clock::setNow(utc(2024, 5, 1, 8, 0));
    ORVLocalization::sharedLocalization().setLanguageToLocale("en");
    // The clock is set to 08:00 UTC on the same day, so the pretty form says Today.
    EXPECT_EQ(ORVDateAndTimeZone(moment, QTimeZone("Europe/Helsinki")).prettyLocalTime(), "Today, 15:30");
}

TEST(ORVDateAndTimeZone, EqualOnlyWithTheSameMomentAndTheSameZone) {
    const QDateTime moment = utc(2024, 5, 1, 12, 30);
    const QTimeZone plusTwo(7200);
    struct Case {
        ORVDateAndTimeZone left;
        ORVDateAndTimeZone right;
        bool equal;
    };
    // Offset zones with equal seconds match, and a parsed text matches a value built from its
    // moment and offset. A named zone never equals an offset zone, even with the same offset on
    // that date. An empty zone or empty moment on both sides is still unequal.
    const Case cases[] = {
        {{moment, plusTwo}, {moment, QTimeZone(7200)}, true},
        {ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String("2024-05-01T14:30:00+02:00"),
         {moment, plusTwo},
         true},
        {{moment, plusTwo}, {moment, QTimeZone("Europe/Stockholm")}, false},
        {{moment, plusTwo}, {moment.addSecs(1), plusTwo}, false},
        {{moment, QTimeZone()}, {moment, QTimeZone()}, false},
        {{QDateTime(), plusTwo}, {QDateTime(), plusTwo}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left.isEqualToDateAndTimeZone(c.right), c.equal);
    }
}
