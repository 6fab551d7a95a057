/*
 * Checks the analytics helper against the shared web analytics service. Calls made before a
 * tracker exists send nothing. Once a tracker with an id exists, the session language and the last
 * screen name stay on it, so later hits, events included, carry them.
 */
#include "core/ORVGoogleAnalyticsHelper.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"

#include <gtest/gtest.h>

namespace F = kit::AnalyticsFields;

// No trackerWithTrackingId call has been made yet, so none of these three calls leaves a hit.
TEST(ORVGoogleAnalyticsHelper, NothingIsSentWhileThereIsNoTracker) {
    ORVGoogleAnalyticsHelper::setSessionLanguage("sv");
    ORVGoogleAnalyticsHelper::sendScreenName("Boka taxi", false);
    ORVGoogleAnalyticsHelper::sendEventWithCategory("Push", "open", "Ja", 1);
    EXPECT_TRUE(kit::WebAnalytics::sharedInstance().hits().isEmpty());
}

TEST(ORVGoogleAnalyticsHelper, ScreenNameAndLanguageStayOnTheTrackerForLaterHits) {
    kit::WebAnalytics& analytics = kit::WebAnalytics::sharedInstance();
    analytics.trackerWithTrackingId("UA-1");

    ORVGoogleAnalyticsHelper::setSessionLanguage("nb");
    ORVGoogleAnalyticsHelper::sendScreenName("Inställningar", false);
    // A screen view sent with false waits in the queue instead of going out at once.
    EXPECT_EQ(analytics.queuedHits().size(), 1);
    ORVGoogleAnalyticsHelper::sendEventWithCategory("Translation", "missing key", {}, std::nullopt);
    ORVGoogleAnalyticsHelper::sendScreenName("Språk", true);

    // By the end the queue is empty and all three hits have gone out, in the order they were sent.
    EXPECT_TRUE(analytics.queuedHits().isEmpty());
    const QList<kit::AnalyticsHit> hits = analytics.dispatchedHits();
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(hits[0].value(F::HitType), "screenview");
    // The event has no label and no value, so it carries neither field. It holds the tracker id,
    // hit type, category and action, plus the screen name and language set earlier.
    EXPECT_EQ(hits[1], (kit::AnalyticsHit{{"&tid", "UA-1"},
                                          {"&t", "event"},
                                          {"&cd", "Inställningar"},
                                          {"&cd1", "nb"},
                                          {"&ec", "Translation"},
                                          {"&ea", "missing key"}}));
    EXPECT_EQ(hits[2].value(F::ScreenName), "Språk");
    EXPECT_EQ(hits[2].value(F::customDimension(1)), "nb");
}
