/*
 * Checks the analytics services. WebAnalytics trackers build hits as key-value maps and queue them
 * for timed or explicit dispatch, UsageAnalytics records named events, and TagManager opens
 * containers on a later turn and answers macros and stored values. Each service is reached through
 * its shared instance, and testsupport::advance drives time, so dispatch intervals, callback turns
 * and refresh times happen on demand. Logging is off until enabled, and each log line is a JSON
 * object that logLines reads back.
 */
#include "kit/foundation/Clock.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/TagManager.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace F = kit::AnalyticsFields;

namespace {

// Reads a log file as one JSON object per line. Empty pieces, such as the one after a trailing
// newline, are skipped, and a file that cannot be opened gives an empty list.
QList<QJsonObject> logLines(const QString& path) {
    QFile file(path);
    QList<QJsonObject> lines;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty()) {
                lines.append(QJsonDocument::fromJson(line).object());
            }
        }
    }
    return lines;
}

} // namespace

// The first tracker created becomes the default, and a second does not replace it. Fields set on
// the tracker are merged into each hit sent afterwards, so the first event carries the screen name
// and dimension 1. An empty label and no value leave &el and &ev out. Setting the screen name to
// an empty value removes it from later hits, and the value 3 is sent as the text "3".
TEST(WebAnalytics, TrackerFieldsGoWithEveryLaterHitAndTheHitsOwnFieldsWin) {
    kit::WebAnalytics& analytics = kit::WebAnalytics::sharedInstance();
    EXPECT_EQ(analytics.defaultTracker(), nullptr);
    const auto tracker = analytics.trackerWithTrackingId("UA-1");
    EXPECT_EQ(analytics.trackerWithTrackingId("UA-2") == analytics.defaultTracker(), false);
    EXPECT_EQ(analytics.defaultTracker(), tracker);

    tracker->set(F::ScreenName, "Boka taxi");
    tracker->set(F::customDimension(1), "sv");
    tracker->send(kit::AnalyticsHitBuilder::createEventWithCategory("Push", "open", {}, std::nullopt));
    tracker->send(kit::AnalyticsHitBuilder::createScreenView());
    tracker->set(F::ScreenName, {});
    tracker->send(kit::AnalyticsHitBuilder::createEventWithCategory("Språk", "change", "nb", 3));

    const QList<kit::AnalyticsHit> hits = analytics.hits();
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(hits[0], (kit::AnalyticsHit{{"&tid", "UA-1"},
                                          {"&t", "event"},
                                          {"&cd", "Boka taxi"},
                                          {"&cd1", "sv"},
                                          {"&ec", "Push"},
                                          {"&ea", "open"}}));
    EXPECT_EQ(hits[1].value(F::HitType), "screenview");
    EXPECT_EQ(hits[1].value(F::ScreenName), "Boka taxi");
    EXPECT_FALSE(hits[2].contains(F::ScreenName));
    EXPECT_EQ(hits[2].value(F::EventLabel), "nb");
    EXPECT_EQ(hits[2].value(F::EventValue), "3");
}

// With a 20-second interval, one hit waits through 19 seconds, and no log file exists yet. The log
// is enabled before the 20th second, so that dispatch is logged too. After the explicit dispatch
// of a transaction and an item, the log holds three lines.
TEST(WebAnalytics, QueuedHitsGoOutAtEachIntervalOrOnDemandAndTheLogHoldsOneLineEach) {
    kit::WebAnalytics& analytics = kit::WebAnalytics::sharedInstance();
    analytics.setDispatchInterval(20);
    const auto tracker = analytics.trackerWithTrackingId("UA-1");
    tracker->send(kit::AnalyticsHitBuilder::createScreenView());
    testsupport::advance(19);
    EXPECT_EQ(analytics.queuedHits().size(), 1);
    EXPECT_FALSE(QFile::exists(analytics.log().filePath()));

    analytics.log().setEnabled(true);
    testsupport::advance(1);
    EXPECT_TRUE(analytics.queuedHits().isEmpty());
    EXPECT_EQ(analytics.dispatchedHits().size(), 1);

    // The third and fourth arguments of the transaction come out as the &tr and &tt text checked
    // below.
    tracker->send(kit::AnalyticsHitBuilder::createTransactionWithId("57", "Booking", 125, 7.08, 0, "SEK"));
    tracker->send(kit::AnalyticsHitBuilder::createItemWithTransactionId("57", "Betala i bil", "B_1",
                                                                        "Kategori", 125, 1, "SEK"));
    analytics.dispatch();
    const QList<QJsonObject> lines = logLines(analytics.log().filePath());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1]["hit"]["&t"], "transaction");
    EXPECT_EQ(lines[1]["hit"]["&tr"], "125");
    EXPECT_EQ(lines[1]["hit"]["&tt"], "7.08");
    EXPECT_EQ(lines[2]["hit"]["&in"], "Betala i bil");
    EXPECT_EQ(lines[2]["hit"]["&iq"], "1");
    // Time is not advanced between the dispatch and this check, so the logged time equals
    // Clock::now to the millisecond.
    EXPECT_EQ(lines[2]["time"], kit::Clock::now().toString(Qt::ISODateWithMs));
}

