#pragma once

#include "core/ORVDateAndTimeZone.h"

#include <QJsonObject>
#include <memory>
#include <optional>

class ORVAddress;
class ORVPassengerOption;

/// The trip being composed: pickup, via and destination addresses, the pickup or arrival time
/// and the number of passengers. Its JSON is the body of the price request.
class ORVTravelInformation {
public:
    /// "From", "Via", "To" (the address JSON of the addresses present), "PickupTime" and
    /// "DestinationTime" ("yyyy-MM-dd HH:mm" in the zone each was given in) and
    /// "PassengersOption" (the chosen option's value); absent values are left out.
    QJsonObject toJSONDictionary() const;

    std::shared_ptr<ORVAddress> fromAddress() const { return m_fromAddress; }
    void setFromAddress(const std::shared_ptr<ORVAddress>& address) { m_fromAddress = address; }
    std::shared_ptr<ORVAddress> viaAddress() const { return m_viaAddress; }
    void setViaAddress(const std::shared_ptr<ORVAddress>& address) { m_viaAddress = address; }
    std::shared_ptr<ORVAddress> toAddress() const { return m_toAddress; }
    void setToAddress(const std::shared_ptr<ORVAddress>& address) { m_toAddress = address; }
    std::optional<ORVDateAndTimeZone> pickupTime() const { return m_pickupTime; }
    void setPickupTime(const std::optional<ORVDateAndTimeZone>& time) { m_pickupTime = time; }
    std::optional<ORVDateAndTimeZone> destinationTime() const { return m_destinationTime; }
    void setDestinationTime(const std::optional<ORVDateAndTimeZone>& time) { m_destinationTime = time; }
    std::shared_ptr<ORVPassengerOption> passengerOption() const { return m_passengerOption; }
    void setPassengerOption(const std::shared_ptr<ORVPassengerOption>& option) { m_passengerOption = option; }

private:
    std::shared_ptr<ORVAddress> m_fromAddress;
    std::shared_ptr<ORVAddress> m_viaAddress;
    std::shared_ptr<ORVAddress> m_toAddress;
    std::optional<ORVDateAndTimeZone> m_pickupTime;
    std::optional<ORVDateAndTimeZone> m_destinationTime;
    std::shared_ptr<ORVPassengerOption> m_passengerOption;
};
