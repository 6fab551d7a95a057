#pragma once

#include "booking/ORVPromotionPaymentType.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <limits>
#include <memory>

class ORVPaymentType;

/// A promotion the price answer offers. A payment-type promotion (type 1) lowers the trip's
/// price to its total when a payment method it is valid for is chosen.
class ORVPromotion {
public:
    /// The amount of a promotion that names none: the largest signed 64-bit value, so that it
    /// never lowers a price.
    static constexpr quint64 AbsentAmount = static_cast<quint64>(std::numeric_limits<qint64>::max());
    static inline const QString PaymentTypesType = QStringLiteral("PaymentTypes");

    /// Reads "TotalAmount" and "DiscountAmount" (whole numbers from 0 up to `AbsentAmount`;
    /// anything else reads as absent), "Currency", "Id", "Type" and the objects of
    /// "PaymentTypes", leniently.
    static std::shared_ptr<ORVPromotion> promotionWithJsonDictionary(const QJsonObject& dictionary);
    explicit ORVPromotion(const QJsonObject& dictionary);
    ORVPromotion() = default;

    /// 1 for exactly "PaymentTypes", 0 for anything else.
    static int promotionTypeForString(const QString& text);
    /// The text key of the discount a method got: by kind, for the online-wallet account, a
    /// card, a travel account or an invoice; the empty text for any other method or none.
    static QString hasReceivedDiscountStringKeyForPaymentType(const ORVPaymentType* paymentType);

    /// A payment-type promotion with an entry that matches the method.
    bool paymentTypeIsValidForPromotion(const ORVPaymentType* paymentType) const;
    /// Any of `paymentTypes` is valid for the promotion.
    bool arrayContainsValidPaymentTypeForPromotion(
        const QList<std::shared_ptr<ORVPaymentType>>& paymentTypes) const;
    /// The downloaded texts hold a non-empty text under the promotion's id.
    bool isEnabledInStringsApi() const;

    quint64 totalAmount() const { return m_totalAmount; }
    void setTotalAmount(quint64 amount) { m_totalAmount = amount; }
    quint64 discountAmount() const { return m_discountAmount; }
    void setDiscountAmount(quint64 amount) { m_discountAmount = amount; }
    QString currency() const { return m_currency; }
    void setCurrency(const QString& currency) { m_currency = currency; }
    QString promotionId() const { return m_promotionId; }
    void setPromotionId(const QString& promotionId) { m_promotionId = promotionId; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QList<std::shared_ptr<ORVPromotionPaymentType>> validPaymentTypes() const { return m_validPaymentTypes; }
    void setValidPaymentTypes(const QList<std::shared_ptr<ORVPromotionPaymentType>>& types) {
        m_validPaymentTypes = types;
    }

private:
    quint64 m_totalAmount = AbsentAmount;
    quint64 m_discountAmount = AbsentAmount;
    QString m_currency;
    QString m_promotionId;
    int m_type = 0;
    QList<std::shared_ptr<ORVPromotionPaymentType>> m_validPaymentTypes;
};
