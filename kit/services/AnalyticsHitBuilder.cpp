/*
 * Assembles analytics hits as maps from field name to text, each one starting with its hit type.
 * Optional texts go in only when they are not null. Amounts become decimal text and counts become
 * integer text. The tracker later merges its standing fields under these.
 */
#include "kit/services/AnalyticsHitBuilder.h"

#include "kit/services/AnalyticsFields.h"

namespace kit {

namespace {

// This tests for null, not empty: an empty but non-null text still adds its field with an empty
// value, while a default-constructed QString leaves the field out.
void insertIfPresent(AnalyticsHit& hit, const QString& field, const QString& value) {
    if (!value.isNull()) {
        hit.insert(field, value);
    }
}

/// An amount as the shortest decimal text that reads back the same.
QString amountText(double amount) {
    // Uses up to 15 significant digits, in the shorter of fixed or exponent form: 12.50 gives
    // "12.5", 100.0 gives "100" and 0.1 gives "0.1".
    return QString::number(amount, 'g', 15);
}

} // namespace

AnalyticsHit AnalyticsHitBuilder::createScreenView() {
    return {{AnalyticsFields::HitType, AnalyticsFields::ScreenViewHit}};
}

AnalyticsHit AnalyticsHitBuilder::createEventWithCategory(const QString& category, const QString& action,
                                                          const QString& label, std::optional<qint64> value) {
    AnalyticsHit hit{{AnalyticsFields::HitType, AnalyticsFields::EventHit}};
    insertIfPresent(hit, AnalyticsFields::EventCategory, category);
    insertIfPresent(hit, AnalyticsFields::EventAction, action);
    insertIfPresent(hit, AnalyticsFields::EventLabel, label);
    // A value of 0 is still sent; only an empty optional leaves the field out.
    if (value) {
        hit.insert(AnalyticsFields::EventValue, QString::number(*value));
    }
    return hit;
}

AnalyticsHit AnalyticsHitBuilder::createTransactionWithId(const QString& transactionId,
                                                          const QString& affiliation, double revenue,
                                                          double tax, double shipping,
                                                          const QString& currencyCode) {
    // Revenue, tax and shipping are always present, so a zero tax goes out as "0" and a
    // cancellation's -99.5 goes out as "-99.5".
    AnalyticsHit hit{{AnalyticsFields::HitType, AnalyticsFields::TransactionHit},
                     {AnalyticsFields::TransactionRevenue, amountText(revenue)},
                     {AnalyticsFields::TransactionTax, amountText(tax)},
                     {AnalyticsFields::TransactionShipping, amountText(shipping)}};
    insertIfPresent(hit, AnalyticsFields::TransactionId, transactionId);
    insertIfPresent(hit, AnalyticsFields::TransactionAffiliation, affiliation);
    insertIfPresent(hit, AnalyticsFields::CurrencyCode, currencyCode);
    return hit;
}

AnalyticsHit AnalyticsHitBuilder::createItemWithTransactionId(const QString& transactionId,
                                                              const QString& name, const QString& sku,
                                                              const QString& category, double price,
                                                              qint64 quantity, const QString& currencyCode) {
    // Price and quantity are always sent; the quantity is plain integer text, so 3 gives "3".
    AnalyticsHit hit{{AnalyticsFields::HitType, AnalyticsFields::ItemHit},
                     {AnalyticsFields::ItemPrice, amountText(price)},
                     {AnalyticsFields::ItemQuantity, QString::number(quantity)}};
    insertIfPresent(hit, AnalyticsFields::TransactionId, transactionId);
    insertIfPresent(hit, AnalyticsFields::ItemName, name);
    insertIfPresent(hit, AnalyticsFields::ItemSku, sku);
    insertIfPresent(hit, AnalyticsFields::ItemCategory, category);
    insertIfPresent(hit, AnalyticsFields::CurrencyCode, currencyCode);
    return hit;
}

} // namespace kit
