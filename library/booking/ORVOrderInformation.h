#pragma once

#include "booking/ORVTravelInformation.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>

/// The order being composed: its trip and what the last price answer said about it.
class ORVOrderInformation {
public:
    ORVOrderInformation() : m_travelInformation(std::make_shared<ORVTravelInformation>()) {}

    /// Takes a price answer into the draft, leniently (a missing amount is 0, a missing currency
    /// none): the six amounts, "Currency", the offered extras of "OrderAttributes" (none when
    /// absent; chosen extras no longer offered are dropped), the promotions of "Promotions" when
    /// that list is not empty (else none), then the trip's pickup and arrival times from
    /// "PickupTime" and "ArrivalTime". The trip itself is never replaced.
    void setValuesFromPriceCalculationResponse(const QJsonObject& response);

    std::shared_ptr<ORVTravelInformation> travelInformation() const { return m_travelInformation; }

    double baseAmount() const { return m_baseAmount; }
    double totalAmount() const { return m_totalAmount; }
    double feeAmount() const { return m_feeAmount; }
    double discountAmount() const { return m_discountAmount; }
    double vatAmount() const { return m_vatAmount; }
    double vatPercentage() const { return m_vatPercentage; }
    QString currency() const { return m_currency; }
    /// The extras the last price answer offered.
    QStringList avaliableAddons() const { return m_avaliableAddons; }
    /// The extras the passenger chose.
    QStringList addons() const { return m_addons; }
    void setAddons(const QStringList& addons) { m_addons = addons; }
    /// The promotion objects of the last price answer, as it sent them.
    QJsonArray promotions() const { return m_promotions; }

private:
    std::shared_ptr<ORVTravelInformation> m_travelInformation;
    double m_baseAmount = 0;
    double m_totalAmount = 0;
    double m_feeAmount = 0;
    double m_discountAmount = 0;
    double m_vatAmount = 0;
    double m_vatPercentage = 0;
    QString m_currency;
    QStringList m_avaliableAddons;
    QStringList m_addons;
    QJsonArray m_promotions;
};
