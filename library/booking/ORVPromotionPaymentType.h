#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

class ORVPaymentType;

/// One payment method a promotion is valid for: a kind ("Type"), or for methods the card
/// processor holds ("external") a brand ("Brand").
class ORVPromotionPaymentType {
public:
    /// Reads "Type" and "Brand"; what is absent or not a text stays absent.
    static std::shared_ptr<ORVPromotionPaymentType>
    promotionPaymentTypeWithJSONDictionary(const QJsonObject& dictionary);
    explicit ORVPromotionPaymentType(const QJsonObject& dictionary);
    ORVPromotionPaymentType() = default;

    /// Ignoring letter case: an "external" entry matches a method with its brand (whatever the
    /// method's kind); any other entry matches a method of its kind. An entry without a kind
    /// matches nothing.
    bool matchesPaymentType(const ORVPaymentType* paymentType) const;

    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString brand() const { return m_brand; }
    void setBrand(const QString& brand) { m_brand = brand; }

private:
    QString m_type;
    QString m_brand;
};
