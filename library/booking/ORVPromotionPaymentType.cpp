/*
 * Reads one entry of a promotion's payment methods from JSON and decides whether a chosen method
 * is that entry: an "external" entry compares brands, any other entry compares kinds, both
 * ignoring letter case.
 */
#include "booking/ORVPromotionPaymentType.h"

#include "core/ORVLenientJson.h"
#include "core/ORVPaymentType.h"

namespace {

// A null text on either side never matches, so an entry read without a kind or brand matches
// nothing. An empty but present text can still match another empty one.
bool presentAndEqualIgnoringCase(const QString& text, const QString& other) {
    return !text.isNull() && !other.isNull() && text.compare(other, Qt::CaseInsensitive) == 0;
}

} // namespace

std::shared_ptr<ORVPromotionPaymentType>
ORVPromotionPaymentType::promotionPaymentTypeWithJSONDictionary(const QJsonObject& dictionary) {
    return std::make_shared<ORVPromotionPaymentType>(dictionary);
}

ORVPromotionPaymentType::ORVPromotionPaymentType(const QJsonObject& dictionary)
    : m_type(ORVLenientJson::text(dictionary.value(QStringLiteral("Type")))),
      m_brand(ORVLenientJson::text(dictionary.value(QStringLiteral("Brand")))) {}

bool ORVPromotionPaymentType::matchesPaymentType(const ORVPaymentType* paymentType) const {
    if (paymentType == nullptr) {
        return false;
    }
    if (m_type.compare(ORVPaymentType::TypeExternal, Qt::CaseInsensitive) == 0) {
        return presentAndEqualIgnoringCase(m_brand, paymentType->brand());
    }
    return presentAndEqualIgnoringCase(m_type, paymentType->type());
}
