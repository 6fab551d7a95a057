/*
 * Reads a promotion from a booking-service object: its total and discount amounts, currency, id,
 * type and the payment methods it applies to. It then answers whether one payment method or any of
 * a list qualifies, which text key reports a received discount for a method, and whether the texts
 * service has a text for the promotion. Only a promotion whose type text equals PaymentTypesType
 * (type 1) accepts any payment method.
 */
#include "booking/ORVPromotion.h"

#include "core/ORVLenientJson.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

/// A whole number from 0 up to the absent amount; the absent amount for anything else, so that
/// a strange amount never lowers a price.
quint64 amount(const QJsonValue& value) {
    const std::optional<double> number = ORVLenientJson::number(value);
    // 2^63 is the first double above the absent amount.
    if (!number || *number < 0 || *number >= 9223372036854775808.0 || std::trunc(*number) != *number) {
        return ORVPromotion::AbsentAmount;
    }
    return static_cast<quint64>(*number);
}

} // namespace

std::shared_ptr<ORVPromotion> ORVPromotion::promotionWithJsonDictionary(const QJsonObject& dictionary) {
    return std::make_shared<ORVPromotion>(dictionary);
}

ORVPromotion::ORVPromotion(const QJsonObject& dictionary)
    : m_totalAmount(amount(dictionary.value(QStringLiteral("TotalAmount")))),
      m_discountAmount(amount(dictionary.value(QStringLiteral("DiscountAmount")))),
      m_currency(ORVLenientJson::text(dictionary.value(QStringLiteral("Currency")))),
      m_promotionId(ORVLenientJson::text(dictionary.value(QStringLiteral("Id")))),
      m_type(promotionTypeForString(ORVLenientJson::text(dictionary.value(QStringLiteral("Type"))))) {
    // When PaymentTypes is missing or not an array, the list stays empty and the promotion accepts
    // no method; entries that are not objects are skipped.
    for (const QJsonValue& entry : dictionary.value(QStringLiteral("PaymentTypes")).toArray()) {
        if (entry.isObject()) {
            m_validPaymentTypes << ORVPromotionPaymentType::promotionPaymentTypeWithJSONDictionary(
                entry.toObject());
        }
    }
}

int ORVPromotion::promotionTypeForString(const QString& text) {
    // Any other text, including an empty one, gives type 0.
    return text == PaymentTypesType ? 1 : 0;
}

QString ORVPromotion::hasReceivedDiscountStringKeyForPaymentType(const ORVPaymentType* paymentType) {
    if (paymentType == nullptr) {
        return QStringLiteral("");
    }
    // The checks run in this order, so a method of several kinds takes the first key that matches.
    if (paymentType->isPayPalAccount()) {
        return QStringLiteral("user_got_discount_paypal");
    }
    if (paymentType->isCreditCard()) {
        return QStringLiteral("user_got_discount_card");
    }
    if (paymentType->isTravelAccount()) {
        return QStringLiteral("user_got_discount_travelaccount");
    }
    if (paymentType->isInvoice()) {
        return QStringLiteral("user_got_discount_invoice");
    }
    return QStringLiteral("");
}

bool ORVPromotion::paymentTypeIsValidForPromotion(const ORVPaymentType* paymentType) const {
    if (m_type != 1) {
        return false;
    }
    return std::any_of(m_validPaymentTypes.cbegin(), m_validPaymentTypes.cend(),
                       [paymentType](const auto& entry) { return entry->matchesPaymentType(paymentType); });
}

bool ORVPromotion::arrayContainsValidPaymentTypeForPromotion(
    const QList<std::shared_ptr<ORVPaymentType>>& paymentTypes) const {
    // An empty list answers false, and so does any list when the type is not 1.
    return std::any_of(paymentTypes.cbegin(), paymentTypes.cend(), [this](const auto& paymentType) {
        return paymentTypeIsValidForPromotion(paymentType.get());
    });
}

bool ORVPromotion::isEnabledInStringsApi() const {
    // The id is looked up only when it is not empty, and its text must not be empty either.
    return !m_promotionId.isEmpty() && !ORVTexts::text(m_promotionId).isEmpty();
}