// An event logged before startSession still counts, giving two events. Only logEvent writes to the
// log, because the session, crash-reporting and location calls add no lines.
TEST(UsageAnalytics, RecordsNamedEventsWithTheirParametersInOrder) {
    kit::UsageAnalytics& analytics = kit::UsageAnalytics::sharedInstance();
    analytics.log().setEnabled(true);
    analytics.logEvent("COMPANYFORM-SUBMITTED");
    analytics.setCrashReportingEnabled(true);
    analytics.startSession("KEY");
    analytics.logEvent("ADDRESSPICK", {{"method", "MAP"}});
    analytics.setLatitude(59.33, 18.06, 10, 12);

    ASSERT_EQ(analytics.events().size(), 2);
    EXPECT_EQ(analytics.events("ADDRESSPICK").front().parameters.value("method"), "MAP");
    EXPECT_TRUE(analytics.isSessionStarted());
    EXPECT_TRUE(analytics.crashReportingEnabled());
    EXPECT_EQ(analytics.location()->longitude, 18.06);
    const QList<QJsonObject> lines = logLines(analytics.log().filePath());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["event"], "COMPANYFORM-SUBMITTED");
    EXPECT_EQ(lines[1]["parameters"].toObject(), (QJsonObject{{"method", "MAP"}}));
}

// The open callback does not run inside openContainerById but on the next turn, so opened stays
// null until advance(0). lastRefreshTime is in milliseconds: seconds since the epoch times 1000.
TEST(TagManager, AContainerArrivesAfterTheOpenCallAndAnswersMacrosThroughItsHandlers) {
    kit::TagManager& tags = kit::TagManager::sharedInstance();
    tags.setLoggerLevel(5);
    std::shared_ptr<kit::TagContainer> opened;
    tags.openContainerById("GTM-1", kit::TagManager::OpenType::PreferFresh, std::nullopt,
                           [&](std::shared_ptr<kit::TagContainer> container) { opened = container; });
    EXPECT_EQ(opened, nullptr);
    testsupport::advance(0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->containerId(), "GTM-1");
    EXPECT_EQ(opened->lastRefreshTime(), kit::Clock::secondsSinceEpoch() * 1000);

    // Only the macro named Locale has a handler; an unhandled name gives an invalid QVariant and
    // not empty text.
    opened->registerFunctionCallMacroHandler(
        [](const QString& name, const QVariantMap&) { return QVariant(name + "!"); }, "Locale");
    EXPECT_EQ(opened->valueForMacro("Locale").toString(), "Locale!");
    EXPECT_FALSE(opened->valueForMacro("AppPrefix").isValid());

    // int64ForKey accepts both a number and numeric text, and stringForKey gives an empty string
    // for a missing key.
    opened->setValues({{"text", "a"}, {"count", 12}, {"countText", "13"}});
    EXPECT_EQ(opened->stringForKey("text"), "a");
    EXPECT_EQ(opened->stringForKey("missing"), "");
    EXPECT_EQ(opened->int64ForKey("count"), 12);
    EXPECT_EQ(opened->int64ForKey("countText"), 13);

    // After 900 seconds a refresh is counted once and moves lastRefreshTime to the new clock
    // reading.
    testsupport::advance(900);
    opened->refresh();
    EXPECT_EQ(opened->refreshCount(), 1);
    EXPECT_EQ(opened->lastRefreshTime(), kit::Clock::secondsSinceEpoch() * 1000);

    // The manager keeps each pushed event with its parameters, so the price can be read back as an
    // int.
    tags.pushEvent("orderPlaced", {{"price", 125}});
    ASSERT_EQ(tags.events().size(), 1);
    EXPECT_EQ(tags.events().front().parameters.value("price").toInt(), 125);
}
