#include "booking/ORVOrderInformation.h"

#include "core/ORVLenientJson.h"

namespace {

double amount(const QJsonObject& response, const char* key) {
    return ORVLenientJson::doubleValue(response.value(QLatin1String(key)));
}

/// The time of an ISO 8601 text with its offset; none when the text is not one.
std::optional<ORVDateAndTimeZone> timeFrom(const QJsonValue& value) {
    const ORVDateAndTimeZone time =
        ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String(ORVLenientJson::text(value));
    return time.date().isValid() ? std::optional<ORVDateAndTimeZone>(time) : std::nullopt;
}

} // namespace

void ORVOrderInformation::setValuesFromPriceCalculationResponse(const QJsonObject& response) {
    m_baseAmount = amount(response, "BaseAmount");
    m_totalAmount = amount(response, "TotalAmount");
    m_feeAmount = amount(response, "FeeAmount");
    m_discountAmount = amount(response, "DiscountAmount");
    m_vatAmount = amount(response, "VatAmount");
    m_vatPercentage = amount(response, "VatPercentage");
    m_currency = ORVLenientJson::text(response.value(QStringLiteral("Currency")));

    m_avaliableAddons.clear();
    for (const QJsonValue& addon : response.value(QStringLiteral("OrderAttributes")).toArray()) {
        const QString name = ORVLenientJson::text(addon);
        if (!name.isNull()) {
            m_avaliableAddons << name;
        }
    }
    m_addons.removeIf([this](const QString& addon) { return !m_avaliableAddons.contains(addon); });

    m_promotions = response.value(QStringLiteral("Promotions")).toArray();

    m_travelInformation->setPickupTime(timeFrom(response.value(QStringLiteral("PickupTime"))));
    m_travelInformation->setDestinationTime(timeFrom(response.value(QStringLiteral("ArrivalTime"))));
}
