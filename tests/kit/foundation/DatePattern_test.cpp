/*
 * Tests three helpers. The first translates date patterns written with letters such as EEE, a and
 * SSS into Qt format strings. The second is a formatter that writes and reads times in a given
 * zone and locale, and the third looks up time zones from abbreviations, UTC offsets and zone ids.
 * Each test runs a table of cases and reports the failing pattern or abbreviation.
 */
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/DatePattern.h"
#include "kit/foundation/TimeZones.h"

#include <gtest/gtest.h>

TEST(DatePattern, TranslatesFieldsQuotesAndLiterals) {
    // The expected outputs show the rules. Every non-field run, even a single space or colon, is
    // wrapped in quotes. y and yyy become yyyy while yy stays; MMMMM becomes MMM and LLLL becomes
    // MMMM; EEE and EEEE become ddd and dddd; a becomes Ap, SSS becomes zzz and Z becomes t. A
    // doubled quote stays a literal quote, both inside quoted text and on its own.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd HH:mm", "yyyy'-'MM'-'dd' 'HH':'mm"},
        {"EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'", "ddd', 'dd' 'MMM' 'yyyy' 'HH':'mm':'ss' GMT'"},
        {"EEEE d MMMM", "dddd' 'd' 'MMMM"},
        {"'Idag' HH:mm", "'Idag 'HH':'mm"},
        {"'I dag kl.' H.mm", "'I dag kl. 'H'.'mm"},
        {"h:mm a", "h':'mm' 'Ap"},
        {"y yy yyy", "yyyy' 'yy' 'yyyy"},
        {"M MM MMM MMMM MMMMM LLLL", "M' 'MM' 'MMM' 'MMMM' 'MMM' 'MMMM"},
        {"HH:mm:ss.SSS Z", "HH':'mm':'ss'.'zzz' 't"},
        {"'it''s' HH", "'it''s 'HH"},
        {"''HH''", "''HH''"},
        {"HH'''' 'x", "HH''''' x'"},
        {"dd. MMM", "dd'. 'MMM"},
        {"G D w Q yyyy", "'    'yyyy"},
        {"'unterminated", "'unterminated'"},
        {"", ""},
        {"åäö", "'åäö'"},
    };
    // G, D, w and Q are dropped while the spaces between them stay, giving four quoted spaces. An
    // unterminated quote is closed at the end, letters outside a to z such as åäö are quoted as
    // literals, and an empty pattern stays empty.
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(kit::DatePattern::qtFormat(QString::fromUtf8(pattern)), QString::fromUtf8(expected))
            << pattern;
    }
}

TEST(DateFormatter, WritesInItsZoneWithItsLocalesNames) {
    const QDateTime moment(QDate(2024, 5, 1), QTime(12, 30), QTimeZone::utc());
    struct Case {
        const char* pattern;
        QByteArray zone;
        const char* locale;
        const char* expected;
    };
    // Worked offsets: 12:30 UTC is 14:30 in Stockholm and 15:30 in Helsinki, two and three hours
    // ahead at this instant, and 1:30 PM in London. Day and month names come from the given
    // locale, so the same EEE field gives an English or a Swedish abbreviation.
    const Case cases[] = {
        {"EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'", "UTC", "en_US", "Wed, 01 May 2024 12:30:00 GMT"},
        {"yyyy-MM-dd HH:mm", "Europe/Stockholm", "C", "2024-05-01 14:30"},
        {"yyyy-MM-dd HH:mm", "Europe/Helsinki", "C", "2024-05-01 15:30"},
        {"EEE d MMMM 'kl.' HH:mm", "Europe/Stockholm", "sv", "ons 1 maj kl. 14:30"},
        {"EEEE d. MMMM", "Europe/Oslo", "nb", "onsdag 1. mai"},
        {"'Today,' h:mm a", "Europe/London", "en", "Today, 1:30 PM"},
        {"''HH'' 'o''clock'", "UTC", "C", "'12' o'clock"},
    };
    for (const Case& c : cases) {
        const kit::DateFormatter formatter(c.pattern, QTimeZone(c.zone),
                                           QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(formatter.stringFromDate(moment), QString::fromUtf8(c.expected)) << c.pattern;
    }
    // An invalid date formats as an empty string.
    EXPECT_EQ(kit::DateFormatter("yyyy", QTimeZone::utc()).stringFromDate(QDateTime()), "");
}

TEST(DateFormatter, ReadsWallClockTimesInItsZone) {
    const kit::DateFormatter stockholm("yyyy-MM-dd HH:mm:ss", QTimeZone("Europe/Stockholm"));
    // Input is wall-clock time in the formatter's zone, and the result is compared in UTC: 14:30
    // in Stockholm in summer is 12:30 UTC, and 09:00 in winter is 08:00 UTC, one hour ahead.
    EXPECT_EQ(stockholm.dateFromString("2024-05-01 14:30:00"),
              QDateTime(QDate(2024, 5, 1), QTime(12, 30), QTimeZone::utc()));
    EXPECT_EQ(stockholm.dateFromString("2024-01-15 09:00:00"),
              QDateTime(QDate(2024, 1, 15), QTime(8, 0), QTimeZone::utc()));
    // Refused inputs: empty text, a date missing the pattern's time part, month 13, and a word.
    for (const char* text : {"", "2024-05-01", "2024-13-01 10:00:00", "yesterday"}) {
        EXPECT_FALSE(stockholm.dateFromString(text).isValid()) << text;
    }
    const kit::DateFormatter day("yyyy-MM-dd", QTimeZone("Europe/Helsinki"));
    // A date-only pattern reads as local midnight; at Helsinki's two-hour offset that is 22:00 UTC
    // on the previous day.
    EXPECT_EQ(day.dateFromString("2024-03-31"),
              QDateTime(QDate(2024, 3, 30), QTime(22, 0), QTimeZone::utc()));
}

TEST(TimeZones, AbbreviationsNameOffsetZonesAndZoneIds) {
    struct Case {
        const char* abbreviation;
        int offsetSeconds;
        bool valid;
    };
    // Offsets are in seconds; UTC-05:30 is -(5 × 3600 + 30 × 60) = -19800. Hours may be written
    // with a colon, as four digits or as one digit. An hour of 15, a minute of 60, a named zone
    // with an offset such as CEST+1, an empty string and an unknown zone id are all expected to
    // give an invalid zone.
    const Case cases[] = {
        {"UTC", 0, true},
        {"GMT", 0, true},
        {"UTC+02:00", 7200, true},
        {"UTC-05:30", -19800, true},
        {"GMT+0100", 3600, true},
        {"UTC+2", 7200, true},
        {"UTC+15:00", 0, false},
        {"UTC+02:60", 0, false},
        {"CEST+1", 0, false},
        {"", 0, false},
        {"Nowhere/Atlantis", 0, false},
    };
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), QTimeZone::utc());
    for (const Case& c : cases) {
        const QTimeZone zone = kit::TimeZones::timeZoneWithAbbreviation(c.abbreviation);
        EXPECT_EQ(zone.isValid(), c.valid) << c.abbreviation;
        if (c.valid) {
            EXPECT_EQ(zone.offsetFromUtc(winter), c.offsetSeconds) << c.abbreviation;
        }
    }
    // A zone id passes through unchanged, and two spellings of the same offset give equal zones.
    EXPECT_EQ(kit::TimeZones::timeZoneWithAbbreviation("Europe/Helsinki").id(), "Europe/Helsinki");
    EXPECT_EQ(kit::TimeZones::timeZoneWithAbbreviation("UTC+02:00"),
              kit::TimeZones::timeZoneWithAbbreviation("GMT+2"));
}
