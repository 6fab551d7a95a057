/*
 * Wraps the shared web-analytics instance. Each call fetches the default tracker anew and skips
 * the hit when there is none, so calls made before a tracker exists are dropped, not held back.
 */
#include "core/ORVGoogleAnalyticsHelper.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"

namespace {

// The index of the custom dimension that carries the session language.
constexpr int LanguageDimension = 1;

} // namespace

void ORVGoogleAnalyticsHelper::sendScreenName(const QString& screenName, bool immediateDispatch) {
    kit::WebAnalytics& analytics = kit::WebAnalytics::sharedInstance();
    if (const auto tracker = analytics.defaultTracker()) {
        // Set on the tracker before the screen view is sent, so this hit and later ones carry the
        // name.
        tracker->set(kit::AnalyticsFields::ScreenName, screenName);
        tracker->send(kit::AnalyticsHitBuilder::createScreenView());
    }
    // Dispatch runs even without a tracker and flushes whatever hits were queued earlier.
    if (immediateDispatch) {
        analytics.dispatch();
    }
}

void ORVGoogleAnalyticsHelper::sendEventWithCategory(const QString& category, const QString& action,
                                                     const QString& label, std::optional<qint64> value) {
    if (const auto tracker = kit::WebAnalytics::sharedInstance().defaultTracker()) {
        tracker->send(kit::AnalyticsHitBuilder::createEventWithCategory(category, action, label, value));
    }
}

void ORVGoogleAnalyticsHelper::setSessionLanguage(const QString& language) {
    if (const auto tracker = kit::WebAnalytics::sharedInstance().defaultTracker()) {
        // Stored on the tracker, not sent, so the language goes out only with the next hits.
        tracker->set(kit::AnalyticsFields::customDimension(LanguageDimension), language);
    }
}
