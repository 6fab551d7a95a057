#pragma once

#include <QString>

/// The local record of rated orders (one `DbFeedback` per order), so that a rating is not
/// offered twice, and the wire names of the rating categories.
class ORVFeedbackManager {
public:
    ORVFeedbackManager() = delete;

    /// Stores the rating and comment of the order, replacing an earlier record, and saves.
    static void feedbackForOrderId(qint64 orderId, float rating, const QString& comment);
    /// The stored rating in whole units (truncated); -1 when the order has no record.
    static qint64 feedbackForOrderId(qint64 orderId);
    /// "driver", "vehicle" and "app" for the three category text keys, else "unknown".
    static QString salesWebStringForKey(const QString& key);
};
