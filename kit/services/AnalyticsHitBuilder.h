#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace kit {

/// One web-analytics hit: its parameters by field name (see AnalyticsFields), all as texts.
using AnalyticsHit = QMap<QString, QString>;

/// Makes the hits a tracker sends. An absent text or value leaves its field out.
class AnalyticsHitBuilder {
public:
    AnalyticsHitBuilder() = delete;

    static AnalyticsHit createScreenView();
    static AnalyticsHit createEventWithCategory(const QString& category, const QString& action,
                                                const QString& label, std::optional<qint64> value);
    /// An e-commerce transaction (a placed order, or a cancelled one with negative amounts).
    static AnalyticsHit createTransactionWithId(const QString& transactionId, const QString& affiliation,
                                                double revenue, double tax, double shipping,
                                                const QString& currencyCode);
    /// One line of an e-commerce transaction.
    static AnalyticsHit createItemWithTransactionId(const QString& transactionId, const QString& name,
                                                    const QString& sku, const QString& category, double price,
                                                    qint64 quantity, const QString& currencyCode);
};

} // namespace kit
