#pragma once

#include <QString>
#include <optional>

/// The library's one way into web analytics: screen views, events and the language dimension,
/// all on the analytics service's default tracker (nothing is sent while there is none).
class ORVGoogleAnalyticsHelper {
public:
    ORVGoogleAnalyticsHelper() = delete;

    /// Keeps `screenName` on the tracker for later hits and sends a screen view; with
    /// `immediateDispatch` the queued hits go out at once.
    static void sendScreenName(const QString& screenName, bool immediateDispatch);
    /// Sends one event; absent texts and an absent value are left out of it.
    static void sendEventWithCategory(const QString& category, const QString& action, const QString& label,
                                      std::optional<qint64> value);
    /// Custom dimension 1 of every later hit: the two-letter language.
    static void setSessionLanguage(const QString& language);
};
