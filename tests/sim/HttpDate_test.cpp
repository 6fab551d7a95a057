/*
 * Checks sim::HttpDate against one fixed UTC instant. parse must accept the forms clients send:
 * full form, two-digit year, long weekday, no weekday, numeric offset, Z and UT zones, and extra
 * spaces. It must reject empty text, impossible dates and times, unknown months and zones, and
 * other layouts. format must write GMT text that parses back to the same instant.
 */
#include "sim/http/HttpDate.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QDateTime Reference(QDate(1994, 11, 6), QTime(8, 49, 37), QTimeZone::utc());

} // namespace

TEST(HttpDate, ReadsTheDateFormsClientsSend) {
    const char* forms[] = {
        "Sun, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 94 08:49:37 GMT",      "Sunday, 06-Nov-94 08:49:37 GMT",
        "06 nov 1994 08:49:37 UT",       "Sun, 06 Nov 1994 09:49:37 +0100", " Sun,  06 Nov 1994 08:49:37 Z ",
    };
    for (const char* form : forms) {
        EXPECT_EQ(sim::HttpDate::parse(form), Reference) << form;
    }
    // Without seconds the result lands 37 seconds before the reference, so missing seconds read as
    // zero.
    EXPECT_EQ(sim::HttpDate::parse("Sun, 06 Nov 1994 08:49 GMT"), Reference.addSecs(-37));
    // A two-digit year of 15 reads as 2015.
    EXPECT_EQ(sim::HttpDate::parse("Thu, 01 Jan 15 00:00:00 GMT")->date().year(), 2015);
}

TEST(HttpDate, RejectsWhatIsNoDate) {
    const char* texts[] = {"",
                           "yesterday",
                           "Sun, 31 Feb 1994 08:49:37 GMT",
                           "Sun, 06 Nov 1994 25:49:37 GMT",
                           "Sun, 06 Foo 1994 08:49:37 GMT",
                           "Sun, 06 Nov 1994 08:49:37 CEST",
                           "Sun, 06 Nov 1994 08:49:37",
                           "Sun, 06 Nov 994 08:49:37 GMT",
                           "1994-11-06T08:49:37Z"};
    for (const char* text : texts) {
        EXPECT_FALSE(sim::HttpDate::parse(text).has_value()) << text;
    }
}

TEST(HttpDate, FormatsInGmtAndReadsItBack) {
    const QDateTime stockholm(QDate(2024, 3, 5), QTime(9, 4, 5), QTimeZone("Europe/Stockholm"));
    // 09:04:05 in Stockholm in early March is standard time, one hour ahead of GMT, so it is
    // written as 08:04:05 GMT.
    EXPECT_EQ(sim::HttpDate::format(stockholm), "Tue, 05 Mar 2024 08:04:05 GMT");
    // QDateTime equality compares instants, so the GMT value read back equals the Stockholm one.
    EXPECT_EQ(sim::HttpDate::parse(sim::HttpDate::format(stockholm)), stockholm);
}
