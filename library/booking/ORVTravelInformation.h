#pragma once

#include "booking/ORVTravelInformationProtocol.h"
#include "core/ORVDateAndTimeZone.h"

#include <QJsonObject>
#include <memory>
#include <optional>

class ORVAddress;
class ORVPassengerOption;

/// The trip being composed: pickup, via and destination addresses, the pickup or arrival time
/// and the passenger option. Its JSON is the body of the price request and the base of the order
/// body. Each setter that really changes something tells the delegate which kind of value
/// changed; the passenger sets at most one of the two times, a price answer sets both.
class ORVTravelInformation {
public:
    using Address = std::shared_ptr<ORVAddress>;
    using Time = std::optional<ORVDateAndTimeZone>;

    /// Both the pickup and the destination are set.
    bool isBookable() const;

    Address travelFrom() const { return m_travelFrom; }
    void setTravelFrom(const Address& address);
    Address travelTo() const { return m_travelTo; }
    void setTravelTo(const Address& address);
    Address travelVia() const { return m_travelVia; }
    void setTravelVia(const Address& address);

    Time pickupDateAndTimeZone() const { return m_pickupDateAndTimeZone; }
    /// Nothing happens for a time equal to the current one; otherwise it is stored, the arrival
    /// time is cleared and the delegate told (also when none replaces none).
    void setPickupDateAndTimeZone(const Time& time);
    Time arrivalDateAndTimeZone() const { return m_arrivalDateAndTimeZone; }
    /// As `setPickupDateAndTimeZone`, with the roles of the two times exchanged.
    void setArrivalDateAndTimeZone(const Time& time);
    /// Sets both times as a price answer gives them; clears nothing else and tells nobody.
    void updateTravelDatesAndTimeZones(const Time& pickup, const Time& arrival);

    std::shared_ptr<ORVPassengerOption> passengerOption() const { return m_passengerOption; }
    /// Nothing happens for an option equal to the current one.
    void setPassengerOption(const std::shared_ptr<ORVPassengerOption>& option);

    /// The destination takes the pickup silently; the pickup then takes the former destination
    /// through its setter, so the delegate hears at most one address change.
    void switchTravelFromAndTo();

    /// Both present, with the same street id, number and street letter; a letter absent on
    /// either side makes them unequal. Names, city, type and position take no part.
    static bool isAddressEqual(const ORVAddress* address, const ORVAddress* otherAddress);

    /// "From", "To", "Via" (the address JSON without coordinates), "PickupTime" and
    /// "DestinationTime" ("yyyy-MM-dd HH:mm" in each value's own zone) and "PassengersOption"
    /// (the option's value); what is absent is left out.
    QJsonObject toJSONDictionary() const;

    std::weak_ptr<ORVTravelInformationProtocol> delegate() const { return m_delegate; }
    void setDelegate(const std::weak_ptr<ORVTravelInformationProtocol>& delegate) { m_delegate = delegate; }

private:
    void setAddress(Address& slot, const Address& address);
    void setTime(Time& slot, Time& other, const Time& time);
    void notify(bool didUpdateAddress, bool didUpdateTime, bool didUpdatePassengerOption);

    Address m_travelFrom;
    Address m_travelTo;
    Address m_travelVia;
    Time m_pickupDateAndTimeZone;
    Time m_arrivalDateAndTimeZone;
    std::shared_ptr<ORVPassengerOption> m_passengerOption;
    std::weak_ptr<ORVTravelInformationProtocol> m_delegate;
};
